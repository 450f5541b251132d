#pragma once

#include <vector>

#include "orders/OrderListCellDelegate.h"

namespace norvi {

class Order;
class OrderListCell;

// What an order's section may ask of its order list: the list's action rows and their font, the cell that
// measures goods lines, and what a row's tap does. The goods-line rows report their buttons to it too.
class OrderListHost : public OrderListCellDelegate {
public:
    // What an action row does when tapped.
    struct OrderAction {
        enum class Kind {
            ContinuePaying,  // the unpaid-order checkout
            Cancel,          // asks `question`, then sends the cancel request (cancel and delete alike)
        };
        const char* title;
        Kind kind;
        const char* question = nullptr;
    };

    // The action rows the list offers for an order, top to bottom.
    virtual std::vector<OrderAction> actions(const Order& order) const = 0;
    // Font size of the action rows.
    virtual double actionFontSize() const = 0;
    // The throwaway cell that measures goods-line rows (every fill starts afresh, so one serves them all).
    virtual OrderListCell& measuringCell() = 0;
    // Row taps of a section: a goods line opens its goods page; an action row does its action.
    virtual void goodsLineTapped(int section, int goodsIndex) = 0;
    virtual void actionTapped(int section, int actionIndex) = 0;
};

}  // namespace norvi

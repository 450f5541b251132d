#pragma once

#include <memory>
#include <string>

#include "orders/OrderListHost.h"
#include "orders/OrderPages.h"
#include "widgets/StateSection.h"

namespace norvi {

class Order;

// The section of one order in an order list: a 10-point spacer, a goods-line cell per goods line (as high as
// its bands, measured once per list reply), the order number, totals, status and time rows, and the list's
// action rows. A section whose order has gone from the list has no rows. It reads the list's pages and asks
// the list, its host, for the action rows and what a tap does; the goods-line rows report to the host.
class OrderSection : public StateSection<OrderPages, OrderListHost> {
public:
    static constexpr double kSpacerHeight = 10;
    static constexpr double kTextHeight = 30;
    static constexpr double kActionHeight = 35;

    OrderSection(std::shared_ptr<const OrderPages> pages, std::weak_ptr<OrderListHost> host, int orderIndex);

    bool isShown() const override;
    int rowCount() const override;
    double rowHeight(int row) override;
    std::string reuseId(int row) const override;
    void fillCell(TableViewCell& cell, int row) override;
    void didSelectRow(int row) override;

    // The texts of the four text rows (1 to 4) of an order.
    static std::string textRow(const Order& order, int textIndex);

protected:
    std::shared_ptr<TableViewCell> newCell(int row, const std::string& reuseId) override;

private:
    enum class RowKind { Spacer, Goods, Text, LastText, Action, None };
    RowKind kind(int row) const;
    const Order* order() const;

    int orderIndex_;
};

}  // namespace norvi

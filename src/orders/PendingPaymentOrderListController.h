#pragma once

#include <string>
#include <vector>

#include "orders/OrderListScreen.h"

namespace norvi {

// The signed-in user's unpaid orders, page by page: each order offers "继续付款" (the unpaid-order
// checkout) and, while its payment has not started, "取消订单".
class PendingPaymentOrderListController : public OrderListScreen {
public:
    PendingPaymentOrderListController() : OrderListScreen("0") {}
    std::string className() const override { return "PendingPaymentOrderListController"; }

    std::vector<OrderAction> actions(const Order& order) const override;
    double actionFontSize() const override { return 13; }
};

}  // namespace norvi

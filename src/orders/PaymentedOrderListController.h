#pragma once

#include <string>
#include <vector>

#include "orders/OrderListScreen.h"

namespace norvi {

// The signed-in user's paid orders, page by page: an order whose order_status is not 0 offers "删除订单".
class PaymentedOrderListController : public OrderListScreen {
public:
    PaymentedOrderListController() : OrderListScreen("1") {}
    std::string className() const override { return "PaymentedOrderListController"; }

    std::vector<OrderAction> actions(const Order& order) const override;
    double actionFontSize() const override { return 14; }
};

}  // namespace norvi

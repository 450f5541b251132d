#include "orders/PaymentedOrderListController.h"

#include "orders/Order.h"

namespace norvi {

std::vector<OrderListScreen::OrderAction> PaymentedOrderListController::actions(const Order& order) const {
    // Deleting sends the same request as cancelling.
    if (order.order_status() == 0) return {};
    return {{"删除订单", OrderAction::Kind::Cancel, "确认删除订单？"}};
}

}  // namespace norvi

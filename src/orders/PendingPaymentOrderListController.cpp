/*
 * Chooses an unpaid order's buttons: "继续付款" comes first, then "取消订单" with a confirmation, but only
 * when pay_status is 0.
 */
#include "orders/PendingPaymentOrderListController.h"

#include "orders/Order.h"

namespace norvi {

std::vector<OrderListScreen::OrderAction> PendingPaymentOrderListController::actions(const Order& order) const {
    std::vector<OrderAction> list{{"继续付款", OrderAction::Kind::ContinuePaying}};
    if (order.pay_status() == 0) list.push_back({"取消订单", OrderAction::Kind::Cancel, "确认取消订单？"});
    return list;
}

}  // namespace norvi

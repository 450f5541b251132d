#include "orders/NoTakeDeliveryController.h"

namespace norvi {

namespace {

// A read of the goods line; the complaint changes the order on the server.
constexpr auto kRefuseDelivery = ServerCall::read("uc_order", "refuse_delivery");
constexpr auto kDoRefuseDelivery = ServerCall::action("uc_order", "do_refuse_delivery");

}  // namespace

NoTakeDeliveryController::NoTakeDeliveryController()
    : RefundScreen({"没收到货", "请输入详细原因", "确认提交没有收到货申请吗？"}) {}

ServerCall NoTakeDeliveryController::loadCall() const { return kRefuseDelivery; }

ServerCall NoTakeDeliveryController::submitCall() const { return kDoRefuseDelivery; }

}  // namespace norvi

#include "orders/OrderDetailController.h"

#include <nlohmann/json.hpp>

#include "orders/ConfirmOrderSections.h"
#include "orders/ShopCart.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace norvi {

namespace {

constexpr auto kUnpaidLoad = ServerCall::read("cart", "order");
// An amount to pay is never an earlier reply's.
constexpr auto kUnpaidTotals = ServerCall::freshRead("cart", "count_order_total");
constexpr auto kUnpaidSubmit = ServerCall::action("cart", "order_done");

}  // namespace

OrderDetailController::OrderDetailController()
    : ConfirmOrderScreen(Setup{"提交订单", "请选代金券", 0.5, false, {kUnpaidLoad, kUnpaidTotals, kUnpaidSubmit}}) {}

OrderDetailController::~OrderDetailController() = default;

nlohmann::json OrderDetailController::loadArgs() const { return {{"id", orderId_}}; }
nlohmann::json OrderDetailController::totalsLead() const { return {{"id", orderId_}}; }
nlohmann::json OrderDetailController::doneLead() const { return {{"order_id", orderId_}}; }

bool OrderDetailController::readLines(const nlohmann::json& reply) {
    // The lines stand under their ids; each line carries its own id, so the keys are not read. A value that
    // is no line (a text, a null) is left out, as in every list the client reads, rather than shown blank.
    const auto lines = reply.find("cart_list");
    if (lines != reply.end() && lines->is_object()) {
        for (const auto& [key, value] : lines->items()) {
            if (!value.is_object()) continue;
            auto line = std::make_shared<ShopCart>();
            line->setJson(value);
            lines_.push_back(line);
        }
    }
    return !lines_.empty();
}

void OrderDetailController::addGoodsSections(SectionTable& table) {
    auto weak = weakSelf<OrderDetailController>();
    ConfirmOrderSections::addGoods(
        table, sharedState(), weak,
        [weak]() -> const ConfirmOrderSections::Lines* {
            auto s = weak.lock();
            return s ? &s->lines_ : nullptr;
        },
        nullptr);
}

void OrderDetailController::voucherTapped() {
    voucherAlert_ =
        std::make_shared<AlertView>(std::string("请输入代金券信息"), std::nullopt, weakSelf<AlertViewDelegate>(),
                                    std::string("取消"), std::vector<std::string>{"确定"});
    voucherAlert_->setAlertViewStyle(AlertView::Style::LoginAndPasswordInput);
    if (auto serial = voucherAlert_->textFieldAtIndex(0)) serial->setPlaceholder("请输入代金券序列号");
    if (auto password = voucherAlert_->textFieldAtIndex(1)) {
        password->setPlaceholder("请输入代金券密码");
        // A voucher's password is printed on the voucher; the user reads it back as typed.
        password->setSecureTextEntry(false);
    }
    voucherAlert_->show();
}

void OrderDetailController::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    if (&alert != voucherAlert_.get() || buttonIndex != 1) return;
    auto serial = alert.textFieldAtIndex(0);
    auto password = alert.textFieldAtIndex(1);
    if (!serial || !password || serial->text().empty() || password->text().empty()) return;
    setEcvsn(serial->text());
    couponLabel()->setText(serial->text());
    setEcvpassword(password->text());
    countBuyTotal();
}

}  // namespace norvi

/*
 * Checks out the cart through the shared ConfirmOrderScreen flow. The load reply fills one goods
 * group per supplier and, when vouchers are enabled, the voucher list. The totals reply fills the
 * per-supplier delivery fees that each group's header shows. Each group becomes a goods section
 * whose lines and header are looked up by index through a weak reference when asked for, so a
 * reload that replaces groups_ is picked up. A voucher picked from the action sheet sets the
 * serial and calls countBuyTotal again.
 */
#include "orders/ConfirmOrderController.h"

#include <nlohmann/json.hpp>

#include "affiliate/SwitchdeckController.h"
#include "core/DictionaryUtil.h"
#include "core/ReadList.h"
#include "core/Theme.h"
#include "orders/ConfirmOrderGoods.h"
#include "orders/ConfirmOrderSections.h"
#include "orders/ConfirmOrderVoucher.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAlignment.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// The cart changes between checkouts while these keys do not: a stored reply would be an earlier cart's.
constexpr auto kCheckoutLoad = ServerCall::freshRead("cart", "check");
constexpr auto kCheckoutTotals = ServerCall::freshRead("cart", "count_buy_total");
constexpr auto kCheckoutSubmit = ServerCall::action("cart", "done");
constexpr const char* kCheckoutCouponPrompt = "请选红包";
// The supplier's fee that says its goods cannot go by the chosen delivery way.
constexpr float kCheckoutFeeUnsupported = -1;

}  // namespace

// The fee dictionary starts as an empty object, so supplierFeeText shows no fee until a totals
// reply arrives.
ConfirmOrderController::ConfirmOrderController()
    : ConfirmOrderScreen(
          Setup{"确认订单", kCheckoutCouponPrompt, 0.1, true, {kCheckoutLoad, kCheckoutTotals, kCheckoutSubmit}}),
      supplierFeeDic_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

ConfirmOrderController::~ConfirmOrderController() = default;

void ConfirmOrderController::viewWillAppear(bool) {
    // Hides the deck's tab bar while checkout shows and brings it back on leaving; without a
    // SwitchdeckController ancestor both calls do nothing.
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(true, true);
}

void ConfirmOrderController::viewWillDisappear(bool) {
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(false, true);
}

// All three hooks return an empty object, so the load, totals and done calls add no arguments of
// their own here.
nlohmann::json ConfirmOrderController::loadArgs() const { return nlohmann::json::object(); }
nlohmann::json ConfirmOrderController::totalsLead() const { return nlohmann::json::object(); }
nlohmann::json ConfirmOrderController::doneLead() const { return nlohmann::json::object(); }

// readLines only appends to groups_, so the previous reply's groups stay unless this runs first.
void ConfirmOrderController::clearLines() {
    groups_.clear();
    vouchers_.clear();
}

bool ConfirmOrderController::readLines(const nlohmann::json& reply) {
    const auto groups = reply.find("cart_list_group");
    // cart_list_group must be an object keyed by supplier id. Any other shape, or no entry, gives
    // no groups and a false return. Groups come in key order, since nlohmann::json keeps object
    // keys sorted.
    if (groups != reply.end() && groups->is_object()) {
        for (const auto& [supplierId, value] : groups->items()) {
            auto group = std::make_shared<ConfirmOrderGoods>();
            group->setJson(value);
            // The supplier id is set from the key after setJson, so the key wins over anything the
            // value carries.
            group->setSupplier_id(supplierId);
            groups_.push_back(group);
        }
    }
    return !groups_.empty();
}

void ConfirmOrderController::readLoadExtras(const nlohmann::json& reply) {
    // When hasEcv is 0, vouchers_ is not touched here.
    if (hasEcv() != 0) vouchers_ = readSharedList<ConfirmOrderVoucher>(reply, "voucher_list");
}

void ConfirmOrderController::readTotalsExtras(const nlohmann::json& reply) {
    const auto fees = reply.find("delivery_fee_supplier");
    *supplierFeeDic_ = fees != reply.end() ? *fees : nlohmann::json();
    deliveryInfo_ = toString(reply, "delivery_info");
}

bool ConfirmOrderController::voucherRowShown() const { return hasEcv() != 0 && !vouchers_.empty(); }

void ConfirmOrderController::addGoodsSections(SectionTable& table) {
    auto weak = weakSelf<ConfirmOrderController>();
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        // Looks the group up again on each call; after a reload with fewer groups, or once the
        // screen is gone, it returns null.
        auto group = [weak, i]() -> std::shared_ptr<ConfirmOrderGoods> {
            auto s = weak.lock();
            return s && i < s->groups_.size() ? s->groups_[i] : nullptr;
        };
        ConfirmOrderSections::addGoods(
            table, sharedState(), weak,
            [group]() -> const ConfirmOrderSections::Lines* {
                auto g = group();
                // A group without goods_list gives no lines.
                return g && g->goods_list() ? &*g->goods_list() : nullptr;
            },
            [weak, group]() -> std::shared_ptr<View> {
                auto s = weak.lock();
                auto g = group();
                return s && g ? s->supplierHeader(*g) : nullptr;
            });
    }
}

std::string ConfirmOrderController::supplierFeeText(const ConfirmOrderGoods& group) const {
    const nlohmann::json& fees = *supplierFeeDic_;
    const bool hasEntries = (fees.is_object() || fees.is_array()) && !fees.empty();
    if (deliveryInfo_ == "0" || !hasEntries) return "";
    // An array of fees cannot be looked up by supplier id, so it is treated like a missing entry
    // and reads "运费:0元".
    const auto entry = fees.is_object() ? fees.find(group.supplier_id()) : fees.end();
    if (entry == fees.end()) return "运费:0元";
    // -1 is exactly representable as a float, so the exact compare catches a fee of -1 that the
    // server sent.
    if (floatValue(*entry) == kCheckoutFeeUnsupported) return "不支持" + deliveryWayView().label->text();
    // The fee as the server wrote it, fraction included.
    const std::string amount = moneyValue(*entry);
    // An empty amount shows as "运费:0元".
    return "运费:" + (amount.empty() ? std::string("0") : amount) + "元";
}

std::shared_ptr<View> ConfirmOrderController::supplierHeader(const ConfirmOrderGoods& group) const {
    const double W = Screen::main().bounds().width();
    auto head = std::make_shared<View>(Rect(0, 0, W, ConfirmOrderSections::kHead));
    head->setBackgroundColor(Color::rgb(255, 242, 216));
    auto name = std::make_shared<Label>(Rect(10, 9, W - 115, 21));
    name->setFont(Font::systemFont(14));
    name->setText(group.supplier());
    head->addSubview(name);
    const std::string fee = supplierFeeText(group);
    // The fee label is added only when there is fee text; the name keeps its width of W − 115
    // either way.
    if (!fee.empty()) {
        auto feeLabel = std::make_shared<Label>(Rect(W - 115, 9, 110, 21));
        feeLabel->setFont(Font::systemFont(14));
        feeLabel->setTextAlignment(TextAlignment::Right);
        feeLabel->setText(fee);
        head->addSubview(feeLabel);
    }
    auto line = std::make_shared<View>(Rect(0, 39.5, W, 0.5));
    line->setBackgroundColor(Theme::hairline());
    head->addSubview(line);
    return head;
}

// The sheet lists the vouchers in list order, then "不使用红包"; cancel is passed separately.
void ConfirmOrderController::voucherTapped() {
    std::vector<std::string> names;
    for (const auto& v : vouchers_) names.push_back(v->voucher_name());
    names.push_back("不使用红包");
    voucherSheet_ = std::make_shared<ActionSheet>(std::string("选择红包"), weakSelf<ActionSheetDelegate>(),
                                                  std::string("取消"), std::nullopt, names);
    // The copy lets an index picked on this sheet map to the vouchers it showed, even if vouchers_
    // is reloaded while the sheet is open.
    sheetVouchers_ = vouchers_;
    showSheet(voucherSheet_);
}

void ConfirmOrderController::clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) {
    // Sheets other than the voucher sheet go to the shared screen's handler.
    if (&sheet != voucherSheet_.get()) return ConfirmOrderScreen::clickedButtonAtIndex(sheet, buttonIndex);
    const int buttons = sheet.numberOfButtons();
    // The code takes the last two buttons as "不使用红包" and cancel. With 2 vouchers there are 4
    // buttons: 0 and 1 pick a voucher, 2 drops it, and 3 changes nothing.
    if (buttonIndex >= 0 && buttonIndex < buttons - 2) {
        const auto& voucher = sheetVouchers_.at(static_cast<std::size_t>(buttonIndex));
        setEcvsn(voucher->voucher_sn());
        couponLabel()->setText(voucher->voucher_name());
    } else if (buttonIndex == buttons - 2) {
        // "不使用红包": sent as an empty serial from now on.
        setEcvsn(std::string());
        couponLabel()->setText(couponPrompt());
    }
    // Totals are asked for again after every button, cancel included.
    countBuyTotal();
}

}  // namespace norvi

/*
 * Adds group-buy coupon handling to the refund screen built on RefundScreen. The goods type picks
 * both server calls. When the type is not 0, the load reply's coupon_list fills couponArray_ and a
 * section lists the coupons. That section sits behind a spacer that shows only when there are
 * coupons. Taps tick or untick the refundable coupons, and the ticked ids become the submitted
 * item in place of the base screen's.
 */
#include "orders/RefundController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "orders/RefundCoupon.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/ScreenSection.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// Reads of the goods line; the submits change the order on the server.
constexpr auto kRefund = ServerCall::read("uc_order", "refund");
constexpr auto kRefundCoupon = ServerCall::read("uc_order", "refund_coupon");
constexpr auto kDoRefund = ServerCall::action("uc_order", "do_refund");
constexpr auto kDoRefundCoupon = ServerCall::action("uc_order", "do_refund_coupon");

// The text label uses this full height for its three lines, and the hairline sits at its bottom
// edge.
constexpr double kCouponRowHeight = 76;
constexpr int kCouponTextTag = 1;

// One row per coupon: its serial, time and state, and a radio when it may be refunded.
class RefundCouponSection : public ScreenSection<RefundController> {
public:
    using ScreenSection::ScreenSection;
    int rowCount() const override {
        auto s = screen();
        // Once the screen is gone, the section reports no rows.
        return s ? static_cast<int>(s->couponArray().size()) : 0;
    }
    double rowHeight(int) override { return kCouponRowHeight; }
    void fillCell(TableViewCell& cell, int row) override {
        auto s = screen();
        // If the screen is gone or the row is out of range, the reused cell is left as it is.
        if (!s || row >= static_cast<int>(s->couponArray().size())) return;
        const RefundCoupon& coupon = *s->couponArray()[static_cast<std::size_t>(row)];
        // The label is found by the tag newCell gave it. It shows the serial, the time and the
        // state on three lines.
        if (auto text = std::dynamic_pointer_cast<Label>(cell.contentView()->viewWithTag(kCouponTextTag)))
            text->setText("序列号：" + coupon.password() + "\n" + coupon.time_str() + "\n" + coupon.status_str());
        // Every fill decides the radio anew: a reused row never keeps another coupon's.
        if (coupon.is_refund() == 0) {
            cell.setAccessoryView(nullptr);
            return;
        }
        const auto& ticked = s->couponSelectedArray();
        // Ids are compared as decimal text, the same form couponSelectedArray_ stores and submits.
        const bool on = std::find(ticked.begin(), ticked.end(), std::to_string(coupon.coupon_id())) != ticked.end();
        cell.setAccessoryView(
            std::make_shared<ImageView>(Image::named(on ? "ico_radio_select.png" : "ico_radio_normal.png")));
    }
    void didSelectRow(int row) override {
        if (auto s = screen()) s->tickCoupon(row);
    }

protected:
    // Built once per reused cell. The label is w − 50 wide, which leaves room on the right for the
    // radio accessory.
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        const double w = Screen::main().bounds().width();
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
        cell->setBackgroundColor(Color::white());
        auto text = homerow::makeLabel(Rect(10, 0, w - 50, kCouponRowHeight), 15, Color::gray(0.24));
        text->setTag(kCouponTextTag);
        text->setNumberOfLines(3);
        cell->contentView()->addSubview(text);
        cell->contentView()->addSubview(homerow::makeLine(Rect(0, kCouponRowHeight - 0.5, w, 0.5)));
        return cell;
    }
};

}  // namespace

RefundController::RefundController() : RefundScreen({"退款申请", "请输入退款理由", "确认提交退款申请吗？"}) {}
RefundController::~RefundController() = default;

ServerCall RefundController::loadCall() const { return goodsType_ != 0 ? kRefundCoupon : kRefund; }

ServerCall RefundController::submitCall() const { return goodsType_ != 0 ? kDoRefundCoupon : kDoRefund; }

void RefundController::addOwnSections(SectionTable& table) {
    auto weak = weakSelf<RefundController>();
    // The spacer's condition holds the screen only weakly, so the table does not keep the screen
    // alive.
    table.add(spacerSection([weak] {
        auto s = weak.lock();
        return s && !s->couponArray_.empty();
    }));
    table.add(std::make_shared<RefundCouponSection>(weak));
}

void RefundController::readLoadReply(const nlohmann::json& reply) {
    // A plain goods line has no coupons to read. For a coupon line, the coupons are appended in
    // reply order.
    if (goodsType_ == 0) return;
    for (auto& coupon : readSharedList<RefundCoupon>(reply, "coupon_list")) couponArray_.push_back(std::move(coupon));
}

void RefundController::tickCoupon(int row) {
    if (row < 0 || row >= static_cast<int>(couponArray_.size())) return;
    const RefundCoupon& coupon = *couponArray_[static_cast<std::size_t>(row)];
    // A coupon that may not be refunded ignores taps, just as it shows no radio.
    if (coupon.is_refund() == 0) return;
    const std::string id = std::to_string(coupon.coupon_id());
    const auto at = std::find(couponSelectedArray_.begin(), couponSelectedArray_.end(), id);
    // Ticking appends, so the ids go out in tick order; a second tap on the same coupon removes
    // its id.
    if (at == couponSelectedArray_.end())
        couponSelectedArray_.push_back(id);
    else
        couponSelectedArray_.erase(at);
    // Reloading redraws every radio from the new selection.
    reloadTable();
}

std::optional<nlohmann::json> RefundController::submittedItem() {
    // A plain line submits the base screen's item. A coupon line needs at least one ticked coupon;
    // otherwise an alert shows and nothing is sent.
    if (goodsType_ == 0) return RefundScreen::submittedItem();
    if (couponSelectedArray_.empty()) {
        NorviMessage::alertMesssageNoBtn("请选择需要退的团购券", view());
        return std::nullopt;
    }
    // The item is sent as a JSON array of id strings, for example ["12","7"].
    return nlohmann::json(couponSelectedArray_);
}

}  // namespace norvi

/*
 * Builds one goods line of the order lists: a fixed goods part (picture, name, unit price, count,
 * total) followed by one band for each follow-up button the line's states allow. setCellContent
 * writes the texts and calls layoutButtons. layoutButtons first resets every button, then stacks
 * the comment, refund, not-shipped and delivery buttons downward one band at a time, and returns
 * the total height for the row. Taps report the section and row from the last fill to the delegate
 * as decimal text.
 */
#include "orders/OrderListCell.h"

#include <array>
#include <utility>

#include "core/MyTool.h"
#include "core/Theme.h"
#include "orders/MoneyText.h"
#include "orders/OrderGoods.h"
#include "orders/OrderListCellDelegate.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/LoomImageView.h"

namespace norvi {

namespace {

// Each button's title as the cell is made; every fill starts from these.
constexpr const char* kCommentTitle = "立即点评";
constexpr const char* kRefundTitle = "我要退款";
constexpr const char* kNotShippedTitle = "未发货";
constexpr const char* kLogisticsTitle = "查看物流";
constexpr const char* kTakeDeliveryTitle = "确认收货";
constexpr const char* kNoTakeDeliveryTitle = "没收到货";

// The totals at which the bands are closed by lines: one to six full bands below the goods part.
constexpr std::array<double, 6> kLinedHeights = {125, 160, 195, 230, 265, 300};

struct RefundLook {
    const char* title;  // nullptr: the default title and state
    bool enabled;
};

// Refund of goods not yet shipped, by refund_status.
RefundLook unshippedRefundLook(std::int32_t refundStatus) {
    switch (refundStatus) {
        case 0:
            return {"我要退款", true};
        case 1:
            return {"退款审核中", false};
        case 2:
            return {"已退款", false};
        case 3:
            return {"退款被拒绝", false};
        default:
            return {nullptr, true};
    }
}

// Refund of group-buy coupons of an order with order_status 1, by refund_status (1 or more).
RefundLook couponRefundLook(std::int32_t refundStatus) {
    switch (refundStatus) {
        case 1:
            return {"退款中", false};
        case 2:
            return {"已退款", false};
        case 3:
            return {"退款被拒绝", false};
        default:
            return {nullptr, true};
    }
}

std::shared_ptr<Label> orderCellLabel(const Rect& frame, double fontSize, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(color);
    return label;
}

void tellOrderCellDelegate(const std::weak_ptr<OrderListCellDelegate>& weak,
                           void (OrderListCellDelegate::*report)(const std::string&, const std::string&),
                           const std::string& section, const std::string& row) {
    // The reports may replace the list (and so this cell's texts): the delegate gets copies.
    if (auto delegate = weak.lock()) ((*delegate).*report)(std::string(section), std::string(row));
}

}  // namespace

OrderListCell::OrderListCell() : TableViewCell(Style::Default, kReuseId) {
    const double w = Screen::main().bounds().width();
    // The cell starts as high as the goods part. layoutButtons later grows the frame by its bands.
    setFrame(Rect(0, 0, w, kGoodsHeight));
    setBackgroundColor(Color::white());

    img_goods_image_ = std::make_shared<LoomImageView>(Image::named("nopic.png"));
    img_goods_image_->setFrame(Rect(10, 10, 70, 70));
    img_goods_image_->setBorderWidth(1);
    img_goods_image_->setBorderColor(Color::gray(0.85));
    // The name runs from x 90 to 10 points short of the right edge. Price and count split that
    // width in halves, so on a 320-point screen each gets 110.
    lbl_goods_name_ = orderCellLabel(Rect(90, 10, w - 100, 20), 14, Theme::titleGrey());
    lbl_price_format_ = orderCellLabel(Rect(90, 35, (w - 100) / 2, 20), 13, Theme::accent());
    lbl_goods_num_ = orderCellLabel(Rect(90 + (w - 100) / 2, 35, (w - 100) / 2, 20), 13, Theme::detailGrey());
    lbl_goods_num_->setTextAlignment(TextAlignment::Right);
    lbl_goods_total_money_format_ = orderCellLabel(Rect(90, 60, w - 100, 20), 13, Theme::accent());

    // deliverGoodsStatusBtn_ is the one grey button and is never wired below. It only shows a
    // state.
    commentBtn_ = makeButton(kCommentTitle, true);
    refundBtn_ = makeButton(kRefundTitle, true);
    deliverGoodsStatusBtn_ = makeButton(kNotShippedTitle, false);
    logisticsBtn_ = makeButton(kLogisticsTitle, true);
    takeDeliveryBtn_ = makeButton(kTakeDeliveryTitle, true);
    noTakeDeliveryBtn_ = makeButton(kNoTakeDeliveryTitle, true);

    // The buttons belong to the cell and go with it, so their actions may call it directly.
    const auto wire = [this](Button& button, void (OrderListCell::*action)()) {
        button.addTarget([this, action](Control&) { (this->*action)(); }, ControlEvent::TouchUpInside);
    };
    wire(*commentBtn_, &OrderListCell::commentAction);
    wire(*refundBtn_, &OrderListCell::refundAction);
    wire(*logisticsBtn_, &OrderListCell::logisticsAction);
    wire(*takeDeliveryBtn_, &OrderListCell::takeDeliveryAction);
    wire(*noTakeDeliveryBtn_, &OrderListCell::noTakeDeliveryAction);

    // The goods part's bottom hairline is added here once. The band lines come and go in
    // addBandLines.
    for (const std::shared_ptr<View>& v :
         {std::static_pointer_cast<View>(img_goods_image_), std::static_pointer_cast<View>(lbl_goods_name_),
          std::static_pointer_cast<View>(lbl_price_format_), std::static_pointer_cast<View>(lbl_goods_num_),
          std::static_pointer_cast<View>(lbl_goods_total_money_format_), getLineView(kGoodsHeight - 0.5),
          std::static_pointer_cast<View>(commentBtn_), std::static_pointer_cast<View>(refundBtn_),
          std::static_pointer_cast<View>(deliverGoodsStatusBtn_), std::static_pointer_cast<View>(logisticsBtn_),
          std::static_pointer_cast<View>(takeDeliveryBtn_), std::static_pointer_cast<View>(noTakeDeliveryBtn_)})
        contentView()->addSubview(v);
    // Every button starts hidden at the top of the band column.
    resetButtons();
}

std::shared_ptr<Button> OrderListCell::makeButton(const std::string& title, bool accent) {
    const double w = Screen::main().bounds().width();
    // All buttons share the right-hand slot, 100 points from the edge and 90 wide. Only their y
    // changes per fill.
    auto button = std::make_shared<Button>(Rect(w - 100, kGoodsHeight, 90, kBand));
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(accent ? Theme::accent() : Theme::detailGrey(), ControlState::Normal);
    // A disabled button, such as a finished refund or a done comment, has a grey title whatever
    // its accent.
    button->setTitleColor(Theme::detailGrey(), ControlState::Disabled);
    button->titleLabel()->setFont(Font::systemFont(13));
    return button;
}

std::shared_ptr<View> OrderListCell::getLineView(double y) {
    auto line = std::make_shared<View>(Rect(0, y, Screen::main().bounds().width(), 0.5));
    line->setBackgroundColor(Theme::hairline());
    return line;
}

// Undoes the previous fill of a reused cell: every button is hidden, given its default title,
// enabled and moved back to kGoodsHeight. Without this, a reused cell would keep another line's
// buttons.
void OrderListCell::resetButtons() {
    const std::pair<Button*, const char*> defaults[] = {
        {commentBtn_.get(), kCommentTitle},
        {refundBtn_.get(), kRefundTitle},
        {deliverGoodsStatusBtn_.get(), kNotShippedTitle},
        {logisticsBtn_.get(), kLogisticsTitle},
        {takeDeliveryBtn_.get(), kTakeDeliveryTitle},
        {noTakeDeliveryBtn_.get(), kNoTakeDeliveryTitle},
    };
    for (const auto& [button, title] : defaults) {
        button->setHidden(true);
        button->setTitle(std::string(title), ControlState::Normal);
        button->setEnabled(true);
        Rect f = button->frame();
        f.origin.y = kGoodsHeight;
        button->setFrame(f);
    }
    // Band lines are separate views, so they are taken off and forgotten before the new height
    // decides whether to add any.
    for (const auto& line : bandLines_) line->removeFromSuperview();
    bandLines_.clear();
}

void OrderListCell::showAt(Button& button, double y, const char* title, bool enabled) {
    Rect f = button.frame();
    f.origin.y = y;
    button.setFrame(f);
    // A null title keeps the current one, which after resetButtons is the default.
    if (title) button.setTitle(std::string(title), ControlState::Normal);
    button.setEnabled(enabled);
    button.setHidden(false);
}

double OrderListCell::setCellContent(const OrderGoods& goods, std::int32_t orderStatus, std::int32_t payStatus,
                                     std::size_t section, std::size_t row) {
    // Kept as text because the delegate reports take strings.
    sectionStr_ = std::to_string(section);
    rowStr_ = std::to_string(row);

    lbl_goods_name_->setText(goods.sub_name());
    // The server's texts, not the floats, are formatted: "12.00" shows as 12元 and "12.5" as
    // 12.50元.
    lbl_price_format_->setText(MoneyText::wholeOrTwoDecimals(goods.unitPriceText()) + "元");
    lbl_goods_total_money_format_->setText(MoneyText::wholeOrTwoDecimals(goods.totalPriceText()) + "元");
    lbl_goods_num_->setText(std::to_string(goods.number()));
    img_goods_image_->setImageURL(goods.deal_icon());
    return layoutButtons(goods, orderStatus, payStatus);
}

double OrderListCell::layoutButtons(const OrderGoods& goods, std::int32_t orderStatus, std::int32_t payStatus) {
    resetButtons();
    double h = kGoodsHeight;

    // With order_status 1 a comment needs at least one used coupon. With order_status 0 the line
    // must be received (is_arrival 1) and not delivered as coupons. Any other order status never
    // shows it.
    const bool commentable = (orderStatus == 1 && goods.consume_count() >= 1) ||
                             (orderStatus == 0 && goods.delivery_status() != 5 && goods.is_arrival() == 1);
    if (commentable) {
        // Once the line is commented, the button stays in its band but is grey and disabled, as a
        // marker.
        const bool commented = goods.dp_id() >= 1;
        showAt(*commentBtn_, h, commented ? "已点评" : kCommentTitle, !commented);
        h += kBand;
    }

    h = placeRefund(goods, orderStatus, payStatus, h);

    {
        Rect f = deliverGoodsStatusBtn_->frame();
        f.origin.y = h;
        deliverGoodsStatusBtn_->setFrame(f);
    }
    // Only goods not yet shipped in an order with order_status 0 show it, and it takes a band like
    // any other button.
    if (orderStatus == 0 && goods.delivery_status() == 0) {
        showAt(*deliverGoodsStatusBtn_, h, kNotShippedTitle);
        h += kBand;
    }

    h = placeDelivery(goods, orderStatus, h);
    // Called after every button is placed, since the lines depend on the final height.
    addBandLines(h);

    // The frame takes the height too, so the cell's own bounds match the height returned to the
    // table.
    currHeight_ = h;
    Rect f = frame();
    f.size.height = h;
    setFrame(f);
    return h;
}

double OrderListCell::placeRefund(const OrderGoods& goods, std::int32_t orderStatus, std::int32_t payStatus, double y) {
    Rect f = refundBtn_->frame();
    f.origin.y = y;
    refundBtn_->setFrame(f);
    // Refund is offered only on paid orders (pay_status 2) for lines marked refundable. Otherwise
    // no band is used.
    if (payStatus != 2 || goods.is_refund() != 1) return y;

    RefundLook look{nullptr, true};
    // Unshipped goods follow refund_status. Coupon lines of order_status 0 always show the plain
    // enabled refund. Coupon lines of order_status 1 show only once a refund was asked. Shipped
    // goods (delivery_status 1) get no refund button.
    if (goods.delivery_status() == 0) {
        look = unshippedRefundLook(goods.refund_status());
    } else if (goods.delivery_status() == 5 && orderStatus == 0) {
        look = {kRefundTitle, true};
    } else if (goods.delivery_status() == 5 && orderStatus == 1 && goods.refund_status() >= 1) {
        look = couponRefundLook(goods.refund_status());
    } else {
        return y;
    }
    showAt(*refundBtn_, y, look.title, look.enabled);
    return y + kBand;
}

double OrderListCell::placeDelivery(const OrderGoods& goods, std::int32_t orderStatus, double y) {
    Rect f = logisticsBtn_->frame();
    f.origin.y = y;
    logisticsBtn_->setFrame(f);
    // Only shipped goods (delivery_status 1) in an order with order_status 0 get delivery buttons.
    if (orderStatus != 0 || goods.delivery_status() != 1) return y;
    switch (goods.is_arrival()) {
        case 0:
            // Unconfirmed receipt takes three bands at once. Received and complaint states each
            // replace the choices with one disabled button. Unknown values add nothing.
            showAt(*logisticsBtn_, y);
            showAt(*takeDeliveryBtn_, y + kBand);
            showAt(*noTakeDeliveryBtn_, y + 2 * kBand);
            return y + 3 * kBand;
        case 1:
            showAt(*takeDeliveryBtn_, y, "已收货", false);
            return y + kBand;
        case 2:
            showAt(*noTakeDeliveryBtn_, y, "维权中", false);
            return y + kBand;
        default:
            return y;
    }
}

void OrderListCell::addBandLines(double height) {
    bool lined = false;
    // Lines are drawn only when the total height is exactly one of kLinedHeights. Any other total,
    // the bare goods part included, gets none.
    for (double h : kLinedHeights) lined = lined || h == height;
    if (!lined) return;
    // One line sits half a point above the bottom of each band, so it stays inside that band. The
    // loop stops at the last band that ends within the height.
    for (double bottom = kGoodsHeight + kBand; bottom <= height; bottom += kBand) {
        auto line = getLineView(bottom - 0.5);
        contentView()->addSubview(line);
        bandLines_.push_back(std::move(line));
    }
}

// Each action reports the section and row of the last fill. If the delegate is already gone,
// nothing happens.
void OrderListCell::commentAction() {
    tellOrderCellDelegate(delegate_, &OrderListCellDelegate::olComment, sectionStr_, rowStr_);
}
void OrderListCell::refundAction() {
    tellOrderCellDelegate(delegate_, &OrderListCellDelegate::olRefund, sectionStr_, rowStr_);
}
void OrderListCell::logisticsAction() {
    tellOrderCellDelegate(delegate_, &OrderListCellDelegate::olLogistics, sectionStr_, rowStr_);
}
void OrderListCell::takeDeliveryAction() {
    tellOrderCellDelegate(delegate_, &OrderListCellDelegate::olTakeDelivery, sectionStr_, rowStr_);
}
void OrderListCell::noTakeDeliveryAction() {
    tellOrderCellDelegate(delegate_, &OrderListCellDelegate::olNoTakeDelivery, sectionStr_, rowStr_);
}

}  // namespace norvi

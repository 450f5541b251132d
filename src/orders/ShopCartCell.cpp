/*
 * Builds and drives the row of one cart line. The constructor lays out fixed subviews once, and
 * setCellContent points the row at a shared ShopCart and fills the labels. The − and + taps go
 * through stepNumber, which edits that record in place, redraws the quantity and total, reports to
 * the weak delegate and posts the badge notification. Delete only reports the line id. A tap does
 * nothing until a line is held, because each action returns while shopCart_ is null.
 */
#include "orders/ShopCartCell.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "core/MoneyText.h"
#include "core/MyTool.h"
#include "orders/ShopCart.h"
#include "orders/ShopCartCellDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {

const Color kCartCellGrey = Color::gray(0.4);
const Color kCartCellBorder = Color::gray(0.5, 0.4);

// Every text label of the row is 12-point grey. Text is set only when given, so the value labels
// start empty until setCellContent fills them.
std::shared_ptr<Label> cartCellLabel(const Rect& frame, int lines, const std::string& text = {}) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(12));
    label->setTextColor(kCartCellGrey);
    label->setNumberOfLines(lines);
    if (!text.empty()) label->setText(text);
    return label;
}

// A hairline separator drawn as an image, stretched to the frame it is given.
std::shared_ptr<ImageView> cartCellLine(const Rect& frame) {
    auto line = std::make_shared<ImageView>(frame);
    line->setImage(Image::named("ico_line3.png"));
    return line;
}

// Points with the 积分 suffix, e.g. 150 gives "150积分". 32 bytes hold any int64 (at most 20
// characters), the suffix's six UTF-8 bytes and the terminator.
std::string cartPoints(std::int64_t points) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 "积分", points);
    return text;
}

}  // namespace

// Frames are fixed points for the screen width W. The right-hand panel, the title, the hairlines
// and the title's width stretch with W, while the quantity and price controls keep fixed x
// positions.
ShopCartCell::ShopCartCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setFrame(Rect(0, 0, W, kHeight));
    auto& content = *contentView();

    goodsImg_ = std::make_shared<ImageView>(Rect(14, 12, 91, 74));
    goodsImg_->setBorderWidth(0.4);
    goodsImg_->setBorderColor(Color::gray(0.5, 0.2));
    goodsImg_->setCornerRadius(3);
    goodsImg_->setClipsToBounds(true);
    content.addSubview(goodsImg_);

    delBtn_ = std::make_shared<Button>(Rect(14, 88, 91, 28));
    delBtn_->setTitle(std::string("删除"), ControlState::Normal);
    delBtn_->titleLabel()->setFont(Font::systemFont(15));
    delBtn_->setTitleColor(kCartCellGrey, ControlState::Normal);
    delBtn_->setBackgroundImage(Image::named("ico_cart_del.png"), ControlState::Normal);
    delBtn_->addTarget([this](Control&) { delAction(); }, ControlEvent::TouchUpInside);
    content.addSubview(delBtn_);

    // A white, bordered panel behind the title, quantity and price rows. It is added before them
    // so they draw over it.
    auto panel = std::make_shared<View>(Rect(115, 9, W - 129, 106));
    panel->setBackgroundColor(Color::white());
    panel->setBorderWidth(0.6);
    panel->setBorderColor(kCartCellBorder);
    panel->setCornerRadius(4);
    content.addSubview(panel);

    goodsNameLabel_ = cartCellLabel(Rect(122, 9, W - 136, 40), 2);
    content.addSubview(goodsNameLabel_);
    content.addSubview(cartCellLine(Rect(122, 50, W - 140, 0.5)));

    decBtn_ = std::make_shared<Button>(Rect(122, 53, 30, 30));
    decBtn_->setTitleColor(kCartCellGrey, ControlState::Normal);
    decBtn_->setBackgroundImage(Image::named("submit_order_numdec_01.png"), ControlState::Normal);
    decBtn_->setBackgroundImage(Image::named("submit_order_numdec_01.png"), ControlState::Highlighted);
    decBtn_->addTarget([this](Control&) { decNumAction(); }, ControlEvent::TouchUpInside);
    content.addSubview(decBtn_);

    // The quantity shows as the title of a button with no target, so tapping it does nothing.
    numView_ = std::make_shared<Button>(Rect(160, 54, 43, 27));
    numView_->titleLabel()->setFont(Font::systemFont(14));
    numView_->setTitleColor(kCartCellGrey, ControlState::Normal);
    numView_->setCornerRadius(4);
    numView_->setBorderWidth(0.6);
    numView_->setBorderColor(kCartCellBorder);
    content.addSubview(numView_);

    addBtn_ = std::make_shared<Button>(Rect(211, 53, 30, 30));
    addBtn_->setTitleColor(kCartCellGrey, ControlState::Normal);
    addBtn_->setBackgroundImage(Image::named("submit_order_numadd_01.png"), ControlState::Normal);
    addBtn_->setBackgroundImage(Image::named("submit_order_numadd_02.png"), ControlState::Highlighted);
    addBtn_->addTarget([this](Control&) { incNumAction(); }, ControlEvent::TouchUpInside);
    content.addSubview(addBtn_);

    content.addSubview(cartCellLine(Rect(122, 85, W - 140, 0.5)));
    content.addSubview(cartCellLabel(Rect(122, 89, 42, 21), 1, "单价:"));
    priceLabel_ = cartCellLabel(Rect(152, 89, 100, 21), 1);
    content.addSubview(priceLabel_);
    content.addSubview(cartCellLabel(Rect(218, 89, 42, 21), 1, "小计:"));
    totalPriceLabel_ = cartCellLabel(Rect(248, 89, 60, 21), 1);
    content.addSubview(totalPriceLabel_);
}

// Works on the decimal text, not the float, so the digits shown are the server's and not a binary
// rounding.
std::string ShopCartCell::priceText(const std::string& amount) { return "￥" + MoneyText::wholeOrTwoDecimals(amount); }

std::string ShopCartCell::lineTotalText(const std::string& unitPrice, std::int32_t number) {
    return priceText(MoneyText::product(unitPrice, number));
}

// The line is stored before the null check. A null line therefore clears the record that the taps
// act on, while the labels keep their previous text.
void ShopCartCell::setCellContent(const std::shared_ptr<ShopCart>& line, int /*row*/, std::int32_t is_score) {
    shopCart_ = line;
    isScore_ = is_score;
    if (!line) return;
    MyTool::downloadImage(line->icon_url(), Image::named("nopic.png"), goodsImg_);
    goodsNameLabel_->setText(line->sub_name());
    showNumber();
    // Both prices shown here come from the server. Only stepNumber works a total out locally.
    if (isScore_ != 0) {
        priceLabel_->setText(cartPoints(line->return_score()));
        totalPriceLabel_->setText(cartPoints(line->return_total_score()));
    } else {
        priceLabel_->setText(priceText(line->unitPriceText()));
        totalPriceLabel_->setText(priceText(line->totalPriceText()));
    }
}

// Reads the quantity from the shared record and needs a line to be held. Callers run it only after
// one is.
void ShopCartCell::showNumber() { numView_->setTitle(std::to_string(shopCart_->number()), ControlState::Normal); }

void ShopCartCell::incNumAction() { stepNumber(+1); }
void ShopCartCell::decNumAction() { stepNumber(-1); }

// + stops at max and − stops at 1. With max 3, a + tap at number 3 returns at once, and at number
// 2 it gives 3. A max of 0 or below blocks every +, and a number already above max can still step
// down.
void ShopCartCell::stepNumber(int step) {
    if (!shopCart_) return;
    ShopCart& line = *shopCart_;
    if (step > 0 ? line.number() >= line.max() : line.number() <= 1) return;
    line.setNumber(line.number() + step);
    showNumber();
    // The points total is return_score × number, widened to 64 bits so the product cannot overflow
    // int32; 40 × 3 shows "120积分". The money total replaces the server's total with one worked
    // from the unit price text.
    if (isScore_ != 0)
        totalPriceLabel_->setText(cartPoints(static_cast<std::int64_t>(line.return_score()) * line.number()));
    else
        totalPriceLabel_->setText(lineTotalText(line.unitPriceText(), line.number()));
    // The delegate gets the new quantity, not the step: id "17" and num "3" after a + from 2. With
    // the delegate gone, the local change stays unreported.
    if (auto d = delegate()) {
        const std::string id = std::to_string(line.shop_id());
        const std::string num = std::to_string(line.number());
        if (step > 0)
            d->addNum(id, num);
        else
            d->subNum(id, num);
    }
    // Posted only for accepted steps, after the delegate has been told.
    NotificationCenter::defaultCenter().postNotification("setBadge", std::string("3"));
}

// Only reports the id. The row and the record stay as they are until the host acts on it.
void ShopCartCell::delAction() {
    if (!shopCart_) return;
    if (auto d = delegate()) d->deleteGoods(std::to_string(shopCart_->shop_id()));
}

}  // namespace norvi

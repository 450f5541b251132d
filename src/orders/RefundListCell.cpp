/*
 * Builds the refund goods row at the fixed height kHeight across the screen's width and fills it
 * from an OrderGoods line: the name, the unit price and line total in yuan, the quantity as
 * decimal text, and the picture loaded from its address.
 */
#include "orders/RefundListCell.h"

#include <cstdio>

#include "core/MoneyText.h"
#include "orders/OrderGoods.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

RefundListCell::RefundListCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    // The width is read once, at construction. The 70-wide picture at x 10 ends at 80, and the
    // text starts at 90; w - 100 then leaves a 10 margin on the right.
    const double w = Screen::main().bounds().width();
    setFrame(Rect(0, 0, w, kHeight));
    setBackgroundColor(Color::white());
    const Color textGrey = Color::gray(0.24);

    img_goods_image_ = std::make_shared<ImageView>(Rect(10, 10, 70, 70));
    img_goods_image_->setBorderWidth(1);
    img_goods_image_->setBorderColor(Color::gray(0.85));
    lbl_goods_name_ = homerow::makeLabel(Rect(90, 10, w - 100, 20), 15, textGrey);
    lbl_price_format_ = homerow::makeLabel(Rect(90, 36, 120, 18), 14, homerow::accentColor());
    lbl_goods_num_ = homerow::makeLabel(Rect(w - 70, 36, 60, 18), 14, textGrey, TextAlignment::Right);
    lbl_goods_total_money_format_ = homerow::makeLabel(Rect(90, 60, w - 100, 18), 14, homerow::accentColor());
    contentView()->addSubview(img_goods_image_);
    contentView()->addSubview(lbl_goods_name_);
    contentView()->addSubview(lbl_price_format_);
    contentView()->addSubview(lbl_goods_num_);
    contentView()->addSubview(lbl_goods_total_money_format_);

    // The hairline lies at the row's foot: 90 - 0.5 = 89.5.
    contentView()->addSubview(homerow::makeLine(Rect(0, kHeight - 0.5, w, 0.5)));
}

double RefundListCell::setCellContent(const OrderGoods& goods) {
    lbl_goods_name_->setText(goods.sub_name());
    lbl_price_format_->setText(MoneyText::wholeOrTwoDecimals(goods.unitPriceText()) + "元");
    lbl_goods_total_money_format_->setText(MoneyText::wholeOrTwoDecimals(goods.totalPriceText()) + "元");
    // Sixteen bytes hold the decimal text of any int, with its sign and terminator.
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(goods.number()));
    lbl_goods_num_->setText(number);
    homerow::loadPicture(img_goods_image_, goods.deal_icon());
    // This answers the frame height set in the constructor, which is kHeight unless something
    // resized the cell since.
    return frame().height();
}

}  // namespace norvi

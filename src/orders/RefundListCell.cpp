#include "orders/RefundListCell.h"

#include <cstdio>

#include "core/MyTool.h"
#include "orders/RefundGoods.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/Theme.h"

namespace norvi {

namespace {

std::shared_ptr<Label> refundRowLabel(const Rect& frame, double fontSize, const Color& colour) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(colour);
    return label;
}

}  // namespace

RefundListCell::RefundListCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double w = Screen::main().bounds().width();
    setFrame(Rect(0, 0, w, kHeight));
    setBackgroundColor(Color::white());
    const Color textGrey = Color::gray(0.24);

    img_goods_image_ = std::make_shared<ImageView>(Rect(10, 10, 70, 70));
    img_goods_image_->setBorderWidth(1);
    img_goods_image_->setBorderColor(Color::gray(0.85));
    lbl_goods_name_ = refundRowLabel(Rect(90, 10, w - 100, 20), 15, textGrey);
    lbl_price_format_ = refundRowLabel(Rect(90, 36, 120, 18), 14, Theme::accent());
    lbl_goods_num_ = refundRowLabel(Rect(w - 70, 36, 60, 18), 14, textGrey);
    lbl_goods_num_->setTextAlignment(TextAlignment::Right);
    lbl_goods_total_money_format_ = refundRowLabel(Rect(90, 60, w - 100, 18), 14, Theme::accent());
    for (const std::shared_ptr<View>& part :
         {std::static_pointer_cast<View>(img_goods_image_), std::static_pointer_cast<View>(lbl_goods_name_),
          std::static_pointer_cast<View>(lbl_price_format_), std::static_pointer_cast<View>(lbl_goods_num_),
          std::static_pointer_cast<View>(lbl_goods_total_money_format_)})
        contentView()->addSubview(part);

    auto foot = std::make_shared<View>(Rect(0, kHeight - 0.5, w, 0.5));
    foot->setBackgroundColor(Theme::hairline());
    contentView()->addSubview(foot);
}

double RefundListCell::setCellContent(const RefundGoods& goods) {
    lbl_goods_name_->setText(goods.sub_name());
    lbl_price_format_->setText(MyTool::floatReservedStringBack(goods.unit_price(), "元"));
    lbl_goods_total_money_format_->setText(MyTool::floatReservedStringBack(goods.total_price(), "元"));
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(goods.number()));
    lbl_goods_num_->setText(number);
    MyTool::downloadImage(goods.deal_icon(), Image::named("nopic.png"), img_goods_image_);
    return frame().height();
}

}  // namespace norvi

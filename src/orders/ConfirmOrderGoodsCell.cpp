/*
 * Builds one checkout goods row at the screen's width and fills it from a cart line. The
 * constructor lays out every view once: a 75-point picture at the left, a two-line title, the unit
 * price and count, and a right-aligned total in the accent colour. setCellGoods only changes texts
 * and the picture. Points or money is chosen on each call by isScore.
 */
#include "orders/ConfirmOrderGoodsCell.h"

#include "core/MyTool.h"
#include "core/Theme.h"
#include "orders/MoneyText.h"
#include "orders/ShopCart.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAlignment.h"

namespace norvi {

namespace {

std::shared_ptr<Label> goodsCellLabel(const Rect& frame, double size, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(size));
    label->setTextColor(color);
    return label;
}

// A points amount as text with the points word after it; 120 gives "120积分".
std::string goodsCellPoints(std::int32_t points) { return std::to_string(points) + "积分"; }

}  // namespace

ConfirmOrderGoodsCell::ConfirmOrderGoodsCell(Style style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    // The width is read once, so every frame keeps the screen width the cell was made at.
    const double W = Screen::main().bounds().width();
    setFrame(Rect(0, 0, W, kHeight));
    setBackgroundColor(Color::white());

    goodImg_ = std::make_shared<ImageView>(Rect(14, 10, 75, 75));
    goodImg_->setImage(Image::named("nopic.png"));
    goodImg_->setClipsToBounds(true);
    goodImg_->setBorderWidth(0.4);
    goodImg_->setCornerRadius(1);
    goodImg_->setBorderColor(Color::gray(0.5, 0.2));
    goodNameLabel_ = goodsCellLabel(Rect(97, 10, W - 111, 38), 14, Theme::titleGrey());
    goodNameLabel_->setNumberOfLines(2);
    goodPriceLabel_ = goodsCellLabel(Rect(97, 60, 100, 21), 14, Theme::detailGrey());
    goodNumLabel_ = goodsCellLabel(Rect(197, 60, 40, 21), 14, Theme::detailGrey());
    // The right edge lands at W - 14, the same margin as the title's (97 + W - 111).
    goodTotalPriceLabel_ = goodsCellLabel(Rect(W - 94, 60, 80, 21), 14, Theme::accent());
    goodTotalPriceLabel_->setTextAlignment(TextAlignment::Right);
    for (const auto& v :
         {std::static_pointer_cast<View>(goodImg_), std::static_pointer_cast<View>(goodNameLabel_),
          std::static_pointer_cast<View>(goodPriceLabel_), std::static_pointer_cast<View>(goodNumLabel_),
          std::static_pointer_cast<View>(goodTotalPriceLabel_)})
        contentView()->addSubview(v);
    // The hairline goes on the cell itself, not its contentView, and sits 0.5 above the 95-point
    // bottom.
    auto line = std::make_shared<View>(Rect(0, kHeight - 0.5, W, 0.5));
    line->setBackgroundColor(Theme::hairline());
    addSubview(line);
}

void ConfirmOrderGoodsCell::setCellGoods(const std::shared_ptr<ShopCart>& line, std::int32_t isScore) {
    line_ = line;
    // A null line is stored, but the labels keep whatever text they had before.
    if (!line) return;
    // nopic.png is handed over as the picture to show in place of the line's icon.
    MyTool::downloadImage(line->icon_url(), Image::named("nopic.png"), goodImg_);
    goodNameLabel_->setText(line->sub_name());
    goodNumLabel_->setText(std::to_string(line->number()));
    if (isScore != 0) {
        goodPriceLabel_->setText(goodsCellPoints(line->return_score()));
        goodTotalPriceLabel_->setText(goodsCellPoints(line->return_total_score()));
    } else {
        // Both prices go through MoneyText::wholeOrTwoDecimals and get the ￥ sign in front.
        goodPriceLabel_->setText("￥" + MoneyText::wholeOrTwoDecimals(line->unitPriceText()));
        goodTotalPriceLabel_->setText("￥" + MoneyText::wholeOrTwoDecimals(line->totalPriceText()));
    }
}

}  // namespace norvi

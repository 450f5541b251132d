/*
 * Lays out a goods row once in the constructor and fills it per goods in setCellContent. The
 * constructor places the picture, name, both price labels and a thin view over the origin price,
 * all at fixed offsets. setCellContent sets the texts, then sizes that view from the width the
 * origin label was fitted to, so the label must be fitted first.
 */
#include "affiliate/DistributionShopCell.h"

#include "affiliate/DistributionShop.h"
#include "core/MoneyText.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

DistributionShopCell::DistributionShopCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::white());
    const auto& content = contentView();
    picture_ = homerow::makePicture(Rect(9, 8, 90, 90));
    picture_->setContentMode(ContentMode::ScaleToFill);
    picture_->setCornerRadius(2);
    content->addSubview(picture_);
    nameLabel_ = homerow::makeLabel(Rect(105, 8, W - 108, 40), 14, Color::gray(0.24));
    nameLabel_->setNumberOfLines(2);
    content->addSubview(nameLabel_);
    currentPriceLabel_ = homerow::makeLabel(Rect(105, 48, 0, 21), 14, Theme::accent());
    content->addSubview(currentPriceLabel_);
    originPriceLabel_ = homerow::makeLabel(Rect(105, 76, 0, 21), 14, Color::gray(0.6));
    content->addSubview(originPriceLabel_);
    // Zero width until setCellContent measures the origin price.
    strikeLine_ = std::make_shared<View>(Rect(103, 86, 0, 0.8));
    strikeLine_->setBackgroundColor(Color::gray(0.24, 0.2));
    content->addSubview(strikeLine_);
    // Ends at 105.5 + 0.5 = 106, the row's kHeight.
    content->addSubview(homerow::makeLine(Rect(0, 105.5, W, 0.5)));
}

void DistributionShopCell::setCellContent(const DistributionShop& goods) {
    const double W = Screen::main().bounds().width();
    homerow::loadPicture(picture_, goods.icon_157());
    nameLabel_->setText(goods.name());
    homerow::fitText(*currentPriceLabel_, "现价:" + MoneyText::wholeOrTwoDecimals(goods.current_price()) + "元", 15, W);
    const double width = homerow::fitText(
        *originPriceLabel_, "原价:" + MoneyText::wholeOrTwoDecimals(goods.origin_price()) + "元", 18, 200);
    // Runs 2 points past the text on each side, e.g. a 60-point text gives a 64-point line at y
    // 86, inside the label's 76 to 97 band.
    strikeLine_->setFrame(Rect(originPriceLabel_->frame().x() - 2, 86, width + 4, 0.8));
}

}  // namespace norvi

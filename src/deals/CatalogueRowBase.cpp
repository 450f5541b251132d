/*
 * Builds the shared catalogue row: the picture, the title, an optional distance label and
 * description, and the separator. Sizes come from the screen width W at construction. Subclasses
 * add labels on the bottom line, then call showItem and showDistance with each item.
 */
#include "deals/CatalogueRowBase.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

CatalogueRowBase::CatalogueRowBase(Style style, std::string reuseIdentifier, Parts parts)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = screenWidth();
    homerow::setHeight(*this, kRowHeight);
    homerow::setWidth(*this, W);

    // The picture is 115 by 72 at (9, 9), which leaves 9 points above and below within the
    // 90-point row.
    goodsImg_ = homerow::makePicture(Rect(9, 9, 115, 72));
    contentView()->addSubview(goodsImg_);

    // The title starts 165 points narrower than the screen, which leaves room for the distance
    // label at W − 50. showDistance resizes it.
    titleLabel_ = homerow::makeLabel(Rect(kTextX, 9, W - 165, 20), 15, Color::gray(0.24));
    contentView()->addSubview(titleLabel_);

    // A font size of 0 or less leaves distanceLabel_ null, and showDistance then only sets the
    // title's width.
    if (parts.distanceFontSize > 0) {
        distanceLabel_ =
            homerow::makeLabel(Rect(W - 50, 9, 45, 20), parts.distanceFontSize, Color::gray(0.6), TextAlignment::Right);
        contentView()->addSubview(distanceLabel_);
    }
    if (parts.description) {
        // The description spans from x 130 to 10 points before the right edge. With W = 375 that
        // is 235 points wide.
        descriptionLabel_ = homerow::makeLabel(Rect(kTextX, 30, W - kTextX - 10, 34), 13, Color::gray(0.6));
        descriptionLabel_->setNumberOfLines(2);
        contentView()->addSubview(descriptionLabel_);
    }
    // The separator is half a point high at y 89.5, along the row's foot.
    contentView()->addSubview(homerow::makeLine(Rect(0, kRowHeight - 0.5, W, 0.5)));
}

double CatalogueRowBase::screenWidth() { return Screen::main().bounds().width(); }

std::shared_ptr<Label> CatalogueRowBase::addBottomLabel(double x, double width, double fontSize) {
    auto label = homerow::makeLabel(Rect(x, kBottomY, width, kBottomHeight), fontSize, Color::gray(0.6));
    contentView()->addSubview(label);
    return label;
}

std::shared_ptr<Label> CatalogueRowBase::addBottomCount() {
    const double W = screenWidth();
    // Starts at W − 105 and is 100 wide, so it ends at W − 5. With W = 375 that is x 270 to 370.
    auto label =
        homerow::makeLabel(Rect(W - 105, kBottomY, 100, kBottomHeight), 13, Color::gray(0.6), TextAlignment::Right);
    contentView()->addSubview(label);
    return label;
}

void CatalogueRowBase::showItem(const std::string& picture, const std::string& title, const std::string& description) {
    homerow::loadPicture(goodsImg_, picture);
    titleLabel_->setText(title);
    // A row built without a description ignores the text.
    if (descriptionLabel_) descriptionLabel_->setText(description);
}

void CatalogueRowBase::showDistance(std::int32_t metres, bool hideWhenNone) {
    const double W = screenWidth();
    const std::string text = homerow::distanceText(metres);
    // The title's width is set even when the row has no distance label. With W = 375 it is 255
    // with no distance text and 210 with one.
    homerow::setWidth(*titleLabel_, text.empty() ? W - 120 : W - 165);
    if (!distanceLabel_) return;
    distanceLabel_->setText(text);
    // Empty text is hidden only when hideWhenNone is set; otherwise the label stays visible and
    // blank.
    distanceLabel_->setHidden(text.empty() && hideWhenNone);
}

}  // namespace norvi

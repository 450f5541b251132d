/*
 * Builds the main store list row once at screen width and fills it from one MerchantList on each
 * setCellContent call. The row shows the picture, name, star rating, comment count, distance and
 * address. A store with no comments shows no count. A zero distance shows nothing, and the
 * distance label hides itself in that case.
 */
#include "merchants/MerchantListCell.h"

#include <cstdio>

#include "merchants/MerchantList.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/RatingView.h"

namespace norvi {

MerchantListCell::MerchantListCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    homerow::setHeight(*this, kRowHeight);
    homerow::setWidth(*this, W);
    const Color grey = Color::gray(0.4);

    merchantImg_ = homerow::makePicture(Rect(9, 9, 110, 72));
    contentView()->addSubview(merchantImg_);

    nameLabel_ = homerow::makeLabel(Rect(125, 9, W - 125, 20), 15, Color::gray(0.24));
    contentView()->addSubview(nameLabel_);

    // The rating starts at 0, so a cell shows no score until a merchant is set.
    ratingView_ = std::make_shared<RatingView>(Rect(125, 33, 110, 22));
    ratingView_->setImagesDeselected("0.png", std::string("1.png"), "2.png", false, {});
    ratingView_->displayRating(0);
    contentView()->addSubview(ratingView_);

    // The count sits between the rating, which ends at 235, and the distance; its width W - 300
    // makes it end at W - 65, where the distance begins.
    commentCountLabel_ = homerow::makeLabel(Rect(235, 33, W - 300, 22), 13, grey);
    contentView()->addSubview(commentCountLabel_);
    distanceLabel_ = homerow::makeLabel(Rect(W - 65, 33, 60, 22), 13, grey, TextAlignment::Right);
    contentView()->addSubview(distanceLabel_);

    addressLabel_ = homerow::makeLabel(Rect(125, 60, W - 125, 20), 12, grey);
    contentView()->addSubview(addressLabel_);

    contentView()->addSubview(homerow::makeLine(Rect(0, kRowHeight - 0.5, W, 0.5)));
}

// Worked values: 0 gives "" (the label is then hidden), 50 gives "<0.1km", 1234 gives "1.2km",
// 10000 gives "10.0km" and 10001 gives ">10km". A NaN fails every comparison and also reads
// ">10km".
std::string MerchantListCell::distanceText(float metres) {
    if (metres == 0) return "";
    if (metres > 0 && metres < 100) return "<0.1km";
    if (metres >= 100 && metres <= 10000) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1fkm", static_cast<double>(metres / 1000.0f));
        return buffer;
    }
    // Beyond 10 km, and a distance that cannot be placed (negative), reads as far away.
    return ">10km";
}

void MerchantListCell::setCellContent(const MerchantList& merchant) {
    homerow::loadPicture(merchantImg_, merchant.preview());
    nameLabel_->setText(merchant.name());

    // The buffer starts empty, so a count of 0 or less leaves the label blank, while 12 gives
    // "12评价".
    char count[32] = "";
    if (merchant.comment_count() >= 1)
        std::snprintf(count, sizeof count, "%d评价", static_cast<int>(merchant.comment_count()));
    commentCountLabel_->setText(count);

    ratingView_->displayRating(merchant.avg_point());
    addressLabel_->setText(merchant.address());

    const std::string distance = distanceText(merchant.distance());
    distanceLabel_->setText(distance);
    // Only a zero distance gives empty text, so only a zero distance hides the label.
    distanceLabel_->setHidden(distance.empty());
}

}  // namespace norvi

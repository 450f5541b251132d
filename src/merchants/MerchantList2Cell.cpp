/*
 * Builds a fixed-layout row for the self-service store list, sized to the screen width, and fills
 * it from one Merchant on each setCellContent call. The picture, labels and bottom line are made
 * once in the constructor. Later calls change only their content, so a reused cell keeps its
 * layout.
 */
#include "merchants/MerchantList2Cell.h"

#include "merchants/Merchant.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

// This is the left edge shared by the name, brief and address labels. The picture runs from 9 to
// 111 (9 + 102), so the text starts 4 points to its right.
constexpr double kStoreTextX = 115;

}  // namespace

MerchantList2Cell::MerchantList2Cell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    homerow::setHeight(*this, kRowHeight);
    homerow::setWidth(*this, W);
    setSelectionStyle(SelectionStyle::None);
    const Color grey = Color::gray(0.4);

    previewView_ = homerow::makePicture(Rect(9, 8, 102, 80));
    contentView()->addSubview(previewView_);

    nameLabel_ = homerow::makeLabel(Rect(kStoreTextX, 5, W - kStoreTextX, 20), 15, Color::black());
    contentView()->addSubview(nameLabel_);
    briefLabel_ = homerow::makeLabel(Rect(kStoreTextX, 28, W - kStoreTextX, 36), 13, grey);
    briefLabel_->setNumberOfLines(2);
    contentView()->addSubview(briefLabel_);
    addressLabel_ = homerow::makeLabel(Rect(kStoreTextX, 70, W - 155, 16), 13, grey);
    contentView()->addSubview(addressLabel_);
    // The address label ends at W - 40 (115 + W - 155), which is exactly where the distance label
    // begins.
    distanceLabel_ = homerow::makeLabel(Rect(W - 40, 70, 50, 16), 12, grey);
    contentView()->addSubview(distanceLabel_);

    contentView()->addSubview(homerow::makeLine(Rect(0, kRowHeight - 0.5, W, 0.5)));
}

std::string MerchantList2Cell::distanceText(std::int32_t metres) {
    // The catalogue's text, except that no distance (0) is near too.
    return metres == 0 ? "<0.1km" : homerow::distanceText(metres);
}

// A missing optional field shows as empty text. The distance goes through distanceText, so a store
// with no distance still reads as near.
void MerchantList2Cell::setCellContent(const Merchant& merchant) {
    homerow::loadPicture(previewView_, merchant.preview().value_or(""));
    nameLabel_->setText(merchant.name().value_or(""));
    briefLabel_->setText(merchant.brief().value_or(""));
    addressLabel_->setText(merchant.address().value_or(""));
    distanceLabel_->setText(distanceText(merchant.distance()));
}

}  // namespace norvi

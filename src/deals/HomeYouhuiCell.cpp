/*
 * Builds the coupon row on the shared catalogue row, adding one label for the start day that runs
 * from the text column to ten points short of the screen's edge.
 */
#include "deals/HomeYouhuiCell.h"

#include "home/HomeYouhui.h"
#include "platform/ui/Label.h"

namespace norvi {

HomeYouhuiCell::HomeYouhuiCell(Style style, std::string reuseIdentifier)
    : CatalogueRowBase(style, std::move(reuseIdentifier), Parts{}) {
    beginTimeLabel_ = addBottomLabel(kTextX, screenWidth() - kTextX - 10, 13);
}

void HomeYouhuiCell::setCellContent(const HomeYouhui& youhui, std::int32_t distance) {
    showItem(youhui.youhuiImg(), youhui.youhuiTitle(), youhui.content());
    // A coupon without a distance keeps its label, empty.
    showDistance(distance, false);
    beginTimeLabel_->setText(youhui.begin_time());
}

}  // namespace norvi

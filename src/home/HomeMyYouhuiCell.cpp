/*
 * Builds the two-coupon row on HomeTwoTilesCell: a one-line centred title under each picture and a
 * start-time label under the title. setCellContent fills both tiles through showRow. A picture tap
 * reports the tile's tag as decimal text to the delegate, if one is still alive.
 */
#include "home/HomeMyYouhuiCell.h"

#include "home/HomeYouhui.h"
#include "platform/ui/Label.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

// This is the title's height under the picture; the time label begins where it ends.
constexpr double kNameHeight = 40;

// Tile 1's title is inset 10 each side and its start time 5; tile 2 the other way round.
Rect nameFrame(double inset) {
    const double c = HomeTwoTilesCell::columnWidth();
    return Rect(inset, HomeTwoTilesCell::pictureFrame().maxY(), c - 2 * inset, kNameHeight);
}

}  // namespace

HomeMyYouhuiCell::HomeMyYouhuiCell(Style style, std::string reuseIdentifier)
    : HomeTwoTilesCell(style, std::move(reuseIdentifier), nameFrame(10), nameFrame(5)) {
    const double c = columnWidth();
    const double timeInsets[2] = {5, 10};
    for (std::size_t k = 0; k < tiles_.size(); ++k) {
        Tile& tile = tiles_[k];
        tile.name->setFont(Font::systemFont(14));
        tile.name->setTextColor(Color::gray(0.24));
        tile.name->setNumberOfLines(1);
        tile.name->setTextAlignment(TextAlignment::Center);

        // The time line starts at the title's bottom, taken from the frame the base class was
        // given, so it moves if nameFrame changes.
        const double q = tile.name->frame().maxY();
        auto time = std::make_shared<Label>(Rect(timeInsets[k], q, c - 2 * timeInsets[k], 20));
        time->setFont(Font::systemFont(13));
        time->setTextColor(Color::gray(0.6));
        time->setTextAlignment(TextAlignment::Center);
        tile.column->addSubview(time);
        timeLabels_[k] = time;
    }
}

void HomeMyYouhuiCell::setCellContent(const std::vector<std::shared_ptr<HomeYouhui>>& list, std::uint64_t row) {
    showRow(list.size(), row, [&](Tile& tile, std::size_t i) {
        // The tile's address picks its time label, since showRow gives the tile rather than its
        // column.
        const std::size_t k = &tile == &tiles_[0] ? 0 : 1;
        const auto& item = list[i];
        showPictureAndName(tile, item ? homerow::text(item->youhuiImg()) : std::string(),
                           item ? homerow::text(item->youhuiTitle()) : std::string());
        // A null entry clears the picture, title and time, so a reused cell drops the previous
        // coupon.
        timeLabels_[k]->setText(item ? homerow::text(item->begin_time()) : std::string());
    });
}

void HomeMyYouhuiCell::goYouhuiDetailsAction(Control& button) {
    if (auto d = delegate()) d->goYouhuiDetails(homerow::decimal(button.tag()));
}

}  // namespace norvi

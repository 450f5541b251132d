/*
 * Builds a row of three merchant tiles, each a third of the screen wide, with vertical separators
 * between the columns and one line under the row. setCellContent hands the base class each
 * supplier's picture and name. A picture tap reports the tile's tag as decimal text to the
 * delegate, if one is still alive.
 */
#include "home/HomeMerchantCell.h"

#include "home/HomeSupplier.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

constexpr double kPictureRatio = 0.60714;

}  // namespace

HomeMerchantCell::HomeMerchantCell(Style style, std::string reuseIdentifier)
    : HomeTilesCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    const double c = W / 3;
    // The picture height follows the column width. On a 375-wide screen, c is 125, the picture is
    // 115 × 0.60714 ≈ 69.8, and the tile is about 109.8 tall.
    const double pictureHeight = (c - 10) * kPictureRatio;
    const double h = pictureHeight + 40;
    for (int k = 0; k < 3; ++k) {
        const Rect picture(5, 10, c - 10, pictureHeight);
        Tile& tile = addTile(Rect(k * c, 0, c, h), picture, Rect(5, picture.maxY() + 3, c - 10, 20));
        tile.name->setFont(Font::systemFont(12));
        tile.name->setTextColor(Color::gray(0.4));
        tile.name->setNumberOfLines(1);
        // Only the first two columns get a right-edge line, so none sits at the screen's edge.
        if (k < 2) tile.column->addSubview(homerow::makeLine(Rect(c - 0.5, 10, 0.5, pictureHeight + 20)));
    }
    contentView()->addSubview(homerow::makeLine(Rect(0, h - 0.5, W, 0.5)));
}

void HomeMerchantCell::setCellContent(const std::vector<std::shared_ptr<HomeSupplier>>& list, std::uint64_t row) {
    showPicturesAndNames(
        list, row, [](const HomeSupplier& item) { return homerow::text(item.supplierPreview()); },
        [](const HomeSupplier& item) { return homerow::text(item.supplierName()); });
}

void HomeMerchantCell::goYhNoticeDetailsAction(Control& button) {
    if (auto d = delegate()) d->goMerchantDetails(homerow::decimal(button.tag()));
}

}  // namespace norvi

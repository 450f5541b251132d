/*
 * Builds the two half-width columns that every two-tile row shares: each column gets a bordered
 * picture and a bottom line, and the left one also gets a separator at its right edge, so
 * subclasses supply only the name frames.
 */
#include "home/HomeTwoTilesCell.h"

#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

constexpr double kTilePictureRatio = 0.60714;

}  // namespace

double HomeTwoTilesCell::columnWidth() { return Screen::main().bounds().width() / 2; }

// On a 375-point screen the columns are 187.5 wide, the picture is 177.5 by about 107.8, and a
// column is about 187.8 tall.
double HomeTwoTilesCell::columnHeight() { return (columnWidth() - 10) * kTilePictureRatio + 80; }

Rect HomeTwoTilesCell::pictureFrame() {
    const double c = columnWidth();
    return Rect(5, 10, c - 10, (c - 10) * kTilePictureRatio);
}

HomeTwoTilesCell::HomeTwoTilesCell(Style style, std::string reuseIdentifier, const Rect& name1, const Rect& name2)
    : HomeTilesCell(style, std::move(reuseIdentifier)) {
    const double c = columnWidth();
    const double h = columnHeight();
    const Rect names[2] = {name1, name2};
    for (int k = 0; k < 2; ++k) {
        Tile& tile = addTile(Rect(k * c, 0, c, h), pictureFrame(), names[k]);
        tile.button->setBorderWidth(1);
        tile.button->setBorderColor(Color::gray(0.5, 0.2));
        if (k == 0) tile.column->addSubview(homerow::makeLine(Rect(c - 0.5, 0, 0.5, h)));
        auto bottom = homerow::makeLine(Rect(0, h - 0.5, c, 0.5));
        tile.column->addSubview(bottom);
        // Only the left column's bottom line is kept, for bottomLineView.
        if (k == 0) bottomLineView_ = bottom;
    }
}

}  // namespace norvi

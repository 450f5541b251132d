#pragma once

#include <memory>
#include <string>

#include "home/HomeTilesCell.h"

namespace norvi {

// The home page's rows of two tiles (products, coupons): columns half the screen wide, a bordered picture
// in each, a separator at the right of tile 1 and a bottom line in each column.
class HomeTwoTilesCell : public HomeTilesCell {
public:
    // Half the screen width, and the height of a column.
    static double columnWidth();
    static double columnHeight();
    // The picture's frame in its column.
    static Rect pictureFrame();

    // Tile 1's bottom line.
    const std::shared_ptr<View>& bottomLineView() const { return bottomLineView_; }

protected:
    // Tiles 1 and 2 with their name labels at the frames given (column coordinates).
    HomeTwoTilesCell(Style style, std::string reuseIdentifier, const Rect& name1, const Rect& name2);

    std::shared_ptr<View> bottomLineView_;
};

}  // namespace norvi

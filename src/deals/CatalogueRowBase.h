#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class ImageView;
class Label;

// What the catalogue list rows share, 90 points high: the item picture at the left, the text column from
// x 130 with the title and, at the first line's right end, the distance; the description below (at most
// two lines); the bottom line's labels, which each row adds; and the separator across the row's foot.
class CatalogueRowBase : public TableViewCell {
public:
    static constexpr double kRowHeight = 90;
    // Where the text column starts and where its bottom line sits.
    static constexpr double kTextX = 130;
    static constexpr double kBottomY = 64;
    static constexpr double kBottomHeight = 20;

    const std::shared_ptr<ImageView>& goodsImg() const { return goodsImg_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    // Null for a row without a distance or a description.
    const std::shared_ptr<Label>& distanceLabel() const { return distanceLabel_; }
    const std::shared_ptr<Label>& descriptionLabel() const { return descriptionLabel_; }

protected:
    struct Parts {
        double distanceFontSize = 12;  // 0: no distance label
        bool description = true;
    };
    CatalogueRowBase(Style style, std::string reuseIdentifier, Parts parts);

    // The screen's width, on which the row's layout depends.
    static double screenWidth();
    // A label on the bottom line: from x, `width` wide.
    std::shared_ptr<Label> addBottomLabel(double x, double width, double fontSize);
    // A count at the right end of the bottom line, ending 5 points before the row's right edge.
    std::shared_ptr<Label> addBottomCount();
    // The picture, title and description (when the row has one) of an item.
    void showItem(const std::string& picture, const std::string& title, const std::string& description);
    // The catalogue distance of whole metres and the title's width that goes with it: with no distance
    // (0) the title is W - 120 wide and the label is hidden or, for a row that keeps it, shows "".
    void showDistance(std::int32_t metres, bool hideWhenNone);

private:
    std::shared_ptr<ImageView> goodsImg_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> distanceLabel_;
    std::shared_ptr<Label> descriptionLabel_;
};

}  // namespace norvi

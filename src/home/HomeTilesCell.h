#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Control;
class Label;
class LoomImageButton;

// The frame of the home page's rows of picture tiles side by side: per tile a white column, a picture
// button whose tag holds the position of the tile's item in the list, and a name label. Row r shows the
// items r x T ... r x T + T - 1 (T tiles); a tile whose item does not exist is hidden, so a row never shows
// what an earlier fill left.
class HomeTilesCell : public TableViewCell {
public:
    struct Tile {
        std::shared_ptr<View> column;
        std::shared_ptr<LoomImageButton> button;
        std::shared_ptr<Label> name;
    };

    // Tile k (1-based); nothing for another k.
    std::shared_ptr<View> goodsBottomView(std::size_t k) const;
    std::shared_ptr<LoomImageButton> goodsImageButton(std::size_t k) const;
    std::shared_ptr<Label> nameLabel(std::size_t k) const;
    std::shared_ptr<View> goodsBottomView1() const { return goodsBottomView(1); }
    std::shared_ptr<View> goodsBottomView2() const { return goodsBottomView(2); }
    std::shared_ptr<LoomImageButton> goodsImageButton1() const { return goodsImageButton(1); }
    std::shared_ptr<LoomImageButton> goodsImageButton2() const { return goodsImageButton(2); }
    std::shared_ptr<Label> nameLabel1() const { return nameLabel(1); }
    std::shared_ptr<Label> nameLabel2() const { return nameLabel(2); }

protected:
    HomeTilesCell(Style style, std::string reuseIdentifier);

    // Adds a tile: its column (row coordinates), picture and name label (column coordinates). The picture
    // is clipped, stretched, rounded 1 and shows "nopic.png" until its picture comes; tiles after the
    // first start hidden.
    Tile& addTile(const Rect& column, const Rect& picture, const Rect& name);
    // Shows the items of row `row` of a list of `count`: fill(tile, item index) for each tile whose item
    // exists (after the tag is set), the others hidden.
    void showRow(std::size_t count, std::uint64_t row, const std::function<void(Tile&, std::size_t)>& fill);
    // showRow for rows whose tiles show a picture and a name: each taken from the item by a function
    // (an item that is not there shows nothing).
    template <typename Item, typename Picture, typename Name>
    void showPicturesAndNames(const std::vector<std::shared_ptr<Item>>& list, std::uint64_t row, Picture picture,
                              Name name) {
        showRow(list.size(), row, [&](Tile& tile, std::size_t i) {
            const auto& item = list[i];
            showPictureAndName(tile, item ? std::string(picture(*item)) : std::string(),
                               item ? std::string(name(*item)) : std::string());
        });
    }
    static void showPictureAndName(Tile& tile, const std::string& pictureAddress, const std::string& name);
    // A tap on a tile's picture (the button's tag is the item's position).
    virtual void pictureTapped(Control& button) = 0;

    std::vector<Tile> tiles_;
};

}  // namespace norvi

#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Label;
class LoomImageButton;
class RecommendGoods;
class RecommendGoodsCellDelegate;
class View;

// A row of three recommended goods tiles (picture, name, price as the server words it). Row r shows the
// entries 3r to 3r + 2 of the list; a tile without an entry is hidden. A tap on a tile's picture tells the
// delegate the entry's index. The host gives the row a height of a third of the screen's width.
class RecommendGoodsCell : public TableViewCell {
public:
    static constexpr int kTiles = 3;

    explicit RecommendGoodsCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "RecommendGoodsCell"; }

    // The row's height for a screen of the main screen's width.
    static double rowHeight();

    void setCellContent(const std::vector<std::shared_ptr<RecommendGoods>>& list, int row);
    // The action of the tiles' picture buttons: the delegate hears the button's tag.
    void goGoodsDetailsAction(const View& button);

    std::shared_ptr<RecommendGoodsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RecommendGoodsCellDelegate> d) { delegate_ = std::move(d); }

    struct Tile {
        std::shared_ptr<View> goodsBottomView;
        std::shared_ptr<LoomImageButton> imageButton;
        std::shared_ptr<Label> nameLabel;
        std::shared_ptr<Label> currentPriceLabel;
    };
    const Tile& tile(int k) const { return tiles_.at(static_cast<std::size_t>(k)); }

private:
    std::array<Tile, kTiles> tiles_;
    std::weak_ptr<RecommendGoodsCellDelegate> delegate_;
};

}  // namespace norvi

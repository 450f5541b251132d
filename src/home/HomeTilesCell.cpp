/*
 * Keeps a cell's picture tiles in tiles_ and decides which list items they show. Subclasses add
 * their tiles with addTile in their constructors; each fill then calls showRow, which tags each
 * visible tile's button with its item position, hides tiles past the end, and lets the caller's
 * function set the content. A tap on a picture climbs to the enclosing HomeTilesCell and reaches
 * pictureTapped with the button, whose tag is that position.
 */
#include "home/HomeTilesCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

HomeTilesCell::HomeTilesCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<View> HomeTilesCell::goodsBottomView(std::size_t k) const {
    // k is 1-based: k = 0 and any k past the last tile both give nothing.
    return k >= 1 && k <= tiles_.size() ? tiles_[k - 1].column : nullptr;
}

std::shared_ptr<LoomImageButton> HomeTilesCell::goodsImageButton(std::size_t k) const {
    return k >= 1 && k <= tiles_.size() ? tiles_[k - 1].button : nullptr;
}

std::shared_ptr<Label> HomeTilesCell::nameLabel(std::size_t k) const {
    return k >= 1 && k <= tiles_.size() ? tiles_[k - 1].name : nullptr;
}

HomeTilesCell::Tile& HomeTilesCell::addTile(const Rect& column, const Rect& picture, const Rect& name) {
    Tile tile;
    tile.column = std::make_shared<View>(column);
    tile.column->setBackgroundColor(Color::white());
    // Only the first tile starts visible; showRow sets visibility for every tile on each fill.
    tile.column->setHidden(!tiles_.empty());
    contentView()->addSubview(tile.column);

    tile.button = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    tile.button->setFrame(picture);
    tile.button->setClipsToBounds(true);
    tile.button->setContentMode(ContentMode::ScaleToFill);
    tile.button->setCornerRadius(1);
    tile.button->addTarget(
        [](Control& sender) {
            // The handler holds no pointer to the cell; it finds the enclosing HomeTilesCell when
            // the tap happens and does nothing if there is none.
            if (auto* cell = sender.nearestAncestor<HomeTilesCell>()) cell->pictureTapped(sender);
        },
        ControlEvent::TouchUpInside);
    tile.column->addSubview(tile.button);

    tile.name = std::make_shared<Label>(name);
    tile.column->addSubview(tile.name);
    tiles_.push_back(std::move(tile));
    return tiles_.back();
}

void HomeTilesCell::showRow(std::size_t count, std::uint64_t row, const std::function<void(Tile&, std::size_t)>& fill) {
    const std::size_t perRow = tiles_.size();
    for (std::size_t k = 0; k < perRow; ++k) {
        Tile& tile = tiles_[k];
        // row < count keeps row x perRow from overflowing.
        const bool exists = row < count && row * perRow + k < count;
        tile.column->setHidden(!exists);
        if (!exists) continue;
        const std::size_t index = row * perRow + k;
        tile.button->setTag(static_cast<std::int64_t>(index));
        fill(tile, index);
    }
}

void HomeTilesCell::showPictureAndName(Tile& tile, const std::string& pictureAddress, const std::string& name) {
    tile.button->setImageURL(pictureAddress);
    tile.name->setText(name);
}

}  // namespace norvi

/*
 * Builds and runs the dock's row of items. addItemWithIcon gives a DockItem its normal and
 * selected looks, routes its touch-down to itemClick, and lays the row out again so that frames
 * and tags follow each item's position among the subviews. itemClick tells the delegate before it
 * changes the selection, so the delegate sees the old tag as from. The dock keeps only weak
 * references to its delegate and its selected item.
 */
#include "core/Dock.h"

#include "core/DockItem.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace norvi {

void Dock::addItemWithIcon(const std::string& icon, const std::string& selectedIcon, const std::string& title) {
    auto item = std::make_shared<DockItem>();
    item->setTitle(title, ControlState::Normal);
    item->setTitleColor(Color(0.4, 0.4, 0.4), ControlState::Normal);
    item->setTitleColor(Color(252 / 255.0, 111 / 255.0, 7 / 255.0), ControlState::Selected);
    item->setImage(Image::named(icon), ControlState::Normal);
    item->setImage(Image::named(selectedIcon), ControlState::Selected);
    // The handler captures weak pointers, so the target stored in the item keeps neither the dock
    // nor the item alive. shared_from_this needs the dock to be owned by a shared_ptr already.
    std::weak_ptr<Dock> weakSelf = std::static_pointer_cast<Dock>(shared_from_this());
    std::weak_ptr<DockItem> weakItem = item;
    item->addTarget(
        [weakSelf, weakItem](Control&) {
            auto self = weakSelf.lock();
            auto clicked = weakItem.lock();
            if (self && clicked) self->itemClick(clicked);
        },
        ControlEvent::TouchDown);
    addSubview(item);
    // This counts every subview, not only items, so the new item is selected only when the dock
    // held no other view.
    if (subviews().size() == 1) itemClick(item);
    layoutItems();
}

void Dock::itemClick(const std::shared_ptr<DockItem>& item) {
    if (!item) return;
    // keep holds the dock alive through the delegate call, in case that call drops the last
    // outside reference.
    auto keep = shared_from_this();
    auto selected = selectedItem_.lock();
    if (auto d = delegate_.lock()) {
        // With nothing selected, from is 0, the same value as the first item's tag.
        d->dockItemSelected(*this, selected ? static_cast<std::int32_t>(selected->tag()) : 0,
                            static_cast<std::int32_t>(item->tag()));
    }
    if (selected) selected->setSelected(false);
    item->setSelected(true);
    selectedItem_ = item;
    selectedIndex_ = static_cast<std::int32_t>(item->tag());
}

std::vector<std::shared_ptr<DockItem>> Dock::items() const {
    std::vector<std::shared_ptr<DockItem>> out;
    for (auto& v : subviews())
        if (auto item = std::dynamic_pointer_cast<DockItem>(v)) out.push_back(item);
    return out;
}

std::shared_ptr<DockItem> Dock::itemAt(std::int32_t index) const {
    auto all = items();
    if (index < 0 || index >= static_cast<std::int32_t>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(index)];
}

void Dock::layoutItems() {
    auto all = items();
    if (all.empty()) return;
    // Width is shared evenly: a 320-wide dock with 4 items gives items 80 wide at x 0, 80, 160 and
    // 240, each at y 3 with the dock's full height.
    double w = frame().width() / static_cast<double>(all.size());
    double h = frame().height();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->setFrame(Rect(static_cast<double>(i) * w, 3, w, h));
        // After each layout, an item's tag equals its position in items(), which dockItemSelected
        // uses as a child index.
        all[i]->setTag(static_cast<std::int64_t>(i));
    }
}

void Dock::layoutSubviews() { layoutItems(); }

void Dock::draw(GraphicsContext& context, const Rect& rect) {
    if (!pattern_ || pattern_->size().isEmpty()) return;
    Size tile = pattern_->size();
    context.saveGState();
    context.clipToRect(rect);
    // Tiles are laid from (0,0) until they cover rect's width and height, and the clip trims the
    // last ones. A 10×10 tile on a 25-wide rect is drawn at x 0, 10 and 20.
    for (double y = 0; y < rect.height(); y += tile.height)
        for (double x = 0; x < rect.width(); x += tile.width)
            context.drawImage(*pattern_, Rect(x, y, tile.width, tile.height));
    context.restoreGState();
}

void Dock::describeState(std::vector<std::string>& parts) const {
    View::describeState(parts);
    parts.push_back("selectedIndex=" + std::to_string(selectedIndex_));
}

}  // namespace norvi

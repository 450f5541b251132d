#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace norvi {

class Dock;
class DockItem;
class Image;

class DockDelegate {
public:
    virtual ~DockDelegate() = default;
    virtual void dockItemSelected(Dock& dock, std::int32_t from, std::int32_t to) = 0;
};

// The shell's bottom bar: equal-width items side by side, item i tagged i, one of them selected.
class Dock : public View {
public:
    Dock() = default;
    explicit Dock(const Rect& frame) : View(frame) {}
    std::string className() const override { return "Dock"; }

    // Adds an item (title, icon, selected icon; reacts on touch-down). The first item is selected at once.
    // All items are laid out again.
    void addItemWithIcon(const std::string& icon, const std::string& selectedIcon, const std::string& title);
    // Tells the delegate (from the selected item's tag, 0 when none, to the clicked item's), then selects
    // the clicked item.
    void itemClick(const std::shared_ptr<DockItem>& item);

    std::shared_ptr<DockDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<DockDelegate> d) { delegate_ = std::move(d); }
    std::int32_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::int32_t i) { selectedIndex_ = i; }
    std::shared_ptr<DockItem> selectedItem() const { return selectedItem_.lock(); }
    // The items in the order added (the item of a tag; nothing outside).
    std::vector<std::shared_ptr<DockItem>> items() const;
    std::shared_ptr<DockItem> itemAt(std::int32_t index) const;

    // The background picture, repeated as a pattern.
    const std::shared_ptr<Image>& backgroundPatternImage() const { return pattern_; }
    void setBackgroundPatternImage(std::shared_ptr<Image> image) { pattern_ = std::move(image); }

    void layoutSubviews() override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    void layoutItems();

    std::weak_ptr<DockDelegate> delegate_;
    std::weak_ptr<DockItem> selectedItem_;
    std::int32_t selectedIndex_ = 0;
    std::shared_ptr<Image> pattern_;
};

}  // namespace norvi

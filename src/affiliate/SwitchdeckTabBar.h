#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

namespace norvi {

class Button;
class Image;
class SwitchdeckTabBar;

// One tab of the affiliate centre's bar: its title and its look per state.
struct SwitchdeckItem {
    std::string title;
    TextAttributes selectedTitleAttributes;
    TextAttributes unselectedTitleAttributes;
    std::shared_ptr<Image> selectedBackgroundImage;
    std::shared_ptr<Image> unselectedBackgroundImage;
    std::shared_ptr<Image> selectedImage;
    std::shared_ptr<Image> unselectedImage;
};

// Asked whether an item may become the selected one, and told when a tap selected it.
class SwitchdeckTabBarDelegate {
public:
    virtual ~SwitchdeckTabBarDelegate() = default;
    virtual bool tabBarShouldSelectItemAtIndex(SwitchdeckTabBar&, int /*index*/) { return true; }
    virtual void tabBarDidSelectItemAtIndex(SwitchdeckTabBar&, int /*index*/) {}
};

// The affiliate centre's tab bar: a row of equal item buttons, each drawn with its item's title, image,
// background and title attributes for the state it is in. A tap on an item asks the delegate first; the
// selected item changes only through setSelectedItem (the delegate's container calls it).
class SwitchdeckTabBar : public View {
public:
    explicit SwitchdeckTabBar(const Rect& frame = Rect());
    std::string className() const override { return "SwitchdeckTabBar"; }

    const std::vector<std::shared_ptr<SwitchdeckItem>>& items() const { return items_; }
    // Replaces the buttons; the selection is kept when the index still names an item.
    void setItems(std::vector<std::shared_ptr<SwitchdeckItem>> items);
    int selectedItem() const { return selected_; }
    // Marks the item selected and draws every item for its state again (styles set since are taken).
    void setSelectedItem(int index);
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

    void setDelegate(std::weak_ptr<SwitchdeckTabBarDelegate> d) { delegate_ = std::move(d); }
    // The height below which the content must not reach; 0 leaves it to the bar's own height.
    double minimumContentHeight() const { return minimumContentHeight_; }
    void setMinimumContentHeight(double h) { minimumContentHeight_ = h; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool v) { translucent_ = v; }

    void layoutSubviews() override;

private:
    void itemTapped(int index);
    void styleButton(std::size_t index);

    std::vector<std::shared_ptr<SwitchdeckItem>> items_;
    std::vector<std::shared_ptr<Button>> buttons_;
    int selected_ = -1;
    std::weak_ptr<SwitchdeckTabBarDelegate> delegate_;
    double minimumContentHeight_ = 0;
    bool translucent_ = false;
};

}  // namespace norvi

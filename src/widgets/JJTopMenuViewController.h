#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class JJMenuItem;
class JJTopMenuViewController;
class Label;

// Told which menu item the user selected (its position in the menu).
class JJTopMenuDelegate {
public:
    virtual ~JJTopMenuDelegate() = default;
    virtual void topMenu(JJTopMenuViewController& menu, std::uint64_t didSelectMenuItemAtIndex) = 0;
};

// A row of tab buttons, one per menu item, exactly one of them selected. The first button starts
// selected without a report; later selections are reported to the delegate.
class JJTopMenuViewController : public ViewController {
public:
    static std::shared_ptr<JJTopMenuViewController> initWithMenuItems(
        const std::vector<std::shared_ptr<JJMenuItem>>& items, std::optional<Color> selectedItemColor = std::nullopt,
        std::optional<Color> selectedItemTextColor = std::nullopt, std::optional<Color> itemTextColor = std::nullopt);
    JJTopMenuViewController() = default;
    std::string className() const override { return "JJTopMenuViewController"; }

    // Replaces the row by the items' buttons and selects the first.
    void setMenuItems(const std::vector<std::shared_ptr<JJMenuItem>>& items);
    void selectMenuItem(Button& button);

    std::shared_ptr<JJTopMenuDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<JJTopMenuDelegate> d) { delegate_ = std::move(d); }
    const std::vector<std::shared_ptr<Button>>& menuItems() const { return menuItems_; }
    std::shared_ptr<Button> selectedMenuItem() const { return selectedMenuItem_.lock(); }
    void setSelectedMenuItem(const std::shared_ptr<Button>& b) { selectedMenuItem_ = b; }

    // Defaults fill unset colours when first read: blue, light grey, black.
    Color selectedItemColor();
    void setSelectedItemColor(const Color& c) { selectedItemColor_ = c; }
    Color selectedItemTextColor();
    void setSelectedItemTextColor(const Color& c) { selectedItemTextColor_ = c; }
    Color itemTextColor();
    void setItemTextColor(const Color& c) { itemTextColor_ = c; }
    float menuHeight() const { return menuHeight_; }
    void setMenuHeight(float h) { menuHeight_ = h; }
    std::shared_ptr<Label> userDisplayName() const { return userDisplayName_.lock(); }
    void setUserDisplayName(const std::shared_ptr<Label>& l) { userDisplayName_ = l; }

private:
    float menuHeight_ = 0;
    std::weak_ptr<JJTopMenuDelegate> delegate_;
    std::vector<std::shared_ptr<Button>> menuItems_;
    std::weak_ptr<Button> selectedMenuItem_;
    std::weak_ptr<Label> userDisplayName_;
    std::optional<Color> selectedItemColor_;
    std::optional<Color> selectedItemTextColor_;
    std::optional<Color> itemTextColor_;
};

}  // namespace norvi

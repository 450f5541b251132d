#pragma once

#include <memory>
#include <optional>

#include "platform/ui/BarTranslucency.h"
#include "platform/ui/View.h"

namespace norvi {

class Image;
class TabBarController;

// The bar of a tab bar controller; its items are the tab screens' tab bar items.
class TabBar : public View {
public:
    TabBar() : View(Rect(0, 519, 320, 49)) {}
    std::string className() const override { return "TabBar"; }

    std::optional<Color> barTintColor() const;
    void setBarTintColor(const std::optional<Color>& c) { barTintColor_ = c; }
    std::optional<Color> selectedItemTintColor() const;
    void setSelectedItemTintColor(const std::optional<Color>& c) { selectedTint_ = c; }
    std::shared_ptr<Image> backgroundImage() const;
    void setBackgroundImage(std::shared_ptr<Image> i) { backgroundImage_ = std::move(i); }
    std::shared_ptr<Image> selectionIndicatorImage() const;
    // Whether what lies under the bar shows through it (a screen's view may extend under it). Until set:
    // translucent, unless the bar's background image (its own or the appearance's) is opaque.
    bool isTranslucent() const { return translucency_.isTranslucent(backgroundImage()); }
    void setTranslucent(bool t) { translucency_.set(t); }
    void setSelectionIndicatorImage(std::shared_ptr<Image> i) { selectionIndicatorImage_ = std::move(i); }

    struct Appearance {
        std::optional<Color> barTintColor;
        std::optional<Color> selectedItemTintColor;
        std::shared_ptr<Image> backgroundImage;
        std::shared_ptr<Image> selectionIndicatorImage;
    };
    static Appearance& appearance();
    static void resetAppearanceForTesting() { appearance() = Appearance(); }

    // Hidden because the shown stack has a screen that hides the bottom bar (apart from setHidden).
    bool isHiddenByPushedScreen() const { return hiddenByPush_; }
    void setHiddenByPushedScreen(bool v) { hiddenByPush_ = v; }
    bool isShown() const { return !isHidden() && !hiddenByPush_; }

    void setController(const std::weak_ptr<TabBarController>& c) { controller_ = c; }
    void describeState(std::vector<std::string>& parts) const override;

private:
    std::optional<Color> barTintColor_, selectedTint_;
    std::shared_ptr<Image> backgroundImage_, selectionIndicatorImage_;
    BarTranslucency translucency_;
    bool hiddenByPush_ = false;
    std::weak_ptr<TabBarController> controller_;
};

}  // namespace norvi

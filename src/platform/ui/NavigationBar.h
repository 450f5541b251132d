#pragma once

#include <memory>
#include <optional>

#include "platform/ui/BarTranslucency.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

namespace norvi {

class Image;
class NavigationController;
class NavigationItem;

// The bar at the top of a navigation stack. Its look falls back to the class-wide appearance for what it
// does not set itself, so appearance settings reach every bar, made before or after them.
class NavigationBar : public View {
public:
    enum class BarStyle { Default, Black };

    NavigationBar() : View(Rect(0, 20, 320, 44)) {}
    std::string className() const override { return "NavigationBar"; }

    std::optional<Color> barTintColor() const;
    void setBarTintColor(const std::optional<Color>& c) { barTintColor_ = c; }
    std::optional<Color> barTintColorOwn() const { return barTintColor_; }
    // The colour of bar button items (falls back to the appearance, then the view's tint).
    Color barItemTintColor() const;
    void setBarItemTintColor(const std::optional<Color>& c) { itemTint_ = c; }
    TextAttributes titleTextAttributes() const;
    void setTitleTextAttributes(const TextAttributes& a) { titleAttributes_ = a; }
    std::shared_ptr<Image> backgroundImage() const;
    void setBackgroundImage(std::shared_ptr<Image> image) { backgroundImage_ = std::move(image); }
    std::shared_ptr<Image> shadowImage() const;
    void setShadowImage(std::shared_ptr<Image> image) { shadowImage_ = std::move(image); }
    // Whether what lies under the bar shows through it, so that a screen's view may extend under it.
    // Until set: translucent, unless the bar's background image (its own or the appearance's) is opaque.
    bool isTranslucent() const { return translucency_.isTranslucent(backgroundImage()); }
    void setTranslucent(bool t) { translucency_.set(t); }
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle s) { barStyle_ = s; }

    struct Appearance {
        std::optional<Color> barTintColor;
        std::optional<Color> tintColor;
        TextAttributes titleTextAttributes;
        std::shared_ptr<Image> backgroundImage;
        std::shared_ptr<Image> shadowImage;
    };
    static Appearance& appearance();
    static void resetAppearanceForTesting() { appearance() = Appearance(); }

    // The stack this bar belongs to; its top screen's item is the bar's top item.
    void setNavigationController(const std::weak_ptr<NavigationController>& nav) { nav_ = nav; }
    NavigationItem* topItem() const;
    NavigationItem* backItem() const;
    // Whether the system back button shows: a screen below the top, and the top item sets no left item
    // and does not hide the back button. Its title: the back item's back button title, else its title,
    // else "Back".
    bool showsBackButton() const;
    std::string backButtonTitle() const;

    void describeState(std::vector<std::string>& parts) const override;
    // Places the top item's custom views (left from the leading edge, right from the trailing edge) and
    // its title view (centred) in the bar, each in a slot of its size (the view keeps its own frame inside
    // it), so they draw, hit-test and take taps like any view; views of items no longer shown are taken off.
    void layoutSubviews() override;

private:
    std::optional<Color> barTintColor_;
    std::optional<Color> itemTint_;
    std::optional<TextAttributes> titleAttributes_;
    std::shared_ptr<Image> backgroundImage_;
    std::shared_ptr<Image> shadowImage_;
    BarTranslucency translucency_;
    BarStyle barStyle_ = BarStyle::Default;
    std::weak_ptr<NavigationController> nav_;
    struct ItemSlot {
        std::weak_ptr<View> view;
        std::shared_ptr<View> holder;
    };
    std::vector<ItemSlot> slots_;
};

}  // namespace norvi

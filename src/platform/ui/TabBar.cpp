/*
 * Resolves each bar style from the bar's own setting, falling back to one process-wide appearance.
 * It describes the bar by reading its tabs from the owning controller.
 */
#include "platform/ui/TabBar.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"

namespace norvi {

TabBar::Appearance& TabBar::appearance() {
    // A single function-local instance is shared by every bar and built on first use.
    static Appearance a;
    return a;
}

// An unset own value (an empty optional or a null image) falls back to the appearance's value.
std::optional<Color> TabBar::barTintColor() const { return barTintColor_ ? barTintColor_ : appearance().barTintColor; }

std::optional<Color> TabBar::selectedItemTintColor() const {
    return selectedTint_ ? selectedTint_ : appearance().selectedItemTintColor;
}

std::shared_ptr<Image> TabBar::backgroundImage() const {
    return backgroundImage_ ? backgroundImage_ : appearance().backgroundImage;
}

std::shared_ptr<Image> TabBar::selectionIndicatorImage() const {
    return selectionIndicatorImage_ ? selectionIndicatorImage_ : appearance().selectionIndicatorImage;
}

void TabBar::describeState(std::vector<std::string>& parts) const {
    // The controller is held weakly; once it is gone, no items are listed.
    if (auto c = controller_.lock()) {
        std::string items = "[";
        auto& tabs = c->viewControllers();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            auto& item = tabs[i]->tabBarItem();
            if (i) items += ", ";
            items += quotedText(item.title().value_or(""));
            if (item.badgeValue()) items += "(" + *item.badgeValue() + ")";
            // Each item prints as its quoted title (empty when unset), then its badge in
            // parentheses, then a star if it is the selected tab.
            if (static_cast<int>(i) == c->selectedIndex()) items += "*";
        }
        parts.push_back("items=" + items + "]");
    }
    if (hiddenByPush_) parts.push_back("hidden-by-push");
    View::describeState(parts);
}

}  // namespace norvi

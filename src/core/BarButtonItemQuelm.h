#pragma once

#include <functional>
#include <memory>
#include <string>

namespace norvi {

class BarButtonItem;

// Navigation-bar buttons made from an icon or a title.
class BarButtonItemQuelm {
public:
    using Action = std::function<void()>;

    // A plain custom button the size of the icon, the icon as background and the highlighted icon while
    // pressed (an empty or unknown highlighted name leaves the pressed look alone); touch-up-inside runs
    // the action. A target that owns the item should capture itself weakly.
    static std::shared_ptr<BarButtonItem> itemWithIcon(const std::string& icon, const std::string& highlighted,
                                                       Action action);
    // A plain custom button of (0, 0, 50, 30) with the title in white; the icon names are not used.
    static std::shared_ptr<BarButtonItem> itemWithTitle(const std::string& title, const std::string& btnIcon,
                                                        const std::string& highlighted, Action action);
};

}  // namespace norvi

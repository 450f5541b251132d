#include "platform/ui/NavigationBar.h"

#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace norvi {

NavigationBar::Appearance& NavigationBar::appearance() {
    static Appearance a;
    return a;
}

std::optional<Color> NavigationBar::barTintColor() const {
    return barTintColor_ ? barTintColor_ : appearance().barTintColor;
}

Color NavigationBar::barItemTintColor() const {
    if (itemTint_) return *itemTint_;
    if (appearance().tintColor) return *appearance().tintColor;
    return tintColor();
}

TextAttributes NavigationBar::titleTextAttributes() const {
    return titleAttributes_ ? *titleAttributes_ : appearance().titleTextAttributes;
}

std::shared_ptr<Image> NavigationBar::backgroundImage() const {
    return backgroundImage_ ? backgroundImage_ : appearance().backgroundImage;
}

std::shared_ptr<Image> NavigationBar::shadowImage() const {
    return shadowImage_ ? shadowImage_ : appearance().shadowImage;
}

NavigationItem* NavigationBar::topItem() const {
    auto nav = nav_.lock();
    if (!nav) return nullptr;
    auto top = nav->topViewController();
    return top ? &top->navigationItem() : nullptr;
}

NavigationItem* NavigationBar::backItem() const {
    auto nav = nav_.lock();
    if (!nav || nav->viewControllers().size() < 2) return nullptr;
    auto& vcs = nav->viewControllers();
    return &vcs[vcs.size() - 2]->navigationItem();
}

bool NavigationBar::showsBackButton() const {
    auto* top = topItem();
    return top && backItem() && !top->leftBarButtonItem() && !top->hidesBackButton();
}

std::string NavigationBar::backButtonTitle() const {
    auto* back = backItem();
    if (!back) return "";
    if (back->backBarButtonItem() && back->backBarButtonItem()->title()) return *back->backBarButtonItem()->title();
    if (back->title()) return *back->title();
    return "Back";
}

void NavigationBar::describeState(std::vector<std::string>& parts) const {
    if (auto* top = topItem()) {
        if (top->titleView()) parts.push_back("titleView=" + top->titleView()->className());
        else if (top->title()) parts.push_back("title=" + quotedText(*top->title()));
        if (showsBackButton()) parts.push_back("back=" + quotedText(backButtonTitle()));
        for (auto& item : top->leftBarButtonItems()) parts.push_back("left=" + item->describeContent());
        for (auto& item : top->rightBarButtonItems()) parts.push_back("right=" + item->describeContent());
    }
    View::describeState(parts);
}

}  // namespace norvi

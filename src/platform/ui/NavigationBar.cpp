#include "platform/ui/NavigationBar.h"

#include <algorithm>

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

void NavigationBar::layoutSubviews() {
    constexpr double kEdge = 8;
    constexpr double kGap = 6;
    std::vector<std::shared_ptr<View>> now;
    auto* top = topItem();
    double w = frame().width(), h = frame().height();
    auto centreY = [h](const std::shared_ptr<View>& v) { return (h - v->frame().height()) / 2; };
    if (top) {
        double x = kEdge;
        for (auto& item : top->leftBarButtonItems()) {
            auto v = item->customView();
            if (!v) continue;
            v->setFrame(Rect(x, centreY(v), v->frame().width(), v->frame().height()));
            x += v->frame().width() + kGap;
            now.push_back(v);
        }
        x = w - kEdge;
        for (auto& item : top->rightBarButtonItems()) {
            auto v = item->customView();
            if (!v) continue;
            x -= v->frame().width();
            v->setFrame(Rect(x, centreY(v), v->frame().width(), v->frame().height()));
            x -= kGap;
            now.push_back(v);
        }
        if (auto title = top->titleView()) {
            title->setFrame(Rect((w - title->frame().width()) / 2, centreY(title), title->frame().width(),
                                 title->frame().height()));
            now.push_back(title);
        }
    }
    for (auto& weak : placed_) {
        auto old = weak.lock();
        if (old && old->superviewPointer() == this && std::find(now.begin(), now.end(), old) == now.end())
            old->removeFromSuperview();
    }
    placed_.clear();
    for (auto& v : now) {
        if (v->superviewPointer() != this) addSubview(v);
        placed_.push_back(v);
    }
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

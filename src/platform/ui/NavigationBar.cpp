/*
 * Resolves each look property from the bar's own setting, falling back to one function-local
 * static Appearance that every bar reads. The top and back items are read from the owning
 * navigation controller's stack through a weak link, so a detached bar or a destroyed stack yields
 * none. layoutSubviews wraps each custom view of the top item in a holder view placed in the bar.
 * It reuses a previous holder when the same view is still wanted and still inside it, and removes
 * the rest. describeState lists title, back button and items before the base view's state.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace norvi {

// Created on first use and shared by all bars, so a change made here reaches bars made before it.
NavigationBar::Appearance& NavigationBar::appearance() {
    static Appearance a;
    return a;
}

std::optional<Color> NavigationBar::barTintColor() const {
    // An own colour wins only when set; an own empty value falls back to the appearance.
    return barTintColor_ ? barTintColor_ : appearance().barTintColor;
}

Color NavigationBar::barItemTintColor() const {
    // Three tiers: own item tint, then appearance tint, then the view's inherited tint.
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
    // Null when the bar was never attached, its controller is gone, or the stack is empty.
    if (!nav) return nullptr;
    auto top = nav->topViewController();
    return top ? &top->navigationItem() : nullptr;
}

NavigationItem* NavigationBar::backItem() const {
    auto nav = nav_.lock();
    if (!nav || nav->viewControllers().size() < 2) return nullptr;
    auto& vcs = nav->viewControllers();
    // The screen just below the top: for stack [A, B, C] this is B's item.
    return &vcs[vcs.size() - 2]->navigationItem();
}

bool NavigationBar::showsBackButton() const {
    auto* top = topItem();
    // A left item on the top item takes the back button's place.
    return top && backItem() && !top->leftBarButtonItem() && !top->hidesBackButton();
}

std::string NavigationBar::backButtonTitle() const {
    auto* back = backItem();
    if (!back) return "";
    // The back item's own back button title comes first, then its title; "Back" is used only when
    // neither is set.
    if (back->backBarButtonItem() && back->backBarButtonItem()->title()) return *back->backBarButtonItem()->title();
    if (back->title()) return *back->title();
    return "Back";
}

void NavigationBar::layoutSubviews() {
    constexpr double kEdge = 8;
    constexpr double kGap = 6;
    auto* top = topItem();
    double w = frame().width(), h = frame().height();
    // Each custom view sits in a slot of its size that the bar places; the view keeps the frame its screen
    // gave it inside the slot.
    std::vector<std::pair<std::shared_ptr<View>, Rect>> wanted;
    // Centres the view vertically at its own size: a 30-high view in a 44-high bar gets y 7.
    auto slot = [&](const std::shared_ptr<View>& v, double x) {
        Size size = v->frame().size;
        wanted.emplace_back(v, Rect(x, (h - size.height) / 2, size.width, size.height));
    };
    if (top) {
        // Left views pack from x 8 with 6-point gaps: widths 40 and 50 land at x 8 and x 54. Items
        // without a custom view take no space.
        double x = kEdge;
        for (auto& item : top->leftBarButtonItems()) {
            if (auto v = item->customView()) {
                slot(v, x);
                x += v->frame().width() + kGap;
            }
        }
        // Right views pack from the trailing edge inward: in a 320-wide bar, widths 40 then 50
        // land at x 272 and x 216.
        x = w - kEdge;
        for (auto& item : top->rightBarButtonItems()) {
            if (auto v = item->customView()) {
                x -= v->frame().width();
                slot(v, x);
                x -= kGap;
            }
        }
        // Centred on the whole bar width, ignoring the side items: a 100-wide title in 320 goes at
        // x 110.
        if (auto title = top->titleView()) slot(title, (w - title->frame().width()) / 2);
    }
    std::vector<ItemSlot> kept;
    for (auto& old : slots_) {
        auto v = old.view.lock();
        // An old slot is kept only if its view still lives, is still inside its holder, and is
        // wanted again.
        bool stays = v && v->superviewPointer() == old.holder.get() &&
                     std::any_of(wanted.begin(), wanted.end(), [&](auto& w2) { return w2.first == v; });
        if (stays) {
            kept.push_back(old);
        } else {
            // The view is taken out only if it is still in the holder, so a view moved elsewhere
            // is left where it is.
            if (v && v->superviewPointer() == old.holder.get()) v->removeFromSuperview();
            old.holder->removeFromSuperview();
        }
    }
    slots_.clear();
    for (auto& [v, place] : wanted) {
        auto it = std::find_if(kept.begin(), kept.end(), [&](const ItemSlot& k) { return k.view.lock() == v; });
        std::shared_ptr<View> holder;
        if (it != kept.end()) {
            holder = it->holder;
        } else {
            holder = std::make_shared<View>(place);
            holder->setDescribedByParent(true);
            holder->addSubview(v);
        }
        // Reused holders also move, so a view whose neighbours changed is repositioned.
        holder->setFrame(place);
        // Added only when not already a child, so a kept holder is not added twice.
        if (holder->superviewPointer() != this) addSubview(holder);
        slots_.push_back({v, holder});
    }
}

void NavigationBar::describeState(std::vector<std::string>& parts) const {
    if (auto* top = topItem()) {
        // A title view takes precedence over a text title.
        if (top->titleView())
            parts.push_back("titleView=" + top->titleView()->className());
        else if (top->title())
            parts.push_back("title=" + quotedText(*top->title()));
        if (showsBackButton()) parts.push_back("back=" + quotedText(backButtonTitle()));
        for (auto& item : top->leftBarButtonItems()) parts.push_back("left=" + item->describeContent());
        for (auto& item : top->rightBarButtonItems()) parts.push_back("right=" + item->describeContent());
    }
    View::describeState(parts);
}

}  // namespace norvi

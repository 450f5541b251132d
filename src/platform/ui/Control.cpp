/*
 * Keeps a control's enabled, selected and highlighted flags, folds them into a state bit mask, and
 * runs registered actions whose event mask matches. A press sends TouchDown; a release sends
 * TouchUpInside or TouchUpOutside depending on where it lands. tap() replays both at the centre,
 * and each flag change requests layout so subclasses can show the new state.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace norvi {

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    setNeedsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    setNeedsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsLayout();
}

std::uint32_t Control::state() const {
    std::uint32_t s = ControlState::Normal;
    if (highlighted_) s |= ControlState::Highlighted;
    if (!enabled_) s |= ControlState::Disabled;
    if (selected_) s |= ControlState::Selected;
    return s;
}

Control::ActionId Control::addTarget(Action action, std::uint32_t events) {
    // Ids only increase, so removing one target can never remove one added later.
    ActionId id = nextId_++;
    targets_.push_back({id, events, std::move(action)});
    return id;
}

void Control::removeTarget(ActionId id) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [id](const Target& t) { return t.id == id; }),
                   targets_.end());
}

std::size_t Control::actionCount(std::uint32_t events) const {
    return static_cast<std::size_t>(std::count_if(targets_.begin(), targets_.end(),
                                                  [events](const Target& t) { return (t.events & events) != 0; }));
}

void Control::sendActions(std::uint32_t events) {
    auto keep = weak_from_this().lock();  // an action may remove this control from its parent
    // Iterates a copy, so actions may add or remove targets during dispatch; a target removed
    // mid-dispatch still runs this once.
    auto targets = targets_;
    for (auto& t : targets)
        if ((t.events & events) && t.action) t.action(*this);
}

void Control::tap() {
    // Disabled or hidden controls ignore a tap entirely.
    if (!enabled_ || isHidden()) return;
    touchesBegan(Point(bounds().midX(), bounds().midY()));
    touchesEnded(Point(bounds().midX(), bounds().midY()));
}

bool Control::touchesBegan(Point) {
    if (!enabled_) return true;
    auto keep = weak_from_this().lock();
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
    return true;
}

bool Control::touchesEnded(Point p) {
    if (!enabled_) return true;
    auto keep = weak_from_this().lock();
    setHighlighted(false);
    // The bounds grow 70 on every side: for bounds 0,0,100,40, a release at x 150 still counts as
    // inside because 150 < 170. Empty bounds always count as inside.
    bool inside = bounds().isEmpty() || bounds().insetBy(-70, -70).contains(p);  // the phone's touch slop
    sendActions(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
    return true;
}

void Control::describeState(std::vector<std::string>& parts) const {
    if (selected_) parts.push_back("selected");
    if (!enabled_) parts.push_back("disabled");
    View::describeState(parts);
}

}  // namespace norvi

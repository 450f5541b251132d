/*
 * Declares an on/off control whose size is fixed at 51 by 31 and which stores its state and two
 * tint colors. describeState reports on or off ahead of the base control's state.
 */
#pragma once

#include "platform/ui/Control.h"

namespace norvi {

// An on/off switch; a person's tap flips it and sends value-changed (setOn from code sends nothing).
class Switch : public Control {
public:
    Switch() : Control(Rect(0, 0, 51, 31)) {}
    // Keeps the given origin but always forces the size to 51 by 31.
    explicit Switch(const Rect& frame) : Control(Rect(frame.origin, Size(51, 31))) {}
    std::string className() const override { return "Switch"; }

    bool isOn() const { return on_; }
    // The animated flag is ignored, and no actions are sent.
    void setOn(bool on, bool animated = false) {
        on_ = on;
        (void)animated;
    }
    const Color& onTintColor() const { return onTint_; }
    void setOnTintColor(const Color& c) { onTint_ = c; }
    const Color& thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(const Color& c) { thumbTint_ = c; }

    bool touchesEnded(Point p) override;
    void describeState(std::vector<std::string>& parts) const override {
        parts.push_back(on_ ? "on" : "off");
        Control::describeState(parts);
    }

private:
    bool on_ = false;
    Color onTint_ = Color(0.298, 0.851, 0.392);
    Color thumbTint_ = Color::white();
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace norvi {

// Control events (a bit mask, as the phone numbers them).
struct ControlEvent {
    static constexpr std::uint32_t TouchDown = 1u << 0;
    static constexpr std::uint32_t TouchDownRepeat = 1u << 1;
    static constexpr std::uint32_t TouchDragInside = 1u << 2;
    static constexpr std::uint32_t TouchDragOutside = 1u << 3;
    static constexpr std::uint32_t TouchDragEnter = 1u << 4;
    static constexpr std::uint32_t TouchDragExit = 1u << 5;
    static constexpr std::uint32_t TouchUpInside = 1u << 6;
    static constexpr std::uint32_t TouchUpOutside = 1u << 7;
    static constexpr std::uint32_t TouchCancel = 1u << 8;
    static constexpr std::uint32_t ValueChanged = 1u << 12;
    static constexpr std::uint32_t EditingDidBegin = 1u << 16;
    static constexpr std::uint32_t EditingChanged = 1u << 17;
    static constexpr std::uint32_t EditingDidEnd = 1u << 18;
    static constexpr std::uint32_t EditingDidEndOnExit = 1u << 19;
    static constexpr std::uint32_t AllTouchEvents = 0x00000FFFu;
    static constexpr std::uint32_t AllEditingEvents = 0x000F0000u;
    static constexpr std::uint32_t AllEvents = 0xFFFFFFFFu;
};

// Control states (a bit mask; Normal is 0).
struct ControlState {
    static constexpr std::uint32_t Normal = 0;
    static constexpr std::uint32_t Highlighted = 1u << 0;
    static constexpr std::uint32_t Disabled = 1u << 1;
    static constexpr std::uint32_t Selected = 1u << 2;
};

// A view that sends actions to its targets on control events. Actions are plain functions of the sender;
// a target that owns the control should capture itself weakly.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;
    using ActionId = std::uint64_t;

    Control() = default;
    explicit Control(const Rect& frame) : View(frame) {}
    std::string className() const override { return "Control"; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // The state bits (ControlState).
    std::uint32_t state() const;

    enum class HorizontalAlignment { Center, Left, Right, Fill };
    enum class VerticalAlignment { Center, Top, Bottom, Fill };
    HorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(HorizontalAlignment a) {
        hAlign_ = a;
        setNeedsLayout();
    }
    VerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(VerticalAlignment a) {
        vAlign_ = a;
        setNeedsLayout();
    }

    ActionId addTarget(Action action, std::uint32_t events);
    void removeTarget(ActionId id);
    void removeAllTargets() { targets_.clear(); }
    // Number of actions registered for any of the events.
    std::size_t actionCount(std::uint32_t events) const;
    // Runs every action registered for any of the events, in the order added.
    void sendActions(std::uint32_t events);

    // A person's tap: touch-down, then touch-up-inside (nothing when disabled or hidden).
    virtual void tap();

    bool touchesBegan(Point p) override;
    bool touchesEnded(Point p) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    struct Target {
        ActionId id;
        std::uint32_t events;
        Action action;
    };
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    HorizontalAlignment hAlign_ = HorizontalAlignment::Center;
    VerticalAlignment vAlign_ = VerticalAlignment::Center;
    std::vector<Target> targets_;
    ActionId nextId_ = 1;
};

}  // namespace norvi

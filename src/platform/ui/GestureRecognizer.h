#pragma once

#include <functional>
#include <memory>

#include "platform/graphics/Point.h"

namespace norvi {

class View;

// A gesture recognizer attached to a view. Only taps are recognised by the headless toolkit (View::tapAt);
// the other kinds are kept so the views that carry them can be found and their actions run by tests.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class Kind { Tap, LongPress, Swipe, Pan, Pinch };
    // The way a swipe goes (a swipe to the left moves the finger from right to left).
    enum class SwipeDirection { Right, Left, Up, Down };
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Kind kind = Kind::Tap, Action action = {}) : kind_(kind), action_(std::move(action)) {}
    virtual ~GestureRecognizer() = default;

    Kind kind() const { return kind_; }
    void setAction(Action action) { action_ = std::move(action); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int taps) { taps_ = taps; }
    SwipeDirection direction() const { return direction_; }
    void setDirection(SwipeDirection direction) { direction_ = direction; }
    bool cancelsTouchesInView() const { return cancelsTouches_; }
    void setCancelsTouchesInView(bool v) { cancelsTouches_ = v; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    // Where the gesture happened, in its view's coordinates.
    Point location() const { return location_; }

    // Recognises the gesture at p (view coordinates) and runs the action.
    void fire(Point p = {});
    // A pan's movement since it began or since its handler last reset it (setTranslation), in points.
    Point translation() const { return translation_; }
    void setTranslation(Point t) { translation_ = t; }

private:
    friend class View;
    Kind kind_;
    Action action_;
    bool enabled_ = true;
    int taps_ = 1;
    SwipeDirection direction_ = SwipeDirection::Right;
    bool cancelsTouches_ = true;
    std::weak_ptr<View> view_;
    Point location_;
    Point translation_;
};

}  // namespace norvi

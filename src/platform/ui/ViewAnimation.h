#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

namespace norvi {

class View;

// Animations of the headless toolkit: the end state is applied at once; what changed (start and end
// values), the duration and the delay are recorded; the completion runs after delay + duration on the run
// loop's clock, and only while at least one animated view is still alive (an animation that changed no
// view always completes). An animation without a completion leaves nothing on the run loop.
class ViewAnimation {
public:
    using Value = std::variant<double, Rect, Point, Color, bool>;
    struct Change {
        std::weak_ptr<View> view;
        std::string property;  // "frame", "bounds", "center", "alpha", "backgroundColor", "hidden"
        Value from;
        Value to;
    };
    struct Record {
        double duration = 0;
        double delay = 0;
        std::vector<Change> changes;
        double endsAt = 0;  // run loop time when the animation is over
        bool isFinished() const;
        // The change of one property of one view, if this animation made it.
        const Change* find(const View& view, const std::string& property) const;
    };

    // Runs changes inside an animation block and schedules completion(finished = true).
    static void animate(double duration, double delay, const std::function<void()>& changes,
                        std::function<void(bool)> completion = {});
    static bool isRecording();
    // Called by view setters while a block runs.
    static void recordChange(View& view, const std::string& property, const Value& from, const Value& to);

    // The latest animations (the most recent last; at most 256 are kept).
    static const std::deque<std::shared_ptr<Record>>& log();
    // The latest animation that changed the property of the view, or nothing.
    static std::shared_ptr<Record> lastFor(const View& view, const std::string& property);
    static void resetForTesting();
};

}  // namespace norvi

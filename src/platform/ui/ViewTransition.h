#pragma once

#include <deque>
#include <memory>

namespace norvi {

class View;

// Whole-view transitions of the headless toolkit (a page curled over the view while its content changes): the
// content changes at once; the kind, the duration and the view are recorded so a screen's transitions can be
// seen by tests and the console. Nothing is left on the run loop.
class ViewTransition {
public:
    enum class Kind { CurlUp, CurlDown };
    struct Record {
        std::weak_ptr<View> view;
        Kind kind = Kind::CurlUp;
        double duration = 0;
        double startedAt = 0;  // run loop time
    };

    static void transition(const std::shared_ptr<View>& view, Kind kind, double duration);
    // The latest transitions (the most recent last; at most 256 are kept).
    static const std::deque<Record>& log();
    static void resetForTesting();
};

}  // namespace norvi

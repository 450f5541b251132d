/*
 * Keeps one process-wide log of whole-view transitions. transition() appends a record stamped with
 * the main run loop's time and trims the log to 256 entries; log() exposes it and
 * resetForTesting() empties it.
 */
#include "platform/ui/ViewTransition.h"

#include "platform/foundation/RunLoop.h"

namespace norvi {
namespace {

std::deque<ViewTransition::Record>& transitionLog() {
    static std::deque<ViewTransition::Record> log;
    return log;
}

}  // namespace

void ViewTransition::transition(const std::shared_ptr<View>& view, Kind kind, double duration) {
    if (!view) return;
    auto& log = transitionLog();
    // A negative duration is stored as 0. The record holds the view weakly, so logging never keeps
    // a view alive.
    log.push_back({view, kind, duration < 0 ? 0 : duration, RunLoop::main().now()});
    while (log.size() > 256) log.pop_front();
}

const std::deque<ViewTransition::Record>& ViewTransition::log() { return transitionLog(); }

void ViewTransition::resetForTesting() { transitionLog().clear(); }

}  // namespace norvi

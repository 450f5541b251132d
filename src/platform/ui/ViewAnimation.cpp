/*
 * Records animation blocks for a headless toolkit. animate pushes a fresh Record onto a stack of
 * open blocks and runs the changes closure, during which view setters call recordChange to append
 * to the innermost open record. It then pops that record and appends it to a bounded log. Both
 * stores are function-local statics, so they are shared process-wide and created on first use.
 * lastFor and Record::find search newest first, so a later change of the same view and property
 * wins. Completions go to the main run loop and are not tied to the record.
 */
#include "platform/ui/ViewAnimation.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace norvi {
namespace {

std::deque<std::shared_ptr<ViewAnimation::Record>>& logStore() {
    static std::deque<std::shared_ptr<ViewAnimation::Record>> log;
    return log;
}

std::vector<std::shared_ptr<ViewAnimation::Record>>& openBlocks() {
    static std::vector<std::shared_ptr<ViewAnimation::Record>> open;
    return open;
}

}  // namespace

bool ViewAnimation::Record::isFinished() const { return RunLoop::main().now() >= endsAt; }

const ViewAnimation::Change* ViewAnimation::Record::find(const View& view, const std::string& property) const {
    // Walks backwards so that, when a block set the same property twice, the last change is
    // returned; an expired view locks to null and never matches.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        auto v = it->view.lock();
        if (v.get() == &view && it->property == property) return &*it;
    }
    return nullptr;
}

void ViewAnimation::animate(double duration, double delay, const std::function<void()>& changes,
                            std::function<void(bool)> completion) {
    auto record = std::make_shared<Record>();
    // Negative values clamp to zero, so endsAt and the scheduled delay never fall before now.
    record->duration = duration < 0 ? 0 : duration;
    record->delay = delay < 0 ? 0 : delay;
    // A nested animate pushes its own record and recordChange writes only to the back one, so an
    // inner block's changes are not added to the outer block's record.
    openBlocks().push_back(record);
    if (changes) changes();
    openBlocks().pop_back();
    auto& log = logStore();
    log.push_back(record);
    while (log.size() > 256) log.pop_front();

    // Taken after the block has run: with now 10, duration 0.3 and delay 0.2, endsAt is 10.5.
    record->endsAt = RunLoop::main().now() + record->duration + record->delay;
    if (!completion) return;
    // Only weak references are captured, so the pending completion keeps no view alive; with no
    // changes the vector is empty and the completion runs.
    std::vector<std::weak_ptr<View>> views;
    for (auto& c : record->changes) views.push_back(c.view);
    RunLoop::main().schedule(record->duration + record->delay,
                             [views = std::move(views), completion = std::move(completion)]() {
                                 bool anyAlive = views.empty();
                                 for (auto& v : views) anyAlive = anyAlive || !v.expired();
                                 if (anyAlive) completion(true);
                             });
}

bool ViewAnimation::isRecording() { return !openBlocks().empty(); }

void ViewAnimation::recordChange(View& view, const std::string& property, const Value& from, const Value& to) {
    if (openBlocks().empty()) return;
    openBlocks().back()->changes.push_back({view.weak_from_this(), property, from, to});
}

const std::deque<std::shared_ptr<ViewAnimation::Record>>& ViewAnimation::log() { return logStore(); }

std::shared_ptr<ViewAnimation::Record> ViewAnimation::lastFor(const View& view, const std::string& property) {
    auto& log = logStore();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if ((*it)->find(view, property)) return *it;
    return nullptr;
}

void ViewAnimation::resetForTesting() {
    logStore().clear();
    openBlocks().clear();
}

}  // namespace norvi

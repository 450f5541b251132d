/*
 * Keeps weak references to location observers and posts every notice to the main run loop. At
 * delivery, each notice checks again that the observer is still registered and, for updates, that
 * updating of that kind is still on. setUpdating reports only the change from nothing on to
 * something on, and back. resetForTesting expires the generation token, so notices already queued
 * are dropped.
 */
#include "platform/services/LocationService.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace norvi {

LocationService& LocationService::shared() {
    static LocationService service;
    return service;
}

void LocationService::addObserver(std::weak_ptr<LocationObserver> observer) {
    // An expired observer is ignored, and one already registered is not added twice.
    auto o = observer.lock();
    if (!o) return;
    for (auto& existing : observers_) {
        if (existing.lock() == o) return;
    }
    observers_.push_back(std::move(observer));
}

void LocationService::removeObserver(const LocationObserver* observer) {
    // Also prunes entries whose observers no longer exist.
    std::erase_if(observers_, [&](const std::weak_ptr<LocationObserver>& w) {
        auto o = w.lock();
        return !o || o.get() == observer;
    });
}

std::size_t LocationService::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const auto& w) { return !w.expired(); }));
}

std::vector<std::shared_ptr<LocationObserver>> LocationService::liveObservers() {
    std::vector<std::shared_ptr<LocationObserver>> live;
    for (auto& w : observers_) {
        if (auto o = w.lock()) live.push_back(std::move(o));
    }
    return live;
}

void LocationService::tellObservers(std::function<void(LocationObserver&)> fn) {
    // Only a weak copy travels with the task. After resetForTesting replaces generation_, the old
    // token expires and the task returns without telling anyone.
    std::weak_ptr<int> generation = generation_;
    RunLoop::main().post([this, generation, fn = std::move(fn)] {
        if (generation.expired()) return;
        for (auto& o : liveObservers()) {
            // An observer may have been removed by an earlier one in this round.
            if (std::none_of(observers_.begin(), observers_.end(), [&](auto& w) { return w.lock() == o; })) continue;
            fn(*o);
        }
    });
}

void LocationService::setUpdating(bool location, bool heading) {
    // Example: turning location on and then heading on gives a single willStartLocatingUser.
    // Stopping only location leaves heading on and says nothing.
    const bool wasOn = updatingLocation_ || updatingHeading_;
    updatingLocation_ = location;
    updatingHeading_ = heading;
    const bool isOn = location || heading;
    if (!wasOn && isOn) tellObservers([](LocationObserver& o) { o.willStartLocatingUser(); });
    if (wasOn && !isOn) tellObservers([](LocationObserver& o) { o.didStopLocatingUser(); });
}

void LocationService::simulateLocation(double latitude, double longitude) {
    const Coordinate c{latitude, longitude};
    // The position is kept even while location updating is off.
    last_ = c;
    if (!updatingLocation_) return;
    tellObservers([this, c](LocationObserver& o) {
        // Checked again at delivery, so a stop before the loop runs suppresses the queued update.
        if (updatingLocation_) o.didUpdateUserLocation(c);
    });
}

void LocationService::simulateHeading(double headingDegrees) {
    if (!updatingHeading_) return;
    const Coordinate c = last_.value_or(Coordinate{});
    tellObservers([this, c, headingDegrees](LocationObserver& o) {
        if (updatingHeading_) o.didUpdateUserHeading(c, headingDegrees);
    });
}

void LocationService::simulateFailure(int errorCode) {
    if (!updatingLocation_ && !updatingHeading_) return;
    // Unlike the updates, a failure is not checked again when it is delivered.
    tellObservers([errorCode](LocationObserver& o) { o.didFailToLocateUser(errorCode); });
}

void LocationService::resetForTesting() {
    observers_.clear();
    updatingLocation_ = updatingHeading_ = false;
    last_.reset();
    generation_ = std::make_shared<int>(0);
}

}  // namespace norvi

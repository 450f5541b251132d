#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Coordinate.h"

namespace norvi {

// Position and heading updates; both carry the phone's current coordinate.
class LocationObserver {
public:
    virtual ~LocationObserver() = default;
    virtual void didUpdateUserLocation(const Coordinate&) {}
    virtual void didUpdateUserHeading(const Coordinate&, double /*headingDegrees*/) {}
    // The service began updating (nothing was on before) or ended it (nothing is on now).
    virtual void willStartLocatingUser() {}
    virtual void didStopLocatingUser() {}
    // The phone could not tell where it is (simulateFailure).
    virtual void didFailToLocateUser(int /*errorCode*/) {}
};

// The phone's location service. Tests and the console move the phone (simulateLocation, simulateHeading);
// observers hear of it, posted on the main run loop, only while updating of that kind is on. The phone's
// position (lastLocation) follows every simulated move, updating or not. Observers also hear, posted the
// same way, when updating begins (from nothing on) and ends (to nothing on), and of a failure to locate
// (simulateFailure, heard only while updating).
class LocationService {
public:
    static LocationService& shared();

    void addObserver(std::weak_ptr<LocationObserver> observer);
    void removeObserver(const LocationObserver* observer);
    std::size_t observerCount() const;

    void startUpdatingLocation() { setUpdating(true, updatingHeading_); }
    void stopUpdatingLocation() { setUpdating(false, updatingHeading_); }
    void startUpdatingHeading() { setUpdating(updatingLocation_, true); }
    void stopUpdatingHeading() { setUpdating(updatingLocation_, false); }
    // Both kinds at once (the map service's start and stop of its locating).
    void start() { setUpdating(true, true); }
    void stop() { setUpdating(false, false); }
    bool isUpdatingLocation() const { return updatingLocation_; }
    bool isUpdatingHeading() const { return updatingHeading_; }
    std::optional<Coordinate> lastLocation() const { return last_; }

    void simulateLocation(double latitude, double longitude);
    // A heading change at the last position ((0, 0) when the phone has none yet).
    void simulateHeading(double headingDegrees);
    // The phone cannot locate itself (no signal, permission refused): the error code reaches the observers.
    void simulateFailure(int errorCode);

    void resetForTesting();

private:
    LocationService() = default;
    std::vector<std::shared_ptr<LocationObserver>> liveObservers();
    void setUpdating(bool location, bool heading);
    // Posts fn for each observer still listening when the loop runs it.
    void tellObservers(std::function<void(LocationObserver&)> fn);

    std::vector<std::weak_ptr<LocationObserver>> observers_;
    bool updatingLocation_ = false;
    bool updatingHeading_ = false;
    std::optional<Coordinate> last_;
    // Dropped by resetForTesting so that updates still queued are not delivered.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace norvi

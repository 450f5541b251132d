#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"

namespace norvi {

// Told when the locator has a usable place (geocoder error 0, an address text) and has stored it, and, for
// screens that follow the phone (the maps), of each position and heading once the application state holds
// it, and of the locating starting, stopping and failing.
class PlaceLocatorDelegate {
public:
    virtual ~PlaceLocatorDelegate() = default;
    virtual void placeLocated(const AddressComponent& /*place*/) {}
    virtual void positionChanged(const Coordinate& /*position*/) {}
    virtual void headingChanged(const Coordinate& /*position*/, double /*headingDegrees*/) {}
    // start() began locating; stopLocation() (or leave()) ended it.
    virtual void locatingStarted() {}
    virtual void locatingStopped() {}
    virtual void locatingFailed(int /*errorCode*/) {}
};

// Where the phone is, for the screens that show it: while started it listens to the phone's position and
// heading, keeps them in the application state, reverse-geocodes them and keeps the place (district,
// street name and number) in the application state's `locateName`.
//
// The location service is the phone's one service, shared with the home page, which keeps it running: a
// locator turns on only the kinds of updates that were off when it started, and turns off only those.
// Only the last scheduled stop is in force: a new start or a newly scheduled stop cancels a stop still
// pending, so an earlier stop never cuts a later locating short.
class PlaceLocator : public LocationObserver, public std::enable_shared_from_this<PlaceLocator> {
public:
    // What becomes of geocoding answers still on their way when the locator stops.
    enum class AtStop { KeepAnswers, DropAnswers };

    explicit PlaceLocator(std::weak_ptr<PlaceLocatorDelegate> delegate = {}, AtStop atStop = AtStop::KeepAnswers);
    ~PlaceLocator() override;
    PlaceLocator(const PlaceLocator&) = delete;
    PlaceLocator& operator=(const PlaceLocator&) = delete;

    // Listens and turns on the kinds of updates that are off; cancels a pending stop.
    void start();
    // Stops in `seconds`, in place of a stop still pending.
    void scheduleStop(double seconds);
    // start(), then a stop in `seconds`.
    void startFor(double seconds);
    // Stops listening and turns off what start() turned on (answers as AtStop says).
    void stopLocation();
    // Stops and drops the geocoding answers not yet delivered (the screen goes).
    void leave();

    bool isLocating() const { return locating_; }
    bool isStopPending() const { return stopCall_.isPending(); }
    // Whether answers are taken at all (a search list keeps its header); they are by default.
    void setTakesPlaces(bool takes) { takesPlaces_ = takes; }

    void didUpdateUserLocation(const Coordinate& c) override;
    void didUpdateUserHeading(const Coordinate& c, double headingDegrees) override;
    void didFailToLocateUser(int errorCode) override;
    void onGetReverseGeoCodeResult(const ReverseGeocodeResult& result);

    // The list header's place line: "当前：%@" of `locateName` when there is one, else kLocatingText.
    static std::string headerText(const std::optional<std::string>& locateName);
    static constexpr const char* kLocatingText = "正在定位...";

private:
    void locationChanged(const Coordinate& c);
    void dropAnswers();

    std::weak_ptr<PlaceLocatorDelegate> delegate_;
    AtStop atStop_;
    bool takesPlaces_ = true;
    bool locating_ = false;
    bool turnedOnLocation_ = false;
    bool turnedOnHeading_ = false;
    DelayedCall stopCall_;
    std::vector<ReverseGeocoder::RequestId> pending_;
};

}  // namespace norvi

/*
 * Drives the shared location service for one screen. start records which update kinds were off and
 * turns them on. Each position or heading is stored in the application state and sent to the
 * reverse geocoder, and each answer updates locateName and tells the delegate. Request ids of
 * unanswered geocodes stay in pending_ so that stopping or destruction can cancel them, and
 * stopCall_ holds the single scheduled stop.
 */
#include "core/PlaceLocator.h"

#include "core/GlobalVariables.h"

namespace norvi {

PlaceLocator::PlaceLocator(std::weak_ptr<PlaceLocatorDelegate> delegate, AtStop atStop)
    : delegate_(std::move(delegate)), atStop_(atStop) {}

PlaceLocator::~PlaceLocator() {
    dropAnswers();
    // A locator that goes while locating leaves the service as it found it.
    if (locating_) {
        auto& service = LocationService::shared();
        service.removeObserver(this);
        if (turnedOnLocation_) service.stopUpdatingLocation();
        if (turnedOnHeading_) service.stopUpdatingHeading();
    }
}

void PlaceLocator::start() {
    stopCall_.cancel();
    auto& service = LocationService::shared();
    const bool began = !locating_;
    // Only the first start records the flags; a second start while locating would otherwise see
    // its own updates as already on and never turn them off.
    if (began) {
        turnedOnLocation_ = !service.isUpdatingLocation();
        turnedOnHeading_ = !service.isUpdatingHeading();
        locating_ = true;
    }
    service.addObserver(weak_from_this());
    service.start();
    // locatingStarted is sent only when locating actually began, not on a repeated start.
    if (auto d = delegate_.lock(); d && began) d->locatingStarted();
}

void PlaceLocator::scheduleStop(double seconds) {
    std::weak_ptr<PlaceLocator> weak = weak_from_this();
    stopCall_.start(seconds, [weak] {
        if (auto self = weak.lock()) self->stopLocation();
    });
}

void PlaceLocator::startFor(double seconds) {
    start();
    scheduleStop(seconds);
}

void PlaceLocator::stopLocation() {
    stopCall_.cancel();
    auto& service = LocationService::shared();
    service.removeObserver(this);
    if (atStop_ == AtStop::DropAnswers) dropAnswers();
    // The observer is removed and answers are dropped even when not locating, but turning updates
    // off and locatingStopped happen once per locating.
    if (!locating_) return;
    locating_ = false;
    if (turnedOnLocation_) service.stopUpdatingLocation();
    if (turnedOnHeading_) service.stopUpdatingHeading();
    if (auto d = delegate_.lock()) d->locatingStopped();
}

void PlaceLocator::leave() {
    stopLocation();
    dropAnswers();
}

void PlaceLocator::dropAnswers() {
    for (auto id : pending_) ReverseGeocoder::shared().cancel(id);
    pending_.clear();
}

void PlaceLocator::didUpdateUserLocation(const Coordinate& c) {
    locationChanged(c);
    if (auto d = delegate_.lock()) d->positionChanged(c);
}

void PlaceLocator::didUpdateUserHeading(const Coordinate& c, double headingDegrees) {
    locationChanged(c);
    if (auto d = delegate_.lock()) d->headingChanged(c, headingDegrees);
}

void PlaceLocator::didFailToLocateUser(int errorCode) {
    if (auto d = delegate_.lock()) d->locatingFailed(errorCode);
}

void PlaceLocator::locationChanged(const Coordinate& c) {
    auto& app = GlobalVariables::sharedInstance();
    app.setLatitude(static_cast<float>(c.latitude));
    app.setLongitude(static_cast<float>(c.longitude));
    // The values are read back from the stored floats, so the geocoder gets the same rounded
    // values that the application state holds.
    double lat = app.latitude();
    double lng = app.longitude();
    // Half a position is no position: the geocoder is asked for (0, 0).
    if (lat == 0 || lng == 0) lat = lng = 0;
    std::weak_ptr<PlaceLocator> weak = weak_from_this();
    // The id is shared so the callback can read it, since it is known only once reverseGeocode
    // returns, and then erase it from pending_.
    auto id = std::make_shared<ReverseGeocoder::RequestId>(0);
    *id = ReverseGeocoder::shared().reverseGeocode(lat, lng, [weak, id](const ReverseGeocodeResult& result) {
        auto self = weak.lock();
        if (!self) return;
        std::erase(self->pending_, *id);
        self->onGetReverseGeoCodeResult(result);
    });
    pending_.push_back(*id);
}

void PlaceLocator::onGetReverseGeoCodeResult(const ReverseGeocodeResult& result) {
    if (!takesPlaces_ || result.errorCode != 0 || result.address.empty()) return;
    const auto& detail = result.addressDetail;
    // The name joins district, street name and street number with no separator; for example, "A",
    // "B" and "12" give "AB12".
    GlobalVariables::sharedInstance().setLocateName(detail.district + detail.streetName + detail.streetNumber);
    if (auto d = delegate_.lock()) d->placeLocated(detail);
}

std::string PlaceLocator::headerText(const std::optional<std::string>& locateName) {
    // An empty name counts as none, so the header shows the locating text.
    if (!locateName || locateName->empty()) return kLocatingText;
    return "当前：" + *locateName;
}

}  // namespace norvi

#include "core/CityLocator.h"

#include "core/GlobalVariables.h"
#include "platform/ui/Button.h"

namespace norvi {

namespace {
bool beginsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

CityLocator::CityLocator(std::vector<City> cities, std::weak_ptr<Button> locateButton)
    : cities_(std::move(cities)), locateButton_(std::move(locateButton)) {}

CityLocator::~CityLocator() {
    for (auto id : pending_) ReverseGeocoder::shared().cancel(id);
}

void CityLocator::start() {
    auto& service = LocationService::shared();
    if (!locating_) {
        turnedOnLocation_ = !service.isUpdatingLocation();
        turnedOnHeading_ = !service.isUpdatingHeading();
        locating_ = true;
    }
    service.addObserver(weak_from_this());
    service.start();
    // One stop per visit: a stop left over from an earlier visit must not cut this one short.
    std::weak_ptr<CityLocator> weak = weak_from_this();
    stopCall_.start(kLocateSeconds, [weak] {
        if (auto self = weak.lock()) self->stopLocation();
    });
}

void CityLocator::stopLocation() {
    stopCall_.cancel();
    auto& service = LocationService::shared();
    service.removeObserver(this);
    for (auto id : pending_) ReverseGeocoder::shared().cancel(id);
    pending_.clear();
    if (!locating_) return;
    locating_ = false;
    if (turnedOnLocation_) service.stopUpdatingLocation();
    if (turnedOnHeading_) service.stopUpdatingHeading();
}

void CityLocator::didUpdateUserLocation(const Coordinate& c) { locationChanged(c); }

void CityLocator::didUpdateUserHeading(const Coordinate& c, double) { locationChanged(c); }

void CityLocator::locationChanged(const Coordinate& c) {
    auto& app = GlobalVariables::sharedInstance();
    app.setLatitude(static_cast<float>(c.latitude));
    app.setLongitude(static_cast<float>(c.longitude));
    double lat = app.latitude();
    double lng = app.longitude();
    if (lat == 0 || lng == 0) lat = lng = 0;
    std::weak_ptr<CityLocator> weak = weak_from_this();
    auto id = std::make_shared<ReverseGeocoder::RequestId>(0);
    *id = ReverseGeocoder::shared().reverseGeocode(lat, lng, [weak, id](const ReverseGeocodeResult& result) {
        auto self = weak.lock();
        if (!self) return;
        std::erase(self->pending_, *id);
        self->onGetReverseGeoCodeResult(result);
    });
    pending_.push_back(*id);
}

void CityLocator::onGetReverseGeoCodeResult(const ReverseGeocodeResult& result) {
    if (result.errorCode != 0 || result.address.empty()) return;
    const auto& detail = result.addressDetail;
    GlobalVariables::sharedInstance().setLocateName(detail.district + detail.streetName + detail.streetNumber);
    l_city_name_ = detail.city;
    l_district_name_ = detail.district;
    if (isFinishLocate_) reverseGeoCodeResult();
}

void CityLocator::reverseGeoCodeResult() {
    isFinishLocate_ = false;
    auto city = locatedCity(cities_, l_district_name_, l_city_name_);
    if (!city) return;
    GlobalVariables::sharedInstance().setLocateCityName(city->name());
    if (auto button = locateButton_.lock()) button->setTitle(locateTitle(city->name()), ControlState::Normal);
}

std::optional<City> CityLocator::locatedCity(const std::vector<City>& cities, const std::string& district,
                                             const std::string& city) {
    for (const auto* place : {&district, &city}) {
        for (const auto& c : cities)
            if (beginsWith(*place, c.name().value_or(""))) return c;
    }
    return std::nullopt;
}

std::string CityLocator::locateTitle(const std::optional<std::string>& locatedName) {
    if (!locatedName || locatedName->empty()) return "定位城市：定位中...";
    return "定位城市：" + *locatedName;
}

}  // namespace norvi

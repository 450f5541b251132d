#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/City.h"
#include "platform/foundation/Timer.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"

namespace norvi {

class Button;

// The locating part of the city pickers: while a picker is shown (at most 20 seconds from its
// appearance) it listens to the phone's position and heading, keeps them in the application state,
// reverse-geocodes them, keeps the address in `locateName` and, on the first usable answer, finds which
// configured city the phone is in (`locateCityName`).
//
// The location service is the phone's one service, shared with the home page, which keeps it running:
// a picker turns on only the kinds of updates that were off when it started, and turns off only those.
class CityLocator : public LocationObserver, public std::enable_shared_from_this<CityLocator> {
public:
    static constexpr double kLocateSeconds = 20.0;

    // cities: the configured cities, matched in this order. The button is retitled with the located city.
    CityLocator(std::vector<City> cities, std::weak_ptr<Button> locateButton);
    ~CityLocator() override;

    // The screen is about to appear: listen to both services, start locating, stop 20 s later.
    void start();
    // Stop listening, drop the geocoding requests not yet answered, stop what start() turned on.
    void stopLocation();
    bool isLocating() const { return locating_; }

    void didUpdateUserLocation(const Coordinate& c) override;
    void didUpdateUserHeading(const Coordinate& c, double headingDegrees) override;
    void onGetReverseGeoCodeResult(const ReverseGeocodeResult& result);
    // The located-city matching; runs once.
    void reverseGeoCodeResult();

    bool isFinishLocate() const { return isFinishLocate_; }
    const std::string& l_city_name() const { return l_city_name_; }
    const std::string& l_district_name() const { return l_district_name_; }

    // The first city whose non-empty name begins the district, else the first whose name begins the city.
    static std::optional<City> locatedCity(const std::vector<City>& cities, const std::string& district,
                                           const std::string& city);

    // The located-city button's title: "定位城市：定位中..." while nothing is located, else with the name.
    static std::string locateTitle(const std::optional<std::string>& locatedName);

private:
    void locationChanged(const Coordinate& c);

    std::vector<City> cities_;
    std::weak_ptr<Button> locateButton_;
    bool isFinishLocate_ = true;
    std::string l_city_name_;
    std::string l_district_name_;
    bool locating_ = false;
    bool turnedOnLocation_ = false;
    bool turnedOnHeading_ = false;
    DelayedCall stopCall_;
    std::vector<ReverseGeocoder::RequestId> pending_;
};

}  // namespace norvi

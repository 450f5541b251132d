#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/City.h"
#include "core/PlaceLocator.h"

namespace norvi {

class Button;

// The locating part of the city pickers: while a picker is shown (at most 20 seconds from its
// appearance) a PlaceLocator keeps the phone's position and place (`locateName`) in the application
// state; on the first usable answer this finds which configured city the phone is in (`locateCityName`).
// Leaving drops the answers still on their way.
class CityLocator : public PlaceLocatorDelegate, public std::enable_shared_from_this<CityLocator> {
public:
    static constexpr double kLocateSeconds = 20.0;

    // cities: the configured cities, matched in this order. The button is retitled with the located city.
    CityLocator(std::vector<City> cities, std::weak_ptr<Button> locateButton);
    ~CityLocator() override;

    // The screen is about to appear: listen to both services, start locating, stop 20 s later.
    void start();
    // Stop listening, drop the geocoding requests not yet answered, stop what start() turned on.
    void stopLocation();
    bool isLocating() const { return place_ && place_->isLocating(); }

    void placeLocated(const AddressComponent& place) override;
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
    std::vector<City> cities_;
    std::weak_ptr<Button> locateButton_;
    bool isFinishLocate_ = true;
    std::string l_city_name_;
    std::string l_district_name_;
    // Made on the first start, when this can be its delegate.
    std::shared_ptr<PlaceLocator> place_;
};

}  // namespace norvi

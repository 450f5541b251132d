/*
 * Matches the place a PlaceLocator reports against the configured cities. placeLocated stores the
 * reported city and district. On the first answer only, reverseGeoCodeResult picks the matching
 * city, records its name as the located city in the application state and retitles the button. The
 * PlaceLocator is made on the first start and reused on later visits.
 */
#include "core/CityLocator.h"

#include "core/GlobalVariables.h"
#include "platform/ui/Button.h"

namespace norvi {

namespace {
// An empty prefix never matches, so a city with no name or an empty name is skipped.
bool beginsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

CityLocator::CityLocator(std::vector<City> cities, std::weak_ptr<Button> locateButton)
    : cities_(std::move(cities)), locateButton_(std::move(locateButton)) {}

CityLocator::~CityLocator() = default;

void CityLocator::start() {
    if (!place_) place_ = std::make_shared<PlaceLocator>(weak_from_this(), PlaceLocator::AtStop::DropAnswers);
    // One stop per visit: a stop left over from an earlier visit must not cut this one short.
    place_->startFor(kLocateSeconds);
}

void CityLocator::stopLocation() {
    if (place_) place_->stopLocation();
}

void CityLocator::placeLocated(const AddressComponent& place) {
    l_city_name_ = place.city;
    l_district_name_ = place.district;
    if (isFinishLocate_) reverseGeoCodeResult();
}

void CityLocator::reverseGeoCodeResult() {
    // Cleared before the match, so later answers only update the stored names, even when this
    // answer matched no city.
    isFinishLocate_ = false;
    auto city = locatedCity(cities_, l_district_name_, l_city_name_);
    if (!city) return;
    GlobalVariables::sharedInstance().setLocateCityName(city->name());
    if (auto button = locateButton_.lock()) button->setTitle(locateTitle(city->name()), ControlState::Normal);
}

std::optional<City> CityLocator::locatedCity(const std::vector<City>& cities, const std::string& district,
                                             const std::string& city) {
    // Every city is tried against the district before any is tried against the city. For example,
    // with district "浦东新区", city "上海市" and a city named "上海", no name begins the district, so the
    // second pass matches "上海".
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

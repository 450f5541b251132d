#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/LocationService.h"

namespace norvi {

class AlertView;
class AlertViewDelegate;
class Button;
class ImageView;
class Label;
class View;
struct ReverseGeocodeResult;

// The city at the left of the home page's bar, and what keeps it right: the phone's location goes into the
// application state, its reverse geocoding is matched against the cities of the configuration (the
// district first, then the city), and once per page a located city other than the shown one is offered
// in an alert. The page answers that alert and hands the answer here.
class HomeCityBar : public LocationObserver, public std::enable_shared_from_this<HomeCityBar> {
public:
    HomeCityBar();
    ~HomeCityBar();
    HomeCityBar(const HomeCityBar&) = delete;
    HomeCityBar& operator=(const HomeCityBar&) = delete;

    // Builds the city view; `onTap` is the city button's action, `alerts` answers the switch alert.
    void build(std::function<void()> onTap, std::weak_ptr<AlertViewDelegate> alerts);

    // Fits the button and the arrow to the city name (at most 65 points wide).
    void setCityViewFrame();
    // Shows the city of the last run when the configuration still has it, else the current city.
    void initBarView();
    // Shows the current city and remembers it for the next run.
    void showCurCity();

    // Location: stored in the application state, then reverse geocoded.
    void locationChanged(const Coordinate& c);
    // LocationObserver: a position or heading update carries the phone's coordinate.
    void didUpdateUserLocation(const Coordinate& c) override { locationChanged(c); }
    void didUpdateUserHeading(const Coordinate& c, double) override { locationChanged(c); }
    void onGetReverseGeoCodeResult(const ReverseGeocodeResult& result);
    void reverseGeoCodeResult();
    // Geocoding answers count only while the page is shown.
    void setListening(bool listening) { listensToGeocoder_ = listening; }

    // The answer to an alert: true when it was the switch alert and the user switched (the page reloads).
    bool clickedButtonAtIndex(AlertView& alert, int buttonIndex);

    const std::shared_ptr<View>& leftBarView() const { return leftBarView_; }
    const std::shared_ptr<Button>& currCityBtn() const { return currCityBtn_; }
    const std::shared_ptr<Label>& currCityLabel() const { return currCityLabel_; }
    const std::shared_ptr<ImageView>& currCityArrowImg() const { return currCityArrowImg_; }
    const std::shared_ptr<AlertView>& locateAlert() const { return locateAlert_; }
    bool isFinishLocate() const { return isFinishLocate_; }
    std::int32_t l_id() const { return l_id_; }

private:
    bool matchCity(const std::string& located);

    std::weak_ptr<AlertViewDelegate> alerts_;
    std::shared_ptr<View> leftBarView_;
    std::shared_ptr<Button> currCityBtn_;
    std::shared_ptr<Label> currCityLabel_;
    std::shared_ptr<ImageView> currCityArrowImg_;
    std::shared_ptr<AlertView> locateAlert_;
    std::string l_city_name_, l_district_name_;
    std::int32_t l_id_ = 0;
    bool isFinishLocate_ = false;
    bool listensToGeocoder_ = false;
};

}  // namespace norvi

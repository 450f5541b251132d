#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/City.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class CityLocator;
class View;
struct Rect;

// What the two city pickers share: the configured cities, the located-city button and its locating
// (from appearance, for at most 20 seconds), and what choosing a city does. Choosing makes the city
// current, raises the reload flag of the group-buy tab and, for the list picker, of the shop tab too,
// tells the delegate and returns to the root screen.
class CityPickerScreen : public ViewController {
public:
    ~CityPickerScreen() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The located-city button: the first city named as the located city (`locateCityName`) becomes
    // current, even when it is current already. Without a located city the "定位中..." alert shows; with
    // one that is not in the list the "暂未开通该城市" note shows and nothing changes.
    void locateCityAction();
    void stopLocation();
    // The located-city matching (once per screen).
    void reverseGeoCodeResult();

    const std::vector<City>& cityArray() const { return cityArray_; }
    const std::shared_ptr<Button>& locationCityBtn() const { return locationCityBtn_; }
    bool isFinishLocate() const;
    std::string l_city_name() const;
    std::string l_district_name() const;
    const std::shared_ptr<CityLocator>& locator() const { return locator_; }

protected:
    enum class Reload { GroupBuyTab, BothTabs };
    explicit CityPickerScreen(Reload reload) : reload_(reload) {}

    // Takes the configured cities, puts the located-city button and its arrow into parent and prepares
    // the locating.
    void setUpLocating(const std::shared_ptr<View>& parent, const Rect& buttonFrame, const Rect& arrowFrame);
    // A city tapped in the list (nothing when the tap hit no city): made current when its id is above 0
    // and not the current one; the screen returns to the root in every case.
    void cityChosen(const City* city);
    // Tells the picker's delegate that the current city changed.
    virtual void tellChangeCity() = 0;

    std::vector<City> cityArray_;
    std::shared_ptr<Button> locationCityBtn_;

private:
    void makeCurrent(const City& city);
    void finish(bool changed);

    Reload reload_;
    std::shared_ptr<CityLocator> locator_;
};

}  // namespace norvi

/*
 * Holds what both pickers share. setUpLocating builds the located-city button and a CityLocator
 * from the configured cities. The appear and disappear callbacks start and stop that locator, and
 * it is stopped once more when the screen is destroyed. A tapped city goes through cityChosen and
 * the located-city button through locateCityAction. Both end in finish, which calls the subclass's
 * tellChangeCity only after makeCurrent ran, then pops to the root.
 */
#include "core/CityPickerScreen.h"

#include "core/CityLocator.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace norvi {

CityPickerScreen::~CityPickerScreen() {
    if (locator_) locator_->stopLocation();
}

void CityPickerScreen::setUpLocating(const std::shared_ptr<View>& parent, const Rect& buttonFrame,
                                     const Rect& arrowFrame) {
    auto& app = GlobalVariables::sharedInstance();
    // Without a configured list the picker has no cities, so locating matches nothing.
    cityArray_ = app.sysCfg().city_list().value_or(std::vector<City>{});

    locationCityBtn_ = std::make_shared<Button>(buttonFrame);
    locationCityBtn_->setBorderWidth(0.5);
    locationCityBtn_->setBorderColor(Color::gray(0.4, 0.5));
    locationCityBtn_->setCornerRadius(3);
    locationCityBtn_->setTitle(CityLocator::locateTitle(app.locateCityName()), ControlState::Normal);
    locationCityBtn_->setTitleColor(Color::gray(0.24), ControlState::Normal);
    locationCityBtn_->titleLabel()->setFont(Font::systemFont(13));
    locationCityBtn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
    locationCityBtn_->setContentEdgeInsets(EdgeInsets(0, 15, 0, 0));
    // The screen owns the button, so the handler holds the screen weakly; a strong capture would
    // keep the screen and the button alive through each other.
    std::weak_ptr<ViewController> weak = weak_from_this();
    locationCityBtn_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) std::static_pointer_cast<CityPickerScreen>(self)->locateCityAction();
        },
        ControlEvent::TouchUpInside);
    parent->addSubview(locationCityBtn_);

    auto arrow = std::make_shared<ImageView>(arrowFrame);
    arrow->setImage(Image::named("ico_more.png"));
    parent->addSubview(arrow);

    // The locator keeps its own copy of the cities and only a weak hold on the button.
    locator_ = std::make_shared<CityLocator>(cityArray_, locationCityBtn_);
}

void CityPickerScreen::viewWillAppear(bool) {
    if (locator_) locator_->start();
}

void CityPickerScreen::viewWillDisappear(bool) { stopLocation(); }

void CityPickerScreen::stopLocation() {
    if (locator_) locator_->stopLocation();
}

void CityPickerScreen::reverseGeoCodeResult() {
    if (locator_) locator_->reverseGeoCodeResult();
}

bool CityPickerScreen::isFinishLocate() const { return locator_ && locator_->isFinishLocate(); }
std::string CityPickerScreen::l_city_name() const { return locator_ ? locator_->l_city_name() : ""; }
std::string CityPickerScreen::l_district_name() const { return locator_ ? locator_->l_district_name() : ""; }

void CityPickerScreen::makeCurrent(const City& city) {
    auto& app = GlobalVariables::sharedInstance();
    app.setIsCityChanged2(true);
    if (reload_ == Reload::BothTabs) app.setIsCityChanged3(true);
    app.setCurCityID(city.city_id());
}

void CityPickerScreen::finish(bool changed) {
    // Keeps the screen alive through the delegate call and the pop, since either may drop the last
    // other owner.
    auto keep = shared_from_this();
    if (changed) tellChangeCity();
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void CityPickerScreen::cityChosen(const City* city) {
    // A city with id 0, or the current city tapped again, counts as unchanged: no flags are raised
    // and no delegate call is made, yet the screen still returns to the root.
    const bool changed =
        city && city->city_id() > 0 && city->city_id() != GlobalVariables::sharedInstance().curCityID();
    if (changed) makeCurrent(*city);
    finish(changed);
}

void CityPickerScreen::locateCityAction() {
    const std::string name = GlobalVariables::sharedInstance().locateCityName().value_or("");
    if (name.empty()) {
        NorviMessage::alert("定位中...");
        return;
    }
    // The first city of that name only, as the located-city matching takes the first: a name listed twice
    // must not change the city, and tell the delegate, twice.
    for (const auto& city : cityArray_) {
        if (city.name() != name) continue;
        makeCurrent(city);
        finish(true);
        return;
    }
    // Unlike the other outcomes, the screen stays open here.
    NorviMessage::alertMesssageNoBtn("暂未开通该城市", view());
}

}  // namespace norvi

/*
 * Runs the city picker on the home page's left bar: a city label, an arrow and a tap button,
 * resized to fit the label's text. initBarView restores the last chosen city if it is still in the
 * configured list, then shows the app's current city. Location updates are stored globally and
 * reverse-geocoded. The first usable result on a page is matched against the configured cities by
 * prefix, district first and then city, and a match that differs from the shown city raises an
 * alert. Choosing "确定" there makes the matched city current and sets both city-changed flags.
 */
#include "home/HomeCityBar.h"

#include <cstdio>
#include <vector>

#include "core/City.h"
#include "core/GlobalVariables.h"
#include "platform/foundation/Coordinate.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {}  // namespace

HomeCityBar::HomeCityBar() = default;
HomeCityBar::~HomeCityBar() = default;

void HomeCityBar::build(std::function<void()> onTap, std::weak_ptr<AlertViewDelegate> alerts) {
    alerts_ = std::move(alerts);
    // The located city is offered once per page.
    isFinishLocate_ = true;
    leftBarView_ = std::make_shared<View>(Rect(-5, 0, 100, 44));
    currCityLabel_ = std::make_shared<Label>(Rect(0, 12, 65, 20));
    currCityLabel_->setFont(Font::systemFont(15));
    currCityLabel_->setTextColor(Color::white());
    currCityArrowImg_ = std::make_shared<ImageView>(Rect(65, 18, 10, 8));
    currCityArrowImg_->setImage(Image::named("ico_city_arrow.png"));
    currCityBtn_ = std::make_shared<Button>(Rect(-2, 0, 85, 44));
    currCityBtn_->addTarget(
        [onTap = std::move(onTap)](Control&) {
            if (onTap) onTap();
        },
        ControlEvent::TouchUpInside);
    leftBarView_->addSubview(currCityLabel_);
    leftBarView_->addSubview(currCityArrowImg_);
    leftBarView_->addSubview(currCityBtn_);
}

void HomeCityBar::setCityViewFrame() {
    if (!currCityLabel_) return;
    const Rect label = currCityLabel_->frame();
    // The label grows with its text up to 65 points, the arrow sits right after it, and the button
    // spans both plus a margin. Example: text 40 wide gives a width of 41, the arrow at x 41, and
    // a button 61 wide from x -2.
    double width =
        TextMetrics::sizeOf(currCityLabel_->text(), currCityLabel_->font(), Screen::main().bounds().width()).width + 1;
    if (width > 65) width = 65;
    currCityLabel_->setFrame(Rect(label.x(), label.y(), width, label.height()));
    const Rect arrow = currCityArrowImg_->frame();
    currCityArrowImg_->setFrame(Rect(width, arrow.y(), arrow.width(), arrow.height()));
    const Rect button = currCityBtn_->frame();
    currCityBtn_->setFrame(Rect(-2, button.y(), width + arrow.width() + 8 + 2, button.height()));
}

void HomeCityBar::initBarView() {
    GlobalVariables& app = GlobalVariables::sharedInstance();
    // A remembered city counts only if a configured city has exactly that name; that city then
    // becomes current and both change flags are set.
    const std::string last = app.the_last_time_ity().value_or("");
    if (!last.empty() && currCityLabel_) {
        for (const City& city : app.sysCfg().city_list().value_or(std::vector<City>{})) {
            if (city.name().value_or("") != last) continue;
            currCityLabel_->setText(last);
            app.setCurCityID(city.city_id());
            app.setIsCityChanged2(true);
            app.setIsCityChanged3(true);
            break;
        }
    }
    // Runs either way and writes the shown name back as the last city, so a remembered name that
    // matched nothing is replaced.
    showCurCity();
}

void HomeCityBar::showCurCity() {
    if (!currCityLabel_) return;
    currCityLabel_->setText(GlobalVariables::sharedInstance().getCurCityName());
    setCityViewFrame();
    GlobalVariables::sharedInstance().setTheLastTimeCity(currCityLabel_->text());
}

void HomeCityBar::locationChanged(const Coordinate& c) {
    GlobalVariables& app = GlobalVariables::sharedInstance();
    app.setLatitude(static_cast<float>(c.latitude));
    app.setLongitude(static_cast<float>(c.longitude));
    double latitude = app.latitude(), longitude = app.longitude();
    // Coordinates are stored as float first, so the geocoder gets the rounded values. If either
    // coordinate is zero, both are sent as zero.
    if (latitude == 0 || longitude == 0) latitude = longitude = 0;
    std::weak_ptr<HomeCityBar> weak = weak_from_this();
    // The callback holds the bar weakly, so a result that arrives after the bar is gone is
    // dropped.
    ReverseGeocoder::shared().reverseGeocode(latitude, longitude, [weak](const ReverseGeocodeResult& result) {
        if (auto bar = weak.lock()) bar->onGetReverseGeoCodeResult(result);
    });
}

void HomeCityBar::onGetReverseGeoCodeResult(const ReverseGeocodeResult& result) {
    // Results are ignored while listensToGeocoder_ is false, on any non-zero error code, or with
    // an empty address.
    if (!listensToGeocoder_ || result.errorCode != 0 || result.address.empty()) return;
    GlobalVariables& app = GlobalVariables::sharedInstance();
    const AddressComponent& detail = result.addressDetail;
    app.setLocateCityName2(detail.city);
    app.setLocateName(detail.district + detail.streetName + detail.streetNumber);
    l_city_name_ = detail.city;
    l_district_name_ = detail.district;
    // The located names are stored on every usable result, but city matching runs only for the
    // first result after build.
    if (isFinishLocate_) reverseGeoCodeResult();
}

void HomeCityBar::reverseGeoCodeResult() {
    // Cleared first, so later results only update the stored names. The city name is tried only
    // when the district leaves l_id_ at 0.
    isFinishLocate_ = false;
    matchCity(l_district_name_);
    if (l_id_ == 0) matchCity(l_city_name_);
}

bool HomeCityBar::matchCity(const std::string& located) {
    GlobalVariables& app = GlobalVariables::sharedInstance();
    for (const City& city : app.sysCfg().city_list().value_or(std::vector<City>{})) {
        const std::string name = city.name().value_or("");
        // An empty name is no prefix of anything.
        if (name.empty() || located.compare(0, name.size(), name) != 0) continue;
        app.setLocateCityName(name);
        l_id_ = city.city_id();
        if (currCityLabel_ && name != currCityLabel_->text()) {
            char message[512];
            // Both placeholders take the same name; snprintf truncates a message longer than the
            // 512-byte buffer.
            std::snprintf(message, sizeof message, "系统定位到您在%s，需要切换至%s吗？", name.c_str(), name.c_str());
            locateAlert_ = std::make_shared<AlertView>(std::string("提示："), std::string(message), alerts_,
                                                       std::string("取消"), std::vector<std::string>{"确定"});
            locateAlert_->show();
        }
        // A match returns true whether or not an alert was shown; the alert appears only when the
        // matched name differs from the label.
        return true;
    }
    return false;
}

bool HomeCityBar::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    // Only the confirm button of the located-city alert is handled; false means the alert was
    // another one or the choice was cancel.
    if (&alert != locateAlert_.get() || alert.buttonTitleAtIndex(buttonIndex) != "确定") return false;
    GlobalVariables& app = GlobalVariables::sharedInstance();
    app.setCurCityID(l_id_);
    // The chosen id is also saved in the system config under "city_id" as decimal text.
    app.setSysConf("city_id", std::to_string(app.curCityID()));
    app.setIsCityChanged2(true);
    app.setIsCityChanged3(true);
    app.setTheLastTimeCity(app.getCurCityName());
    if (currCityLabel_) currCityLabel_->setText(app.getCurCityName());
    setCityViewFrame();
    return true;
}

}  // namespace norvi

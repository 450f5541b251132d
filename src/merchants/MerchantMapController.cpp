/*
 * Shows one store on a map and offers a route list and a handoff to the phone's map apps.
 * viewDidLoad adds the map through MapScreenChrome and starts a locator. It centres on the store,
 * schedules the pin, builds the back and locate buttons and the bottom panel, and prepares a sheet
 * of map-app titles. Every button reaches its action through a weak capture. myMapView_ is created
 * in viewDidLoad, and locateAction uses it without a check, so the view must load first.
 */
#include "merchants/MerchantMapController.h"

#include "core/GlobalVariables.h"
#include "core/Theme.h"
#include "merchants/MapAppHandoff.h"
#include "merchants/MapScreenChrome.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantMapRouteController.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapPinAnnotationView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {

// The dark round-cornered buttons that float over the map.
std::shared_ptr<Button> floatingMapButton(const Rect& frame) {
    auto button = std::make_shared<Button>(frame);
    // 80% opaque near-black, with slightly rounded corners.
    button->setBackgroundColor(Color::gray(20.0 / 255.0, 0.8));
    button->setCornerRadius(3);
    return button;
}

// The route button's border matches its fill, and the maps button gets a white border to set it
// apart.
std::shared_ptr<Button> panelButton(const Rect& frame, const std::string& title, const Color& border) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(Color::white(), ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(12));
    button->setBackgroundColor(Theme::accent());
    button->setCornerRadius(4);
    button->setBorderWidth(0.6);
    button->setBorderColor(border);
    return button;
}

}  // namespace

MerchantMapController::MerchantMapController() = default;
MerchantMapController::~MerchantMapController() = default;

void MerchantMapController::viewDidLoad() {
    myMapView_ = MapScreenChrome::addMap(*view(), weakSelf<MapViewDelegate>());
    locator_ = MapScreenChrome::locator(weakSelf<PlaceLocatorDelegate>());
    locator_->start();

    if (merchant_) {
        // The store's ypoint is taken as latitude and xpoint as longitude, the same order
        // locateAction uses for the stored position.
        myMapView_->setCenterCoordinate(Coordinate{merchant_->ypoint(), merchant_->xpoint()});
        std::weak_ptr<MerchantMapController> weak = self<MerchantMapController>();
        // Delaying lets the pin drop onto a map that is already shown. The weak capture makes a
        // call after the screen is gone do nothing.
        pinCall_.start(kPinDelaySeconds, [weak] {
            if (auto screen = weak.lock()) screen->setMerchantIcon();
        });
    }
    buildControls();

    // The sheet's items come from the same titles that clickedButtonAtIndex checks indices
    // against.
    myPhoneMapsArray_ = MapAppHandoff::availableTitles();
    mapsSheet_ = std::make_shared<ActionSheet>(std::nullopt, weakSelf<ActionSheetDelegate>(), std::string("取消"),
                                               std::nullopt, myPhoneMapsArray_);
}

void MerchantMapController::buildControls() {
    const Rect bounds = Screen::main().bounds();
    const double width = bounds.width(), height = bounds.height();
    std::weak_ptr<MerchantMapController> weak = self<MerchantMapController>();

    auto back = MapScreenChrome::backButton([weak] {
        if (auto s = weak.lock()) s->backAction();
    });
    view()->addSubview(back);

    // 12 points from the left edge and 155 above the bottom, so it sits clear of the 110-point
    // panel.
    auto locate = floatingMapButton(Rect(12, height - 155, 35, 35));
    locate->setImage(Image::named("ico_locate.png"), ControlState::Normal);
    locate->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->locateAction();
        },
        ControlEvent::TouchUpInside);
    view()->addSubview(locate);

    buildPanel(width, height);
}

void MerchantMapController::buildPanel(double width, double height) {
    std::weak_ptr<MerchantMapController> weak = self<MerchantMapController>();
    // The panel sits on the bottom 110 points, over the map.
    auto panel = std::make_shared<View>(Rect(0, height - 110, width, 110));
    MapScreenChrome::stylePanel(*panel);
    view()->addSubview(panel);

    nameLabel_ = std::make_shared<Label>(Rect(12, 5, width - 24, 21));
    nameLabel_->setFont(Font::systemFont(14));
    nameLabel_->setTextColor(Color::gray(0.24));
    // 42 points high with unlimited lines, so a long address wraps instead of being cut to one
    // line.
    addressLabel_ = std::make_shared<Label>(Rect(12, 26, width - 24, 42));
    addressLabel_->setFont(Font::systemFont(12));
    addressLabel_->setTextColor(Color::gray(0.4));
    addressLabel_->setNumberOfLines(0);
    // Without a store, or when its name or address is missing, the labels stay empty.
    if (merchant_) {
        nameLabel_->setText(merchant_->name().value_or(""));
        addressLabel_->setText(merchant_->address().value_or(""));
    }
    panel->addSubview(nameLabel_);
    panel->addSubview(addressLabel_);

    // Two equal buttons with 30-point margins and a 30-point gap. On a 320-wide screen each is 115
    // wide: route at x 30 and maps at x 175, ending at 290.
    const double buttonWidth = (width - 90) / 2;
    auto route = panelButton(Rect(30, 70, buttonWidth, 32), "线路查询", Theme::accent());
    route->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->routeAction();
        },
        ControlEvent::TouchUpInside);
    auto maps = panelButton(Rect(buttonWidth + 60, 70, buttonWidth, 32), "本机地图", Color::white());
    maps->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->phoneMapsAction();
        },
        ControlEvent::TouchUpInside);
    panel->addSubview(route);
    panel->addSubview(maps);
}

void MerchantMapController::viewWillAppear(bool) {
    // Nothing to do if the map was never built.
    if (myMapView_) MapScreenChrome::appearing(*this, *myMapView_, weakSelf<MapViewDelegate>());
}

void MerchantMapController::viewWillDisappear(bool) {
    // The location service stays off until the screen is built again; the map and its pin stay.
    if (myMapView_) MapScreenChrome::disappearing(*this, *myMapView_, *locator_);
}

void MerchantMapController::backAction() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Centres on the last position stored globally rather than waiting for a new fix.
void MerchantMapController::locateAction() {
    const auto& app = GlobalVariables::sharedInstance();
    myMapView_->setCenterCoordinate(Coordinate{app.latitude(), app.longitude()});
    myMapView_->setShowsUserLocation(true);
}

// The store is passed as it stands, even if it is null.
void MerchantMapController::routeAction() {
    auto routes = std::make_shared<MerchantMapRouteController>();
    routes->setMerchant(merchant_);
    if (auto nav = navigationController()) nav->pushViewController(routes, true);
}

void MerchantMapController::phoneMapsAction() {
    if (!mapsSheet_) return;
    std::shared_ptr<View> window = Application::shared().keyWindow();
    // The sheet goes in the key window when there is one, and in this screen's view otherwise.
    mapsSheet_->showInView(window ? window : view());
}

// Does nothing without a store or a map, for example when the delayed call fires after the map is
// gone. The pin is titled with the store's name, or "" when it has none.
void MerchantMapController::setMerchantIcon() {
    if (!merchant_ || !myMapView_) return;
    myMapView_->addAnnotation(std::make_shared<MapAnnotation>(Coordinate{merchant_->ypoint(), merchant_->xpoint()},
                                                              merchant_->name().value_or("")));
}

std::shared_ptr<MapAnnotationView> MerchantMapController::viewForAnnotation(MapView&,
                                                                            const std::shared_ptr<MapAnnotation>& a) {
    // The store is the map's one pin: its view is made once and kept.
    if (!pinView_) {
        // Later calls return this same view, built around the first annotation passed in.
        pinView_ = std::make_shared<MapPinAnnotationView>(a, "renameMark");
        pinView_->setAnimatesDrop(true);
        pinView_->setDraggable(false);
        pinView_->setImage(Image::named("map_merchant.png"));
    }
    return pinView_;
}

void MerchantMapController::calloutTapped(MapView&, const std::shared_ptr<MapAnnotation>&) { log("paopaoclick"); }

void MerchantMapController::positionChanged(const Coordinate& position) {
    if (myMapView_) myMapView_->updateUserLocation(position);
}

// The heading is ignored; only the position moves the user's dot.
void MerchantMapController::headingChanged(const Coordinate& position, double) { positionChanged(position); }

void MerchantMapController::locatingStarted() { log("start locate"); }

void MerchantMapController::locatingStopped() { log("stop locate"); }

void MerchantMapController::locatingFailed(int) { log("location error"); }

void MerchantMapController::clickedButtonAtIndex(ActionSheet&, int buttonIndex) {
    // Any index outside the map-app titles, or a missing store, does nothing. Otherwise the chosen
    // app's title and the store go to MapAppHandoff.
    if (!merchant_ || buttonIndex < 0 || buttonIndex >= static_cast<int>(myPhoneMapsArray_.size())) return;
    MapAppHandoff::open(myPhoneMapsArray_[static_cast<std::size_t>(buttonIndex)], *merchant_);
}

}  // namespace norvi

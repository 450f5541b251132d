/*
 * Runs the nearby map screen. It builds the map, the corner buttons and a hidden bottom panel,
 * then loads the items of the visible region through NearbyMapKind for the current myType_. A
 * timer, the first heading, the refresh button and region changes that move far enough all trigger
 * loads. isLoading_ lets only one load be in flight until requestDone clears it. applyItems
 * replaces every pin and gives each one its item's index in items_; that index travels as the tag
 * of the pin's detail button, which is how didSelectAnnotation and myShowDetailsMethod find the
 * item.
 */
#include "merchants/NearbyMapController.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/Theme.h"
#include "merchants/MerchantMapRouteController.h"
#include "merchants/NearbyMapKind.h"
#include "merchants/TuanPointAnnotation.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/services/MapProjection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapPinAnnotationView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {
// Zoom level set once, in viewDidLoad.
constexpr double kMapZoomLevel = 15;
const Color kDarkButtonColor = Color::gray(0.078, 0.8);

// Formats a number as printf's %f does, with six decimals: 31.25 becomes "31.250000". The bounds
// reach it as floats widened to double, so they carry only float precision.
std::string nearbyNumber(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", v);
    return text;
}
}  // namespace

NearbyMapController::NearbyMapController() = default;
NearbyMapController::~NearbyMapController() = default;

void NearbyMapController::viewDidLoad() {
    // Replies come back through requestDone, with the screen held weakly.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    locator_ = std::make_shared<PlaceLocator>(weakSelf<PlaceLocatorDelegate>(), PlaceLocator::AtStop::DropAnswers);
    // The map follows the phone; the place it is in is the lists' business.
    locator_->setTakesPlaces(false);
    // Resetting these here makes a loaded view start fresh: no load in flight, no items, and the
    // first heading still able to trigger a load.
    isLoading_ = false;
    items_.clear();
    isFirstLocation_ = true;

    myMapView_ = std::make_shared<MapView>(view()->bounds());
    view()->addSubview(myMapView_);
    myMapView_->setZoomLevel(kMapZoomLevel);
    locator_->start();
    followUser();
    auto& app = GlobalVariables::sharedInstance();
    // The stored position becomes the opening centre only when its latitude is above 0; otherwise
    // the map keeps its own centre until tracking moves it.
    if (app.latitude() > 0) myMapView_->setCenterCoordinate(Coordinate{app.latitude(), app.longitude()});

    buildControls();

    // The first load waits kFirstLoadDelay (1.5 s) and goes through a weak pointer, so a screen
    // freed before the timer fires loads nothing; if a load is already in flight this one is
    // dropped.
    std::weak_ptr<NearbyMapController> weak = weakSelf<NearbyMapController>();
    firstLoad_.start(kFirstLoadDelay, [weak] {
        if (auto self = weak.lock()) self->loadNetData(false);
    });

    // probe runs before makeSheet, which builds the sheet from the same MapAppSheet that later
    // takes the chosen index in clickedButtonAtIndex.
    mapApps_.probe();
    sheet_ = mapApps_.makeSheet(weakSelf<ActionSheetDelegate>());
}

// Hides the user's marker while the follow mode is set and shows it again after; called on load
// and on every appearance.
void NearbyMapController::followUser() {
    myMapView_->setShowsUserLocation(false);
    myMapView_->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    myMapView_->setShowsUserLocation(true);
}

// Added to the screen's own view after the map, so it sits above the map.
std::shared_ptr<Button> NearbyMapController::darkButton(const Rect& frame) {
    auto button = std::make_shared<Button>(frame);
    button->setBackgroundColor(kDarkButtonColor);
    button->setCornerRadius(3);
    view()->addSubview(button);
    return button;
}

// Adds the button to the bottom panel, so bottomView_ must already exist when this is called.
std::shared_ptr<Button> NearbyMapController::panelButton(const Rect& frame, const std::string& title,
                                                         const Color& border) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(Color::white(), ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(12));
    button->setBackgroundColor(Theme::accent());
    button->setCornerRadius(4);
    button->setBorderWidth(0.6);
    button->setBorderColor(border);
    bottomView_->addSubview(button);
    return button;
}

void NearbyMapController::buildControls() {
    const double W = Screen::main().bounds().width();
    const double H = Screen::main().bounds().height();
    std::weak_ptr<NearbyMapController> weak = weakSelf<NearbyMapController>();
    // Wraps a member action as a button target that holds the screen weakly: the buttons never
    // keep the screen alive, and a tap after it is freed does nothing.
    auto on = [weak](void (NearbyMapController::*action)()) {
        return [weak, action](Control&) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };

    auto back = darkButton(Rect(-3, 20, 50, 35));
    back->setTitle("《", ControlState::Normal);
    back->setTitleColor(Color::white(), ControlState::Normal);
    back->titleLabel()->setFont(Font::systemFont(15));
    back->addTarget(on(&NearbyMapController::backAction), ControlEvent::TouchUpInside);

    // Refresh loads without the progress overlay and, like any other trigger, is dropped while a
    // load is in flight.
    auto refresh = darkButton(Rect(W - 50, 20, 35, 35));
    refresh->setImage(Image::named("ico_refresh.png"), ControlState::Normal);
    refresh->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->loadNetData(false);
        },
        ControlEvent::TouchUpInside);

    // Sits at H - 60 until the panel first appears; didSelectAnnotation then raises it to H - 155
    // so it clears the 110-high panel.
    locateBtn_ = darkButton(Rect(15, H - 60, 35, 35));
    locateBtn_->setImage(Image::named("ico_locate.png"), ControlState::Normal);
    locateBtn_->addTarget(on(&NearbyMapController::locateAction), ControlEvent::TouchUpInside);

    // The bottom 110 points of the screen, hidden until a pin is first chosen.
    bottomView_ = std::make_shared<View>(Rect(0, H - 110, W, 110));
    bottomView_->setBackgroundColor(Color::white());
    bottomView_->setShadowOffset(Size(0, -4));
    bottomView_->setShadowOpacity(0.8);
    bottomView_->setShadowColor(Color::gray(0.196, 0.3));
    bottomView_->setHidden(true);
    view()->addSubview(bottomView_);

    titleLabel_ = std::make_shared<Label>(Rect(12, 5, W - 24, 21));
    titleLabel_->setFont(Font::systemFont(14));
    titleLabel_->setTextColor(Color::gray(0.24));
    bottomView_->addSubview(titleLabel_);
    addressLabel_ = std::make_shared<Label>(Rect(12, 25, W - 24, 42));
    addressLabel_->setFont(Font::systemFont(12));
    addressLabel_->setTextColor(Color::gray(0.4));
    addressLabel_->setNumberOfLines(0);
    bottomView_->addSubview(addressLabel_);

    // Two equal buttons with 30 points on each side and between them: for W = 320 each is 115
    // wide, the first at x 30 and the second at 175, ending at 290.
    const double buttonWidth = (W - 90) / 2;
    // The first button opens the route screen for the chosen item; the second shows the map-app
    // sheet.
    panelButton(Rect(30, 70, buttonWidth, 32), "线路查询", Theme::accent())
        ->addTarget(on(&NearbyMapController::routeAction), ControlEvent::TouchUpInside);
    panelButton(Rect(buttonWidth + 60, 70, buttonWidth, 32), "本地地图", Color::white())
        ->addTarget(on(&NearbyMapController::phoneMapsAction), ControlEvent::TouchUpInside);
}

// The map delegate is attached only while the screen is visible, so region and selection callbacks
// stop when another screen covers it; the locator restarts with it.
void NearbyMapController::viewWillAppear(bool animated) {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    myMapView_->viewWillAppear();
    myMapView_->setDelegate(weakSelf<MapViewDelegate>());
    locator_->start();
    followUser();
}

void NearbyMapController::viewWillDisappear(bool animated) {
    // Mirrors viewWillAppear: the bar comes back for the next screen, the delegate is cleared, the
    // locator leaves and the user's marker is hidden.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    myMapView_->viewWillDisappear();
    myMapView_->setDelegate({});
    locator_->leave();
    myMapView_->setShowsUserLocation(false);
}

bool NearbyMapController::loadNetData(bool showProgress) {
    if (showProgress) ProgressHUD::showHUDAddedTo(view(), true);
    // A load already in flight wins: this call is dropped and returns false, which regionDidChange
    // relies on to keep its old reference.
    if (isLoading_) return false;
    isLoading_ = true;
    // Sends the bounds from the last computeBounds call and the map's current centre, all six as
    // %f text.
    const Coordinate centre = myMapView_->centerCoordinate();
    requests_.send(NearbyMapKind::call(myType_), {{"latitude_top", nearbyNumber(latitudeTop_)},
                                                  {"latitude_bottom", nearbyNumber(latitudeBottom_)},
                                                  {"longitude_left", nearbyNumber(longitudeLeft_)},
                                                  {"longitude_right", nearbyNumber(longitudeRight_)},
                                                  {"m_latitude", nearbyNumber(centre.latitude)},
                                                  {"m_longitude", nearbyNumber(centre.longitude)}});
    return true;
}

void NearbyMapController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    ProgressHUD::hideHUDForView(view(), true);
    // The route table is static: it is built on the first reply and shared by every instance.
    static const ReplyRoutes<NearbyMapController> routes{{{"", "", &NearbyMapController::applyItems}},
                                                         NoReply::alert()};
    routes.dispatch(*this, reply);
    // Cleared after the reply is handled, whatever it held, so the next trigger may load.
    isLoading_ = false;
}

void NearbyMapController::applyItems(const nlohmann::json& reply) {
    // Every annotation the map holds is removed, its title and subtitle emptied first, before the
    // new list is read. A reply with no item array therefore leaves the map without pins and
    // items_ empty.
    auto shown = myMapView_->annotations();
    for (auto& a : shown) {
        a->title.clear();
        a->subtitle.clear();
    }
    myMapView_->removeAnnotations(shown);
    items_.clear();
    const auto list = reply.is_object() ? reply.find("item") : reply.end();
    if (list == reply.end() || !list->is_array()) return;
    for (const auto& element : *list) {
        // As every list reader does, what is not an item is skipped.
        if (!element.is_object()) continue;
        // NearbyMapKind picks the record type that reads the element; an unknown myType_ yields
        // nothing, so no item is kept.
        auto item = NearbyMapKind::itemFrom(myType_, element);
        if (!item) continue;
        items_.push_back(*item);
        // The index counts kept elements only: if the second element is skipped, the third becomes
        // index 1, matching its place in items_.
        const auto index = static_cast<std::int32_t>(items_.size() - 1);
        // Latitude comes from ypoint and longitude from xpoint; clickedButtonAtIndex passes them
        // in the same order.
        const Coordinate at{static_cast<double>(item->ypoint()), static_cast<double>(item->xpoint())};
        myMapView_->addAnnotation(std::make_shared<TuanPointAnnotation>(at, NearbyMapKind::pinTitle(*item), index));
    }
}

// Projects three corners of the visible map rectangle. The top-left gives the top latitude and the
// left longitude, the bottom-left the bottom latitude, and the top-right the right longitude. Each
// value is narrowed to float.
void NearbyMapController::computeBounds() {
    const MapRect r = myMapView_->visibleMapRect();
    const Coordinate topLeft = MapProjection::coordinateForPoint(r.origin);
    const Coordinate bottomLeft = MapProjection::coordinateForPoint(MapPoint{r.origin.x, r.origin.y + r.height});
    const Coordinate topRight = MapProjection::coordinateForPoint(MapPoint{r.origin.x + r.width, r.origin.y});
    latitudeTop_ = static_cast<float>(topLeft.latitude);
    longitudeLeft_ = static_cast<float>(topLeft.longitude);
    latitudeBottom_ = static_cast<float>(bottomLeft.latitude);
    longitudeRight_ = static_cast<float>(topRight.longitude);
}

void NearbyMapController::regionDidChange(MapView& map, bool) {
    // Bounds are refreshed on every change, even when no load follows, so a later trigger sends
    // the current region.
    computeBounds();
    const MapRect visible = map.visibleMapRect();
    if (oldRect_.origin.isFinite()) {
        // The distance is cut to whole metres before the test. 999.7 m or 1000.9 m gives 999 or
        // 1000 and no load; 1001.2 m gives 1001 and loads. A non-finite reference origin, a
        // non-finite distance or a cut value of -1 skips the test and loads.
        const double metres = MapProjection::metersBetweenPoints(oldRect_.origin, visible.origin);
        if (std::isfinite(metres)) {
            const auto whole = static_cast<long long>(metres);
            if (whole != -1 && whole <= static_cast<long long>(kReloadDistance)) return;
        }
    }
    // Only a region whose load went out becomes the reference: one dropped while a load is in flight must
    // still load when the map next moves.
    if (loadNetData(false)) oldRect_ = visible;
}

void NearbyMapController::positionChanged(const Coordinate& position) {
    // Each fix moves the user's marker and refreshes the bounds without loading.
    myMapView_->updateUserLocation(position);
    computeBounds();
}

void NearbyMapController::headingChanged(const Coordinate& position, double) {
    myMapView_->updateUserLocation(position);
    computeBounds();
    // Only the first heading loads. The flag is cleared before the call, so if that load is
    // dropped because another is in flight, it is not tried again.
    if (!isFirstLocation_) return;
    isFirstLocation_ = false;
    loadNetData(false);
}

void NearbyMapController::locatingStarted() { log("start locate"); }
void NearbyMapController::locatingStopped() { log("stop locate"); }
void NearbyMapController::locatingFailed(int) { log("location error"); }

std::shared_ptr<MapAnnotationView> NearbyMapController::viewForAnnotation(MapView& map,
                                                                          const std::shared_ptr<MapAnnotation>& a) {
    auto pin = std::dynamic_pointer_cast<TuanPointAnnotation>(a);
    // Markers that are not the screen's pins get no view from here.
    if (!pin) return nullptr;
    auto view = map.dequeueReusableAnnotationView(kPinReuseIdentifier);
    // Only a new view gets a detail button and target; the target reads the button's tag at tap
    // time, so a reused view stays correct once its tag is reset below.
    if (!view) {
        view = std::make_shared<MapPinAnnotationView>(a, kPinReuseIdentifier);
        auto detail = Button::buttonWithType(Button::Type::DetailDisclosure);
        detail->setFrame(Rect(0, 0, 22, 22));
        std::weak_ptr<NearbyMapController> weak = weakSelf<NearbyMapController>();
        detail->addTarget(
            [weak](Control& sender) {
                if (auto self = weak.lock()) self->myShowDetailsMethod(sender.tag());
            },
            ControlEvent::TouchUpInside);
        view->setRightCalloutAccessoryView(detail);
        view->setCanShowCallout(true);
    }
    // A reused view still carries its previous pin's index, so the tag and the picture for the
    // current kind are set on every call.
    view->rightCalloutAccessoryView()->setTag(pin->index());
    view->setImage(Image::named(NearbyMapKind::pinImage(myType_)));
    return view;
}

void NearbyMapController::didSelectAnnotation(MapView& map, const std::shared_ptr<MapAnnotation>& a) {
    // Only the screen's pins carry a detail button, whose tag is their item's place in the list; any other
    // marker (the user's own) leaves the panel as it is.
    auto view = map.viewForAnnotation(a);
    auto detail = view ? view->rightCalloutAccessoryView() : nullptr;
    // The tag is range-checked before items_ is indexed; a missing button or an out-of-range tag
    // leaves the panel as it is.
    if (!detail || detail->tag() < 0 || detail->tag() >= static_cast<std::int64_t>(items_.size())) return;
    // The panel appears and the locate button rises on the first valid choice only; later choices
    // just change the texts and the kept point.
    if (!panelShown_) {
        panelShown_ = true;
        Rect f = locateBtn_->frame();
        locateBtn_->setFrame(Rect(f.x(), Screen::main().bounds().height() - 155, f.width(), f.height()));
        bottomView_->setHidden(false);
    }
    const MapSearch& item = items_[static_cast<std::size_t>(detail->tag())];
    titleLabel_->setText(item.supplier_name());
    addressLabel_->setText(item.address());
    // Kept for routeAction and clickedButtonAtIndex, which always use the last chosen item.
    xPoint_ = item.xpoint();
    yPoint_ = item.ypoint();
}

void NearbyMapController::myShowDetailsMethod(std::int64_t tag) {
    // Every selected annotation is deselected first, which closes the callout even when the tag is
    // out of range.
    auto chosen = myMapView_->selectedAnnotations();
    for (auto& a : chosen) myMapView_->deselectAnnotation(a, true);
    if (tag < 0 || tag >= static_cast<std::int64_t>(items_.size())) return;
    auto screen = NearbyMapKind::detailScreen(items_[static_cast<std::size_t>(tag)]);
    // A kind with no detail screen, or a screen with no navigation controller, pushes nothing.
    if (auto nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
}

void NearbyMapController::backAction() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void NearbyMapController::locateAction() {
    auto& app = GlobalVariables::sharedInstance();
    // Centres on the stored global position, not on the map's tracked user location.
    myMapView_->setCenterCoordinate(Coordinate{app.latitude(), app.longitude()});
}

void NearbyMapController::routeAction() {
    auto route = std::make_shared<MerchantMapRouteController>();
    route->setTypeStr(1);
    // The route screen gets the panel's address text and the chosen item's point; before any pin
    // is chosen the point is 0, 0.
    route->setMerchantAddress(addressLabel_->text());
    route->setXpoint(xPoint_);
    route->setYpoint(yPoint_);
    if (auto nav = navigationController()) nav->pushViewController(route, true);
}

void NearbyMapController::phoneMapsAction() {
    auto window = Application::shared().keyWindow();
    // Shown over the key window when there is one, otherwise over this screen's view.
    sheet_->showInView(window ? std::static_pointer_cast<View>(window) : view());
}

void NearbyMapController::clickedButtonAtIndex(ActionSheet&, int buttonIndex) {
    auto& app = GlobalVariables::sharedInstance();
    // Passes the sheet index with the user's stored latitude and longitude, then the chosen
    // item's, with yPoint_ as its latitude just as in applyItems.
    mapApps_.handOff(buttonIndex, app.latitude(), app.longitude(), yPoint_, xPoint_);
}

}  // namespace norvi

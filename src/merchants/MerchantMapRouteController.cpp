/*
 * Lists routes between the user's position and a destination in one of three modes. viewDidLoad
 * builds the two ends, the mode buttons and the list, takes the destination from the merchant or
 * from the given point, and starts a transit search. Each mode choice goes through chooseMode,
 * which empties a stale list, highlights the mode's button, starts the refresh indicator and sends
 * the search. Answers come back through the three route delegate callbacks into routeResult, which
 * fills the shared state_ read by the list's section. The search delegate and listening_ are
 * attached only between viewWillAppear and viewWillDisappear.
 */
#include "merchants/MerchantMapRouteController.h"

#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/Theme.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantMapRouteDetailsController.h"
#include "merchants/RouteListSection.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// Height of the white panel that holds the two ends; the mode buttons sit below it and the list
// starts at 110 + 40 = 150.
constexpr double kEndsHeight = 110;
constexpr double kModesHeight = 40;
// Two y positions that placeEnds hands out to the start button and the destination label, swapped
// when the ends are swapped.
constexpr double kNearEndY = 24;
constexpr double kFarEndY = 65;

// The console's names of the three modes, as the send lines use them.
const char* routeModeLineName(std::int32_t mode) {
    // Any value other than transit or driving is named as walking.
    if (mode == MerchantMapRouteController::kTransit) return "bus";
    if (mode == MerchantMapRouteController::kDriving) return "car";
    return "walk";
}

}  // namespace

MerchantMapRouteController::MerchantMapRouteController() = default;

MerchantMapRouteController::~MerchantMapRouteController() {
    // geocoding_ is cleared in the geocoder's callback once an answer arrives, so only a request
    // still waiting is cancelled here.
    if (geocoding_) ReverseGeocoder::shared().cancel(*geocoding_);
}

void MerchantMapRouteController::viewDidLoad() {
    setTitle(std::string("查看线路"));
    setEdgesForExtendedLayout(RectEdge::None);
    const Rect bounds = Screen::main().bounds();
    const double width = bounds.width();
    view()->setBackgroundColor(Color::gray(0.93));

    routeSearch_ = std::make_shared<RouteSearch>();
    locator_ = std::make_shared<PlaceLocator>(weakSelf<PlaceLocatorDelegate>(), PlaceLocator::AtStop::DropAnswers);
    locator_->setTakesPlaces(false);

    buildEnds(width);
    buildModeButtons(width);
    const double top = kEndsHeight + kModesHeight;
    myTableView_ =
        std::make_shared<TableView>(Rect(0, top, width, bounds.height() - 64 - top), TableView::Style::Plain);
    table_ = std::make_shared<SectionTable>();
    auto weak = weakSelf<MerchantMapRouteController>();
    // The section reads state_ directly, and its row callback holds the controller only weakly, so
    // the list does not keep the screen alive.
    table_->add(std::make_shared<RouteListSection>(state_, [weak](int row) {
        if (auto s = weak.lock()) s->openRoute(row);
    }));
    myTableView_->setDataSource(table_);
    myTableView_->setDelegate(table_);
    view()->addSubview(myTableView_);

    std::optional<std::string> address;
    // With typeStr_ 0 and no merchant, the point stays (0, 0) and no address is set, so the
    // geocoder is asked about (0, 0).
    if (typeStr_ == 0) {
        if (merchant_) {
            xPoint_ = merchant_->xpoint();
            yPoint_ = merchant_->ypoint();
            address = merchant_->address();
        }
    } else {
        xPoint_ = xpoint_;
        yPoint_ = ypoint_;
        address = merchantAddress_;
    }
    if (address && !address->empty()) {
        // A given address is shown as is and no reverse geocode is sent.
        destinationLabel_->setText(*address);
    } else {
        // Half a position is no position: the geocoder is asked for (0, 0).
        const bool known = xPoint_ != 0 && yPoint_ != 0;
        std::weak_ptr<MerchantMapRouteController> weak = self<MerchantMapRouteController>();
        // y goes first, as in search's Coordinate{yPoint_, xPoint_}, matching Coordinate{latitude,
        // longitude} for the user's position. For example, x 116.4 with y 0 counts as unknown and
        // (0, 0) is sent.
        geocoding_ = ReverseGeocoder::shared().reverseGeocode(known ? yPoint_ : 0, known ? xPoint_ : 0,
                                                              [weak](const ReverseGeocodeResult& result) {
                                                                  if (auto s = weak.lock()) {
                                                                      // Cleared before the handler runs, so the destructor
                                                                      // does not cancel a request that has already
                                                                      // answered.
                                                                      s->geocoding_.reset();
                                                                      s->onGetReverseGeoCodeResult(result);
                                                                  }
                                                              });
    }

    // Set before transitAction so that chooseMode sees no change of mode and sends the first
    // search without emptying the list.
    state_->routeType = kTransit;
    // 0 puts the user's position first, as the start, and the destination second.
    changePosition_ = 0;
    transitAction();
}

void MerchantMapRouteController::buildEnds(double width) {
    positionBottomView_ = std::make_shared<View>(Rect(0, 0, width, kEndsHeight));
    positionBottomView_->setBackgroundColor(Color::white());
    view()->addSubview(positionBottomView_);

    startButton_ = std::make_shared<Button>(Rect(38, kNearEndY, 100, 21));
    startButton_->setTitle(std::string("我的位置"), ControlState::Normal);
    startButton_->setTitleColor(Color::gray(0.24), ControlState::Normal);
    startButton_->titleLabel()->setFont(Font::systemFont(14));
    startButton_->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
    startButton_->setImage(Image::named("map_arrow_down.png"), ControlState::Normal);
    startButton_->setImageEdgeInsets(EdgeInsets(0, 68, 0, 0));
    positionBottomView_->addSubview(startButton_);

    destinationLabel_ = std::make_shared<Label>(Rect(38, kFarEndY, width - 70, 21));
    destinationLabel_->setFont(Font::systemFont(14));
    destinationLabel_->setTextColor(Color::gray(0.24));
    positionBottomView_->addSubview(destinationLabel_);

    std::weak_ptr<MerchantMapRouteController> weak = self<MerchantMapRouteController>();
    // The swap button swaps the ends and searches again through changeAction.
    auto swap = std::make_shared<Button>(Rect(width - 30, 30, 24, 50));
    swap->setTitle(std::string("⇅"), ControlState::Normal);
    swap->setTitleColor(Theme::accent(), ControlState::Normal);
    swap->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->changeAction();
        },
        ControlEvent::TouchUpInside);
    positionBottomView_->addSubview(swap);
}

void MerchantMapRouteController::buildModeButtons(double width) {
    std::weak_ptr<MerchantMapRouteController> weak = self<MerchantMapRouteController>();
    // Each mode button takes a third of the width; on a 375-point screen they are 125 wide, at x
    // 0, 125 and 250, just below the ends panel.
    const double buttonWidth = width / 3;
    // The lambda itself is only called within this function, so capturing by reference is fine;
    // the handler it installs copies weak and action.
    auto make = [&](int index, const char* title, void (MerchantMapRouteController::*action)()) {
        auto button = std::make_shared<Button>(Rect(buttonWidth * index, kEndsHeight, buttonWidth, kModesHeight));
        button->setTitle(std::string(title), ControlState::Normal);
        button->setTitleColor(Color::gray(0.24), ControlState::Normal);
        button->titleLabel()->setFont(Font::systemFont(14));
        button->setBackgroundColor(Color::white());
        button->addTarget(
            [weak, action](Control&) {
                // The member pointer is called on the locked controller, so a press after the
                // screen is gone does nothing.
                if (auto s = weak.lock()) (s.get()->*action)();
            },
            ControlEvent::TouchUpInside);
        view()->addSubview(button);
        return button;
    };
    transitBtn_ = make(0, "公交", &MerchantMapRouteController::transitAction);
    drivingBtn_ = make(1, "驾车", &MerchantMapRouteController::drivingAction);
    walkBtn_ = make(2, "步行", &MerchantMapRouteController::walkAction);
}

void MerchantMapRouteController::viewWillAppear(bool) {
    // Restores each end to the row given by changePosition_ every time the screen appears.
    placeEnds();
    listening_ = true;
    // Results are heard only while the screen is shown; viewWillDisappear detaches the delegate
    // again.
    if (routeSearch_) routeSearch_->setDelegate(weakSelf<RouteSearchDelegate>());
    if (locator_) locator_->start();
}

void MerchantMapRouteController::viewWillDisappear(bool) {
    // Results that arrive while another screen covers this one are dropped.
    listening_ = false;
    if (routeSearch_) routeSearch_->setDelegate({});
    if (locator_) locator_->stopLocation();
}

void MerchantMapRouteController::placeEnds() {
    if (!startButton_) return;
    // changePosition_ 1 puts the start button at y 65 and the destination at y 24; 0 reverses
    // that.
    const bool swapped = changePosition_ == 1;
    Rect start = startButton_->frame(), destination = destinationLabel_->frame();
    startButton_->setFrame(Rect(start.x(), swapped ? kFarEndY : kNearEndY, start.width(), start.height()));
    destinationLabel_->setFrame(
        Rect(destination.x(), swapped ? kNearEndY : kFarEndY, destination.width(), destination.height()));
}

void MerchantMapRouteController::transitAction() { chooseMode(kTransit); }
void MerchantMapRouteController::drivingAction() { chooseMode(kDriving); }
void MerchantMapRouteController::walkAction() { chooseMode(kWalking); }

void MerchantMapRouteController::chooseMode(std::int32_t mode) {
    // Rows are drawn by the chosen mode's cell: the previous mode's routes go before its search starts.
    if (mode != state_->routeType && !state_->routes.empty()) {
        state_->routes.clear();
        myTableView_->reloadData();
    }
    state_->routeType = mode;
    transitBtn_->setImage(Image::named(mode == kTransit ? "map_transit_click.png" : "map_transit_normal.png"),
                          ControlState::Normal);
    drivingBtn_->setImage(Image::named(mode == kDriving ? "map_driving_click.png" : "map_driving_normal.png"),
                          ControlState::Normal);
    walkBtn_->setImage(Image::named(mode == kWalking ? "map_walk_click.png" : "map_walk_normal.png"),
                       ControlState::Normal);
    // Each search starts the pull-down indicator, and routeResult or a failed send stops it.
    setupRefresh();
    search();
}

void MerchantMapRouteController::search() {
    const auto& app = GlobalVariables::sharedInstance();
    const Coordinate mine{app.latitude(), app.longitude()};
    const Coordinate destination{yPoint_, xPoint_};
    // With changePosition_ 0 the route runs from the user to the destination; with 1 it runs from
    // the destination back to the user.
    const Coordinate from = changePosition_ == 0 ? mine : destination;
    const Coordinate to = changePosition_ == 0 ? destination : mine;
    bool sent = false;
    if (state_->routeType == kTransit)
        sent = routeSearch_->transitSearch(from, to, app.locateCityName2().value_or(""));
    else if (state_->routeType == kDriving)
        sent = routeSearch_->drivingSearch(from, to);
    else
        sent = routeSearch_->walkingSearch(from, to);
    const std::string name = routeModeLineName(state_->routeType);
    // A failed send ends the indicator here, the job routeResult would otherwise do once an answer
    // came.
    if (!sent) {
        log(name + "检索发送失败");
        endRefreshing();
        return;
    }
    log(name + "检索发送成功");
}

void MerchantMapRouteController::changeAction() {
    changePosition_ = changePosition_ == 0 ? 1 : 0;
    placeEnds();
    // A swap within the same mode does not empty the list, so the old routes stay shown until the
    // new answer replaces them.
    if (state_->routeType == kTransit || state_->routeType == kDriving || state_->routeType == kWalking)
        chooseMode(state_->routeType);
}

void MerchantMapRouteController::setupRefresh() {
    std::weak_ptr<MerchantMapRouteController> weak = self<MerchantMapRouteController>();
    // The header installed on each call begins refreshing at once, so the indicator shows while
    // the search runs.
    RefreshControl::headerOn(*myTableView_, [weak] {
        if (auto s = weak.lock()) s->headerRereshing();
    })->beginRefreshing();
}

void MerchantMapRouteController::headerRereshing() {
    // The pull-down only reveals the footer; it sends no new search.
    if (auto footer = myTableView_->refreshFooter()) footer->setHidden(false);
}

void MerchantMapRouteController::endRefreshing() {
    // A null table view or one without a header leaves nothing to stop.
    if (auto header = myTableView_ ? myTableView_->refreshControl() : nullptr) header->endRefreshing();
}

void MerchantMapRouteController::onGetTransitRouteResult(RouteSearch&, const RouteSearchResult& result, int errorCode) {
    routeResult(kTransit, result, errorCode);
}

void MerchantMapRouteController::onGetDrivingRouteResult(RouteSearch&, const RouteSearchResult& result, int errorCode) {
    routeResult(kDriving, result, errorCode);
}

void MerchantMapRouteController::onGetWalkingRouteResult(RouteSearch&, const RouteSearchResult& result, int errorCode) {
    routeResult(kWalking, result, errorCode);
}

void MerchantMapRouteController::routeResult(std::int32_t mode, const RouteSearchResult& result, int errorCode) {
    // A mode given up before its answer came: its routes would be drawn by another mode's rows.
    if (mode != state_->routeType) return;
    if (errorCode == RouteSearch::kNoError) {
        // Every route of the answer replaces the list whole, with no merging.
        state_->routes = result.routes;
        myTableView_->reloadData();
    } else if (errorCode == RouteSearch::kTooClose) {
        if (mode == kTransit) NorviMessage::alert(kTooCloseText);
        if (mode == kDriving) log(kNotFoundLine);
    } else if (errorCode != RouteSearch::kAmbiguousAddress) {
        log(kNotFoundLine);
    }
    // Every answer for the chosen mode, failed or not, ends the indicator.
    endRefreshing();
}

void MerchantMapRouteController::onGetReverseGeoCodeResult(const ReverseGeocodeResult& result) {
    // An answer that errs or comes while the screen is hidden leaves the destination label as it
    // was.
    if (!listening_ || result.errorCode != 0) return;
    destinationLabel_->setText(result.address);
}

void MerchantMapRouteController::openRoute(int row) {
    // Rows outside the current list are ignored, so a tap on a list emptied by a mode change opens
    // nothing.
    if (row < 0 || row >= static_cast<int>(state_->routes.size())) return;
    const RouteLine& route = state_->routes[static_cast<std::size_t>(row)];
    auto details = std::make_shared<MerchantMapRouteDetailsController>();
    // The details screen gets the same mode and route; any mode other than transit or driving is
    // opened as walking.
    if (state_->routeType == kTransit) {
        details->setRouteType(kTransit);
        details->setTransitRouteLine(route);
    } else if (state_->routeType == kDriving) {
        details->setRouteType(kDriving);
        details->setDrivingRouteLine(route);
    } else {
        details->setRouteType(kWalking);
        details->setWalkingRouteLine(route);
    }
    if (auto nav = navigationController()) nav->pushViewController(details, true);
}

}  // namespace norvi

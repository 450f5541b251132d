/*
 * Shows one route on a map: markers at its ends and at each step, a single polyline through every
 * step's points, and a bottom panel with a summary and a step list. The mode and route come from
 * state_, which the setters fill before the view loads, since viewDidLoad reads them to fill the
 * panel and the map. The panel opens by itself after a delay, toggles on a tap on its top strip,
 * and can be resized by dragging. Map and locator callbacks only update annotation views and the
 * user's position.
 */
#include "merchants/MerchantMapRouteDetailsController.h"

#include <cstdio>

#include "core/GlobalVariables.h"
#include "merchants/ImageInternalMethod.h"
#include "merchants/MapScreenChrome.h"
#include "merchants/RouteAnnotation.h"
#include "merchants/RouteStepsSection.h"
#include "merchants/RouteText.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/services/MapBundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapAnnotationView.h"
#include "platform/ui/MapPolylineView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimation.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// One entry per annotation type; markerKind indexes the table by the annotation's type value.
struct MarkerKind {
    const char* reuseId;
    const char* file;
    // Start and end markers stand on their point; the others are centred on it.
    bool standsOnPoint;
    // Turns and waypoints point where the route goes.
    bool turns;
};

// A type outside the table gets no entry, so getRouteAnnotationView returns no view for it.
const MarkerKind* markerKind(int type) {
    static const MarkerKind kinds[] = {
        {"start_node", MapBundle::kStartMarker, true, false},
        {"end_node", MapBundle::kEndMarker, true, false},
        {"bus_node", MapBundle::kBusMarker, false, false},
        {"rail_node", MapBundle::kRailMarker, false, false},
        {"route_node", MapBundle::kDirectionMarker, false, true},
        {"waypoint_node", MapBundle::kWaypointMarker, false, true},
    };
    if (type < 0 || type >= static_cast<int>(std::size(kinds))) return nullptr;
    return &kinds[type];
}

std::shared_ptr<Image> markerImage(const char* file) {
    // Without a bundle path there is no image, and callers must allow for a null image.
    auto path = MerchantMapRouteDetailsController::getMyBundlePath1(file);
    return path ? Image::fromFile(*path) : nullptr;
}

}  // namespace

MerchantMapRouteDetailsController::MerchantMapRouteDetailsController() = default;
MerchantMapRouteDetailsController::~MerchantMapRouteDetailsController() = default;

void MerchantMapRouteDetailsController::viewDidLoad() {
    const Rect bounds = Screen::main().bounds();
    myMapView_ = MapScreenChrome::addMap(*view(), weakSelf<MapViewDelegate>());
    locator_ = MapScreenChrome::locator(weakSelf<PlaceLocatorDelegate>());
    const auto& app = GlobalVariables::sharedInstance();
    // The map opens centred on the user's position, not on the route.
    myMapView_->setCenterCoordinate(Coordinate{app.latitude(), app.longitude()});

    // 0 means the panel is closed and 1 that it is open; changeBottomViewH flips it.
    bottomViewTag_ = 0;
    std::weak_ptr<MerchantMapRouteDetailsController> weak = self<MerchantMapRouteDetailsController>();
    // The panel opens once by itself after the delay; the weak capture makes a call to a screen
    // already gone do nothing.
    panelCall_.start(kPanelOpenDelaySeconds, [weak] {
        if (auto s = weak.lock()) s->changeBottomViewH();
    });

    auto back = MapScreenChrome::backButton([weak] {
        if (auto s = weak.lock()) s->backAction();
    });
    view()->addSubview(back);
    buildPanel(bounds.width(), bounds.height());
    fillSummary();

    addMarkers();
    addLine();
}

void MerchantMapRouteDetailsController::buildPanel(double width, double height) {
    std::weak_ptr<MerchantMapRouteDetailsController> weak = self<MerchantMapRouteDetailsController>();
    bottomView_ = std::make_shared<View>(Rect(0, height - kPanelHeight, width, kPanelHeight));
    MapScreenChrome::stylePanel(*bottomView_);
    // The closed panel's y is kept so that changeBottomViewH and a drag down below 100 can return
    // the panel to it.
    bottomViewOriY_ = bottomView_->frame().y();
    view()->addSubview(bottomView_);

    bottomViewTopBtn_ = std::make_shared<Button>(Rect(0, 0, width, kPanelHeight));
    bottomViewTopBtn_->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->changeBottomViewH();
        },
        ControlEvent::TouchUpInside);
    bottomViewTopImg_ = std::make_shared<ImageView>(Rect(135, 0, 50, 12));
    bottomViewTopImg_->setImage(Image::named("map_route_up.png"));
    routeTitle_ = std::make_shared<Label>(Rect(15, 30, width - 30, 21));
    routeTitle_->setFont(Font::systemFont(14));
    routeTitle_->setTextColor(Color::gray(0.2));
    routeMessage_ = std::make_shared<Label>(Rect(15, 50, width - 30, 21));
    routeMessage_->setFont(Font::systemFont(13));
    routeMessage_->setTextColor(Color::gray(0.4));

    // The step list has zero height while the panel is closed; changeBottomViewH gives it the room
    // below the strip.
    myTableView_ = std::make_shared<TableView>(Rect(0, kPanelHeight, width, 0), TableView::Style::Plain);
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    table_ = std::make_shared<SectionTable>();
    table_->add(std::make_shared<RouteStepsSection>(state_));
    myTableView_->setDataSource(table_);
    myTableView_->setDelegate(table_);

    for (const std::shared_ptr<View>& v : std::initializer_list<std::shared_ptr<View>>{
             bottomViewTopBtn_, bottomViewTopImg_, routeTitle_, routeMessage_, myTableView_})
        bottomView_->addSubview(v);

    // The pan works on the whole panel and resizes whichever view it is attached to.
    pan_ = std::make_shared<GestureRecognizer>(GestureRecognizer::Kind::Pan, [weak](GestureRecognizer& g) {
        if (auto s = weak.lock()) s->doHandlePanAction(g);
    });
    bottomView_->addGestureRecognizer(pan_);
}

void MerchantMapRouteDetailsController::fillSummary() {
    const RouteLine& line = route();
    // Transit rows are titled by their vehicles; other modes take the route's first instruction,
    // and walking uses the narrow bar.
    if (state_->routeType == RouteType::kTransit) {
        routeTitle_->setText(RouteText::vehicleTitles(line));
        routeMessage_->setText(RouteText::summaryText(line, RouteText::Bar::Wide));
        return;
    }
    // Without a first instruction the title stays empty.
    if (auto first = RouteText::firstInstruction(line)) routeTitle_->setText(*first);
    const bool driving = state_->routeType == RouteType::kDriving;
    routeMessage_->setText(RouteText::summaryText(line, driving ? RouteText::Bar::Wide : RouteText::Bar::Narrow));
}

void MerchantMapRouteDetailsController::addMarkers() {
    const RouteLine& line = route();
    const std::size_t n = line.steps.size();
    std::vector<std::shared_ptr<MapAnnotation>> markers;
    // Start is added before step 0 and end before the last step; for 3 steps the order is start,
    // step 0, step 1, end, step 2. A route with no steps gets no markers.
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0)
            markers.push_back(
                std::make_shared<RouteAnnotation>(line.starting.location, "起点", RouteAnnotation::kStart));
        // Every route with a step has its end marked, a route of one step too.
        if (i == n - 1)
            markers.push_back(std::make_shared<RouteAnnotation>(line.terminal.location, "终点", RouteAnnotation::kEnd));
        const auto& step = line.steps[i];
        // Every step is marked as a rail stop at its entrance, with its instruction as the title.
        markers.push_back(
            std::make_shared<RouteAnnotation>(step.entrance, step.instruction, RouteAnnotation::kRailStop));
    }
    myMapView_->addAnnotations(markers);
}

void MerchantMapRouteDetailsController::addLine() {
    std::size_t count = 0;
    // Counting first lets the vector be reserved once before the copy.
    for (const auto& step : route().steps) count += step.points.size();
    std::vector<MapPoint> points;
    points.reserve(count);
    // All the steps' points join into one polyline in step order, so consecutive steps are drawn
    // as connected.
    for (const auto& step : route().steps) points.insert(points.end(), step.points.begin(), step.points.end());
    myMapView_->addOverlay(MapPolyline::withMapPoints(points));
}

void MerchantMapRouteDetailsController::viewWillAppear(bool) {
    if (!myMapView_) return;
    MapScreenChrome::appearing(*this, *myMapView_, weakSelf<MapViewDelegate>());
    // Locating starts once the screen that opened this one has let go of the service (it stops its own
    // locating as it disappears, after this screen has loaded).
    if (!locatingStarted_) {
        // The flag keeps later appearances, such as a return from a pushed screen, from starting
        // the locator again.
        locatingStarted_ = true;
        locator_->start();
    }
}

void MerchantMapRouteDetailsController::viewWillDisappear(bool) {
    if (myMapView_) MapScreenChrome::disappearing(*this, *myMapView_, *locator_);
}

void MerchantMapRouteDetailsController::backAction() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void MerchantMapRouteDetailsController::changeBottomViewH() {
    const double appHeight = Screen::main().applicationFrame().height();
    const double width = bottomView_->frame().width();
    const bool open = bottomViewTag_ == 1;
    // Opening puts the panel 40% down the application frame at 60% of its height plus 20; with a
    // height of 647, that is y 258.8 and height 408.2. Closing returns it to the kept y and strip
    // height.
    const Rect panel =
        open ? Rect(0, bottomViewOriY_, width, kPanelHeight) : Rect(0, 0.4 * appHeight, width, 0.6 * appHeight + 20);
    ViewAnimation::animate(kPanelAnimationSeconds, 0, [&] {
        bottomView_->setFrame(panel);
        const Rect list = myTableView_->frame();
        // The list takes all the open panel below the strip and drops back to zero height when
        // closed.
        myTableView_->setFrame(Rect(list.x(), list.y(), list.width(), open ? 0 : panel.height() - kPanelHeight));
    });
    bottomViewTopImg_->setImage(Image::named(open ? "map_route_up.png" : "map_route_down.png"));
    bottomViewTag_ = open ? 0 : 1;
    // The list is reloaded only when opening, as that is the only time it has room to show rows.
    if (!open) myTableView_->reloadData();
}

void MerchantMapRouteDetailsController::doHandlePanAction(GestureRecognizer& recognizer) {
    auto dragged = recognizer.view();
    if (!dragged) return;
    const Point translation = recognizer.translation();
    char line[96];
    std::snprintf(line, sizeof line, "X:%f;Y:%f", translation.x, translation.y);
    log(line);
    const double appHeight = Screen::main().applicationFrame().height();
    const Rect frame = dragged->frame();
    const double t = translation.y;
    // Dragging up gives a negative translation, which raises the top and adds height: a 200-high
    // panel dragged by -30 becomes 230 high, 30 higher.
    const double height = frame.height() - t;
    if (height > 100 && height < 0.66 * appHeight) {
        dragged->setFrame(
            Rect(frame.x(), static_cast<float>(frame.y() + t), frame.width(), static_cast<float>(height)));
    } else if (height > 0.66 * appHeight) {
        dragged->setFrame(Rect(frame.x(), 0.34 * appHeight, frame.width(), 0.66 * appHeight + 20));
    } else {
        // A height of 100 or less drops the panel to the kept y at height 100.
        dragged->setFrame(Rect(frame.x(), bottomViewOriY_, frame.width(), 100));
    }
    // Resetting the translation makes each call see only the movement since the previous one.
    recognizer.setTranslation(Point(0, 0));
}

std::optional<std::string> MerchantMapRouteDetailsController::getMyBundlePath1(const std::string& fileName) {
    return MapBundle::path(fileName);
}

std::shared_ptr<MapAnnotationView> MerchantMapRouteDetailsController::getRouteAnnotationView(
    MapView& mapView, const std::shared_ptr<RouteAnnotation>& annotation) {
    const MarkerKind* kind = markerKind(annotation->type());
    if (!kind) return nullptr;
    auto view = mapView.dequeueReusableAnnotationView(kind->reuseId);
    if (!view) {
        view = std::make_shared<MapAnnotationView>(annotation, kind->reuseId);
        view->setImage(markerImage(kind->file));
        // Raised by half the image's height so that the image's bottom edge sits on the point.
        if (kind->standsOnPoint && view->image()) view->setCenterOffset(Point(0, -view->image()->size().height / 2));
        view->setCanShowCallout(true);
    } else if (kind->turns) {
        // A reused turning view is marked for redraw, as its angle changes with the new
        // annotation.
        view->setNeedsDisplay();
    }
    if (kind->turns) {
        // Always from the bundle's picture, so that a reused view is never turned twice.
        if (auto image = markerImage(kind->file))
            view->setImage(ImageInternalMethod::imageRotatedByDegrees(*image, annotation->degree()));
    }
    view->setAnnotation(annotation);
    return view;
}

std::shared_ptr<MapAnnotationView> MerchantMapRouteDetailsController::viewForAnnotation(
    MapView& mapView, const std::shared_ptr<MapAnnotation>& annotation) {
    // Only route markers get a view here; any other annotation gets null.
    if (auto marker = std::dynamic_pointer_cast<RouteAnnotation>(annotation))
        return getRouteAnnotationView(mapView, marker);
    return nullptr;
}

std::shared_ptr<MapOverlayView> MerchantMapRouteDetailsController::viewForOverlay(
    MapView&, const std::shared_ptr<MapOverlay>& overlay) {
    // Only polylines get a view; it is drawn 3 points wide in part-transparent blue.
    if (!std::dynamic_pointer_cast<MapPolyline>(overlay)) return nullptr;
    auto line = std::make_shared<MapPolylineView>(overlay);
    line->setFillColor(Color(0, 1, 1, 1.0));
    line->setStrokeColor(Color(0, 0, 1, 0.7));
    line->setLineWidth(3.0);
    return line;
}

void MerchantMapRouteDetailsController::calloutTapped(MapView&, const std::shared_ptr<MapAnnotation>&) {
    // A tap on a callout is only logged.
    log("paopaoclick");
}

void MerchantMapRouteDetailsController::positionChanged(const Coordinate& position) {
    if (myMapView_) myMapView_->updateUserLocation(position);
}

void MerchantMapRouteDetailsController::headingChanged(const Coordinate& position, double) {
    // The heading is ignored; only the position updates the map.
    positionChanged(position);
}

}  // namespace norvi

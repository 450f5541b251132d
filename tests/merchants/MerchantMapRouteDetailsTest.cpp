// The route map: its markers and line, the summary, the panel that opens by itself and toggles, the drag
// that snaps, the marker views and the locating it does after the route list let go of the service.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "merchants/ImageInternalMethod.h"
#include "merchants/MerchantMapRouteController.h"
#include "merchants/MerchantMapRouteDetailsController.h"
#include "merchants/RouteAnnotation.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/LocationService.h"
#include "platform/services/RouteSearch.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapAnnotationView.h"
#include "platform/ui/MapPolylineView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewAnimation.h"
#include "support/RouteLines.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

// The application frame of the 320 x 568 screen is 548 high.
constexpr double kA = 548;

// Each test pushes a route screen over a plain root screen and inspects its map, panel and step
// list.
class MerchantMapRouteDetailsTest : public ScreenFixture {
protected:
    // Route type 0 takes a transit line, 1 a driving line, and any other value a walking line.
    std::shared_ptr<MerchantMapRouteDetailsController> open(int routeType, const RouteLine& route) {
        auto screen = std::make_shared<MerchantMapRouteDetailsController>();
        screen->setRouteType(routeType);
        if (routeType == 0) screen->setTransitRouteLine(route);
        if (routeType == 1) screen->setDrivingRouteLine(route);
        if (routeType != 0 && routeType != 1) screen->setWalkingRouteLine(route);
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        return screen;
    }
    static std::vector<std::string> markerTitles(const MapView& map) {
        std::vector<std::string> titles;
        for (const auto& a : map.annotations()) {
            auto marker = std::dynamic_pointer_cast<RouteAnnotation>(a);
            // Markers that are not route annotations show as -1, so a stray marker changes the
            // list.
            titles.push_back(std::to_string(marker ? marker->type() : -1) + ":" + a->title);
        }
        return titles;
    }
};

TEST_F(MerchantMapRouteDetailsTest, StartAndEndMarkersWheneverTheRouteHasAStep) {
    struct Case {
        int steps;
        std::vector<std::string> markers;
    } cases[] = {
        {3, {"0:起点", "3:第1步 <b>东</b>行", "3:第2步 <b>东</b>行", "1:终点", "3:第3步 <b>东</b>行"}},
        // A route of one step is marked at both ends too.
        {1, {"0:起点", "1:终点", "3:第1步 <b>东</b>行"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        auto screen = open(1, routeLineOf(c.steps));
        const auto& map = *screen->myMapView();
        EXPECT_EQ(markerTitles(map), c.markers);
        if (c.steps > 0) {
            EXPECT_EQ(map.annotations().front()->coordinate, (Coordinate{39.9, 116.4}));
            auto end = map.annotations()[map.annotations().size() - 2];
            // The end sits at the last step's far point, 0.01 per step north of the start; for 3
            // steps that is 39.93.
            EXPECT_EQ(end->coordinate, (Coordinate{39.9 + 0.01 * c.steps, 116.4}));
        }
        // One line through every step's track, in step order.
        ASSERT_EQ(map.overlays().size(), 1u);
        auto line = std::dynamic_pointer_cast<MapPolyline>(map.overlays()[0]);
        ASSERT_TRUE(line);
        // The line carries two points for each step, all in one overlay.
        EXPECT_EQ(line->points.size(), static_cast<std::size_t>(2 * c.steps));
        auto lineView = std::dynamic_pointer_cast<MapPolylineView>(map.viewForOverlay(line));
        ASSERT_TRUE(lineView);
        EXPECT_EQ(lineView->strokeColor(), Color(0, 0, 1, 0.7));
        EXPECT_EQ(lineView->fillColor(), Color(0, 1, 1, 1));
        EXPECT_EQ(lineView->lineWidth(), 3.0);
    }
}

TEST_F(MerchantMapRouteDetailsTest, TheSummaryFollowsTheMode) {
    // 12345 shows as "12.35公里", with two decimals. The summary ignores the zero in the time fields
    // and shows "1小时" here.
    const auto route = routeLineOf(3, 12345, {0, 1, 25, 0}, {"", "12路", "地铁1号线"});
    struct Case {
        int routeType;
        const char* title;
        const char* message;
    } cases[] = {{0, "12路 - 地铁1号线", "1小时   |   12.35公里"},
                 {1, "第1步  东 行", "1小时   |   12.35公里"},
                 {2, "第1步  东 行", "1小时  |  12.35公里"}};
    for (const Case& c : cases) {
        auto screen = open(c.routeType, route);
        EXPECT_EQ(screen->routeTitle()->text(), c.title);
        EXPECT_EQ(screen->routeMessage()->text(), c.message);
    }
    auto empty = open(1, routeLineOf(0, 45, {0, 0, 0, 0}));
    EXPECT_EQ(empty->routeTitle()->text(), "");
    // With no steps the title is empty and the message starts with the separator. 45 shows as
    // "0.05公里".
    EXPECT_EQ(empty->routeMessage()->text(), "   |   0.05公里");
}

TEST_F(MerchantMapRouteDetailsTest, ThePanelOpensAfterPointEightSecondsAndToggles) {
    auto screen = open(0, routeLineOf(4, 1000, {}, {"1路", "", "2路"}));
    const auto& panel = screen->bottomView();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // Closed, the panel is 80 high at the screen's bottom: y = 568 - 80 = 488.
    EXPECT_EQ(panel->frame(), Rect(0, 568 - 80, 320, 80));
    EXPECT_EQ(screen->bottomViewOriY(), 488);
    advance(0.79);
    EXPECT_EQ(screen->bottomViewTag(), 0);
    EXPECT_EQ(screen->bottomViewTopImg()->image()->name(), "map_route_up.png");
    // At 0.8 s the panel opens by itself. Open means y = 0.4 × 548 = 219.2 and height = 0.6 × 548
    // + 20 = 348.8.
    advance(0.01);
    EXPECT_EQ(screen->bottomViewTag(), 1);
    EXPECT_EQ(panel->frame(), Rect(0, 0.4 * kA, 320, 0.6 * kA + 20));
    // The step list fills the panel below its 80-point head: 348.8 - 80 = 268.8.
    EXPECT_EQ(screen->myTableView()->frame().height(), 0.6 * kA + 20 - 80);
    EXPECT_EQ(screen->bottomViewTopImg()->image()->name(), "map_route_down.png");
    auto animation = ViewAnimation::lastFor(*panel, "frame");
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->duration, 0.5);

    // The step list: a row per step, its icon by the step's kind.
    const auto& list = *screen->myTableView();
    ASSERT_EQ(list.numberOfRowsInSection(0), 4);
    EXPECT_EQ(list.rectForRowAtIndexPath({0, 0}).height(), 50);
    auto busRow = list.cellForRowAtIndexPath({0, 0});
    auto walkRow = list.cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(busRow && walkRow);
    EXPECT_EQ(busRow->textLabel()->text(), "第1步 <b>东</b>行");
    // Step 1 has the line name "1路" and gets the transit icon; step 2 has an empty name and gets
    // the walking icon.
    EXPECT_EQ(busRow->imageView()->image()->name(), "map_transit_normal2.png");
    EXPECT_EQ(walkRow->imageView()->image()->name(), "map_walk_normal2.png");

    screen->bottomViewTopBtn()->tap();
    EXPECT_EQ(panel->frame(), Rect(0, 488, 320, 80));
    EXPECT_EQ(screen->myTableView()->frame().height(), 0);
    EXPECT_EQ(screen->bottomViewTag(), 0);
    // Two toggles bring the panel back to the closed frame.
    screen->changeBottomViewH();
    screen->changeBottomViewH();
    EXPECT_EQ(panel->frame(), Rect(0, 488, 320, 80));
}

TEST_F(MerchantMapRouteDetailsTest, ADragFollowsTheFingerOrSnaps) {
    struct Case {
        Rect from;
        double translation;
        Rect to;
    } cases[] = {
        {Rect(0, 488, 320, 80), -100, Rect(0, 388, 320, 180)},                    // follows
        {Rect(0, 488, 320, 100), 10, Rect(0, 488, 320, 100)},                     // 90 high: shut
        {Rect(0, 488, 320, 80), -20, Rect(0, 488, 320, 100)},                     // exactly 100: shut
        {Rect(0, 200, 320, 300), -100, Rect(0, 0.34 * kA, 320, 0.66 * kA + 20)},  // past 0.66 A: open
        {Rect(0, 219.2, 320, 348.8), 0.5, Rect(0, 219.7, 320, 348.3)},            // a small pull down follows
    };
    auto screen = open(1, routeLineOf(2));
    const auto& recognizer = screen->panRecognizer();
    // The recognizer sits on the panel itself.
    ASSERT_EQ(recognizer->view(), screen->bottomView());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        screen->bottomView()->setFrame(c.from);
        recognizer->setTranslation(Point(0, c.translation));
        recognizer->fire();
        const Rect f = screen->bottomView()->frame();
        EXPECT_NEAR(f.y(), c.to.y(), 1e-3);
        EXPECT_NEAR(f.height(), c.to.height(), 1e-3);
        // Each move is consumed, so the next event's translation starts from zero.
        EXPECT_EQ(recognizer->translation(), Point(0, 0));
        // A drag never marks the panel as opened.
        EXPECT_EQ(screen->bottomViewTag(), 0);
    }
}

TEST_F(MerchantMapRouteDetailsTest, MarkerViewsByKind) {
    auto screen = open(1, routeLineOf(2));
    auto& map = *screen->myMapView();
    const auto& markers = map.annotations();
    auto start = map.viewForAnnotation(markers[0]);
    ASSERT_TRUE(start && start->image());
    EXPECT_EQ(start->reuseIdentifier(), "start_node");
    // The start and end pictures are lifted by half their height, so each picture's bottom edge
    // sits on the point.
    EXPECT_EQ(start->centerOffset(), Point(0, -start->image()->size().height / 2));
    EXPECT_TRUE(start->canShowCallout());
    auto rail = map.viewForAnnotation(markers[1]);
    // Step markers of a driving route use the rail view.
    EXPECT_EQ(rail->reuseIdentifier(), "rail_node");
    EXPECT_EQ(rail->centerOffset(), Point(0, 0));
    EXPECT_EQ(map.viewForAnnotation(markers[2])->reuseIdentifier(), "end_node");

    // Turned markers: a reused view is redrawn with the bundle's picture turned once.
    auto turn = std::make_shared<RouteAnnotation>(Coordinate{39.9, 116.4}, "右转", RouteAnnotation::kRouteNode);
    turn->setDegree(90);
    map.addAnnotation(turn);
    auto first = map.viewForAnnotation(turn);
    ASSERT_TRUE(first && first->image());
    EXPECT_EQ(first->reuseIdentifier(), "route_node");
    const int width = first->image()->pixelWidth(), height = first->image()->pixelHeight();
    map.removeAnnotation(turn);
    map.addAnnotation(turn);
    auto again = map.viewForAnnotation(turn);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->displayRequests(), 1);
    EXPECT_EQ(again->image()->pixelWidth(), width);
    EXPECT_EQ(again->image()->pixelHeight(), height);
    // An annotation kind of 6 gets no view.
    EXPECT_FALSE(screen->getRouteAnnotationView(map, std::make_shared<RouteAnnotation>(Coordinate{}, "?", 6)));
    // The bundle lookup returns nothing for an empty name or a name that climbs out with "../".
    EXPECT_FALSE(MerchantMapRouteDetailsController::getMyBundlePath1(""));
    EXPECT_FALSE(MerchantMapRouteDetailsController::getMyBundlePath1("../ico_locate.png"));
}

TEST_F(MerchantMapRouteDetailsTest, AnImageTurnedByNinetyDegreesKeepsItsPixelSize) {
    // Every byte is 255, so the 6 × 2 source is fully opaque.
    std::vector<std::uint8_t> rgba(6 * 2 * 4, 255);
    auto image = Image::withPixels(6, 2, rgba, 2.0);
    auto turned = ImageInternalMethod::imageRotatedByDegrees(*image, 90);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->pixelWidth(), 6);
    EXPECT_EQ(turned->pixelHeight(), 2);
    // The turned image keeps the source's pixel size but has scale 1 instead of 2.
    EXPECT_EQ(turned->scale(), 1.0);
    // Turned a quarter, the wide bar covers only the middle of the canvas.
    EXPECT_EQ(turned->pixelAt(0, 0).a, 0);
    EXPECT_EQ(turned->pixelAt(2, 0).a, 1);
}

TEST_F(MerchantMapRouteDetailsTest, TheMapLocatesOnceTheRouteListHasLetGo) {
    app().setLatitude(39.9f);
    app().setLongitude(116.4f);
    RouteSearch::resetForTesting();
    // Transit searches answer with one two-step route; the answer is reset at the end of the test
    // so it does not reach other tests.
    RouteSearch::setAnswer(RouteMode::Transit, RouteSearchResult{0, {routeLineOf(2)}});
    auto routes = std::make_shared<MerchantMapRouteController>();
    routes->setTypeStr(1);
    routes->setMerchantAddress(std::string("某处"));
    routes->setXpoint(116.45f);
    routes->setYpoint(39.95f);
    show(routes);
    // Draining lets the search reply fill the route list before its row is tapped.
    RunLoop::main().drainPosted();
    routes->myTableView()->tapRow({0, 0});
    auto details = std::dynamic_pointer_cast<MerchantMapRouteDetailsController>(nav->topViewController());
    ASSERT_TRUE(details);
    // The map starts centered on the stored coordinates.
    EXPECT_EQ(details->myMapView()->centerCoordinate(), (Coordinate{39.9f, 116.4f}));
    EXPECT_TRUE(LocationService::shared().isUpdatingLocation());
    LocationService::shared().simulateLocation(31.2, 121.5);
    RunLoop::main().drainPosted();
    // A fix on the details map updates both the stored latitude and the map's user location.
    EXPECT_FLOAT_EQ(app().latitude(), 31.2f);
    EXPECT_EQ(details->myMapView()->userLocation(), (Coordinate{31.2, 121.5}));

    details->backAction();
    EXPECT_EQ(nav->topViewController(), routes);
    // Going back leaves the route list on top, and it starts locating again.
    EXPECT_TRUE(LocationService::shared().isUpdatingLocation());  // the route list locates again
    RouteSearch::resetForTesting();
}

}  // namespace
}  // namespace norvi

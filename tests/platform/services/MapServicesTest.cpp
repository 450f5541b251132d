/*
 * Checks the map services around the projection: route searches whose answers arrive on the main
 * run loop, the sample routes they can be answered with, the location service's start, stop and
 * failure reports, hand-offs to the system maps, escaping of addresses inside a URL, finding files
 * in the map bundle, and map rectangles. The fixture resets the run loop and the shared services
 * before and after each test and switches to a manual clock. Because results are posted, the tests
 * check that nothing is heard until RunLoop::main().drainPosted() runs the posted work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationService.h"
#include "platform/services/MapBundle.h"
#include "platform/services/MapProjection.h"
#include "platform/services/RouteSearch.h"
#include "platform/services/SampleRoutes.h"
#include "platform/services/SystemMaps.h"
#include "platform/services/UrlParts.h"
#include "support/TempFolder.h"

namespace norvi {
namespace {

class MapServicesTest : public ::testing::Test {
protected:
    // The shared services and the static search records persist between tests, so each test starts
    // from a reset; the manual clock keeps posted work waiting until it is drained.
    void SetUp() override {
        RunLoop::main().resetForTesting();
        RunLoop::main().useManualClock();
        LocationService::shared().resetForTesting();
        RouteSearch::resetForTesting();
        SystemMaps::shared().resetForTesting();
    }
    void TearDown() override {
        LocationService::shared().resetForTesting();
        RouteSearch::resetForTesting();
        SystemMaps::shared().resetForTesting();
        RunLoop::main().resetForTesting();
    }
};

// Records each delegate call as "mode code route-count" so a test can compare the whole sequence
// at once.
class RouteListener : public RouteSearchDelegate {
public:
    void onGetTransitRouteResult(RouteSearch&, const RouteSearchResult& r, int code) override {
        take("transit", r, code);
    }
    void onGetDrivingRouteResult(RouteSearch&, const RouteSearchResult& r, int code) override {
        take("driving", r, code);
    }
    void onGetWalkingRouteResult(RouteSearch&, const RouteSearchResult& r, int code) override {
        take("walking", r, code);
    }
    void take(const std::string& mode, const RouteSearchResult& r, int code) {
        heard.push_back(mode + " " + std::to_string(code) + " " + std::to_string(r.routes.size()));
        // Keeps only the latest result, for checks on its error code.
        last = r;
    }
    std::vector<std::string> heard;
    RouteSearchResult last;
};

constexpr Coordinate kHere{26.0745, 119.2965};
// A straight-line distance of about 2.9 km, the bound checked later for a route's length.
constexpr Coordinate kThere{26.0900, 119.3200};  // about 2.9 km away

TEST_F(MapServicesTest, RouteSearchAnswersLaterToTheDelegateOfThatTime) {
    auto search = std::make_shared<RouteSearch>();
    auto listener = std::make_shared<RouteListener>();
    search->setDelegate(listener);
    RouteSearchResult one;
    one.routes.resize(1);
    one.routes[0].distance = 12345;
    // Answers are set per mode; only driving gets one here, so the walking search falls back.
    RouteSearch::setAnswer(RouteMode::Driving, one);

    EXPECT_TRUE(search->drivingSearch(kHere, kThere));
    EXPECT_TRUE(search->walkingSearch(kHere, kThere));  // neither answer nor rule: nothing found
    EXPECT_TRUE(listener->heard.empty());               // posted
    RunLoop::main().drainPosted();
    // Walking has no answer, so it reports code 4 with no routes; the errorCode check below shows
    // that code is kNotFound.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"driving 0 1", "walking 4 0"}));
    EXPECT_EQ(listener->last.errorCode, RouteSearch::kNotFound);

    // Refused sends are not recorded and answer nothing; a detached delegate or a gone search hears nothing.
    RouteSearch::setRefused(RouteMode::Transit, true);
    // A refused send returns false at once and, as the count below shows, is not added to the sent
    // plans.
    EXPECT_FALSE(search->transitSearch(kHere, kThere, "福州市"));
    search->drivingSearch(kHere, kThere);
    // The delegate is cleared before the posted driving answer runs, so that answer reaches
    // nobody.
    search->setDelegate({});
    RunLoop::main().drainPosted();
    auto other = std::make_shared<RouteSearch>();
    other->setDelegate(listener);
    other->drivingSearch(kHere, kThere);
    // The second search is released before its answer is drained, so the listener hears nothing
    // from it either.
    other.reset();
    RunLoop::main().drainPosted();
    EXPECT_EQ(listener->heard.size(), 2u);

    // The sent plans hold driving, walking and two more drivings: four, without the refused
    // transit.
    ASSERT_EQ(RouteSearch::sentPlans().size(), 4u);
    EXPECT_EQ(RouteSearch::sentPlans()[1].mode, RouteMode::Walking);
    EXPECT_EQ(RouteSearch::sentPlans()[0].to.latitude, kThere.latitude);
    RouteSearch::setRefused(RouteMode::Transit, false);
    // Once the refusal is lifted the same transit search is sent and keeps its city.
    EXPECT_TRUE(search->transitSearch(kHere, kThere, "福州市"));
    EXPECT_EQ(RouteSearch::sentPlans().back().city, "福州市");
}

TEST_F(MapServicesTest, SampleRoutesGiveEachModeItsRoutesAndCodes) {
    struct Case {
        RoutePlan plan;
        int code;
        std::size_t routes;
    };
    const Coordinate nextDoor{26.0746, 119.2966};
    const Coordinate shanghai{31.2304, 121.4737};
    // Transit needs a city and fails with kAmbiguousAddress without one; start and end too close
    // give kTooClose; equal ends, a far walk, a NaN coordinate or latitude 95 give kNotFound.
    const std::vector<Case> cases = {
        {{RouteMode::Transit, kHere, kThere, "福州市"}, RouteSearch::kNoError, 3},
        {{RouteMode::Transit, kHere, kThere, ""}, RouteSearch::kAmbiguousAddress, 0},
        {{RouteMode::Transit, kHere, nextDoor, "福州市"}, RouteSearch::kTooClose, 0},
        {{RouteMode::Driving, kHere, kThere, ""}, RouteSearch::kNoError, 2},
        {{RouteMode::Driving, kHere, kHere, ""}, RouteSearch::kNotFound, 0},
        {{RouteMode::Walking, kHere, kThere, ""}, RouteSearch::kNoError, 1},
        {{RouteMode::Walking, kHere, shanghai, ""}, RouteSearch::kNotFound, 0},
        {{RouteMode::Driving, kHere, Coordinate{std::nan(""), 0}, ""}, RouteSearch::kNotFound, 0},
        {{RouteMode::Driving, Coordinate{95, 0}, kHere, ""}, RouteSearch::kNotFound, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.plan.mode));
        auto result = SampleRoutes::answer(c.plan);
        EXPECT_EQ(result.errorCode, c.code);
        EXPECT_EQ(result.routes.size(), c.routes);
    }

    // A transit route: walks around the lines, tracks joined end to end from start to end.
    auto transit = SampleRoutes::answer({RouteMode::Transit, kHere, kThere, "福州市"});
    const RouteLine& second = transit.routes[1];
    std::vector<std::string> titles;
    for (const auto& step : second.steps)
        if (step.vehicleInfo) titles.push_back(step.vehicleInfo->title);
    // Only the bus and rail steps carry vehicleInfo; walking steps have none.
    EXPECT_EQ(titles, (std::vector<std::string>{"36路", "地铁1号线"}));
    EXPECT_EQ(second.steps[3].stepType, RouteLine::Step::kRailStep);
    EXPECT_EQ(second.steps[0].stepType, RouteLine::Step::kWalkStep);
    EXPECT_EQ(second.starting.location.latitude, kHere.latitude);
    EXPECT_EQ(second.terminal.location.longitude, kThere.longitude);
    // The first step starts exactly at the start coordinate's map point.
    EXPECT_EQ(second.steps.front().points.front(), MapProjection::pointForCoordinate(kHere));
    // Each step begins where the one before ended, so the steps join into one unbroken line.
    for (std::size_t i = 1; i < second.steps.size(); ++i)
        EXPECT_EQ(second.steps[i].points.front(), second.steps[i - 1].points.back());
    // The route is longer than the 2.9 km straight-line distance between the ends.
    EXPECT_GT(second.distance, 2900);
    EXPECT_GT(second.duration.minutes + 60 * second.duration.hours, 0);
}

class LocatingListener : public LocationObserver {
public:
    void willStartLocatingUser() override { heard.push_back("start"); }
    void didStopLocatingUser() override { heard.push_back("stop"); }
    void didFailToLocateUser(int code) override { heard.push_back("fail " + std::to_string(code)); }
    std::vector<std::string> heard;
};

// Locating counts as on while location or heading updates run: a failure is reported only while
// on, a second start adds nothing, and "stop" comes only once both have ended.
TEST_F(MapServicesTest, LocatingReportsItsStartStopAndFailures) {
    auto& service = LocationService::shared();
    auto listener = std::make_shared<LocatingListener>();
    service.addObserver(listener);
    service.simulateFailure(1);  // not locating: nothing to fail
    service.start();
    service.startUpdatingLocation();  // already on: no second start
    service.simulateFailure(2);
    // Heading stops but location keeps running, so no "stop" is reported yet.
    service.stopUpdatingHeading();  // location still on
    service.stopUpdatingLocation();
    service.startUpdatingHeading();
    service.stop();
    EXPECT_TRUE(listener->heard.empty());  // posted
    RunLoop::main().drainPosted();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start", "fail 2", "stop", "start", "stop"}));
}

TEST_F(MapServicesTest, SystemMapsHandoffsAreRecordedWithTheirItemsAndOptions) {
    auto& maps = SystemMaps::shared();
    // No items means no hand-off, and nothing is recorded.
    EXPECT_FALSE(maps.openMaps({}, {}));
    SystemMaps::LaunchOptions options{SystemMaps::kDirectionsModeDriving, true};
    EXPECT_TRUE(maps.openMaps({SystemMaps::currentLocation(), SystemMaps::place(kThere, "to name")}, options));
    ASSERT_EQ(maps.handoffs().size(), 1u);
    const auto& h = maps.handoffs()[0];
    ASSERT_EQ(h.items.size(), 2u);
    EXPECT_TRUE(h.items[0].isCurrentLocation);
    EXPECT_FALSE(h.items[1].isCurrentLocation);
    EXPECT_EQ(h.items[1].name, "to name");
    // No address was given for the place, so the optional address stays empty.
    EXPECT_FALSE(h.items[1].address);
    EXPECT_EQ(h.items[1].coordinate.latitude, kThere.latitude);
    // The mode constant is recorded as its string, "driving".
    EXPECT_EQ(h.options.directionsMode, "driving");
    EXPECT_TRUE(h.options.showsTraffic);
}

TEST(MapAddressEscaping, KeepsTheAddressPunctuationAndEscapesTheRest) {
    // The first case keeps the URL's own :/?=&, punctuation and escapes only the '|' and each byte
    // of the non-ASCII name; the third shows unreserved and sub-delimiter characters kept as they
    // are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"baidumap://map/direction?origin=latlng:1.5,2|name:我的位置&mode=driving",
         "baidumap://map/direction?origin=latlng:1.5,2%7Cname:%E6%88%91%E7%9A%84%E4%BD%8D%E7%BD%AE&mode=driving"},
        {"a b\"<>#%^`{}\\[]", "a%20b%22%3C%3E%23%25%5E%60%7B%7D%5C%5B%5D"},
        {"-._~;+$@!*'()", "-._~;+$@!*'()"},
        {std::string("x\ny\0z", 5), "x%0Ay%00z"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UrlParts::escapeAddress(in), out) << in;
    // Escaping twice escapes the first escapes' "%".
    EXPECT_EQ(UrlParts::escapeAddress(UrlParts::escapeAddress("|")), "%257C");
}

TEST(MapBundlePaths, FindFilesInsideTheBundleOnly) {
    TempFolder folder;
    // Resources are pointed at a temporary folder so the bundle and a file beside it can be made
    // for this test.
    Paths::setResourcesDir(folder.path());
    std::filesystem::create_directories(folder.path() + "/MapService.bundle/images");
    std::ofstream(folder.path() + "/MapService.bundle/images/marker_start.png") << "x";
    std::ofstream(folder.path() + "/outside.png") << "x";
    EXPECT_EQ(MapBundle::path(MapBundle::kStartMarker), folder.path() + "/MapService.bundle/images/marker_start.png");
    // An empty name, a missing file, paths that climb out of the bundle, an absolute path and a
    // directory all give no path.
    for (const char* name :
         {"", "images/marker_end.png", "../outside.png", "images/../../outside.png", "/etc/passwd", "images"})
        EXPECT_FALSE(MapBundle::path(name)) << name;
    // Puts the resources folder back so later tests don't see the temporary one.
    Paths::resetForTesting();
}

TEST(MapProjectionRects, RectangleBetweenCornersAndTheVisibleRectOfAZoom) {
    const MapRect r = MapProjection::rectForCoordinates(Coordinate{26.1, 119.2}, Coordinate{26.0, 119.4});
    const MapPoint nw = MapProjection::pointForCoordinate(Coordinate{26.1, 119.2});
    // The rectangle's origin is the north-west corner, since northern places have smaller y.
    EXPECT_EQ(r.origin, nw);
    EXPECT_GT(r.width, 0);
    EXPECT_GT(r.height, 0);
    // A corner with an invalid latitude, or a NaN centre below, gives an empty MapRect.
    EXPECT_EQ(MapProjection::rectForCoordinates(Coordinate{91, 0}, kHere), MapRect{});
    EXPECT_EQ(MapProjection::visibleRect(Coordinate{std::nan(""), 0}, 15, 320, 480), MapRect{});
    // At zoom 18 a view 100 wide spans 400 map units, four units for each view unit.
    EXPECT_DOUBLE_EQ(MapProjection::visibleRect(kHere, 18, 100, 50).width, 400);
}

}  // namespace
}  // namespace norvi

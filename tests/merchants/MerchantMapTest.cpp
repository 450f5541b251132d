// The merchant map: the store's pin one second after the map opens, the locate button before and after the
// route list, and the hand-off of the trip to the map apps the phone has.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "merchants/MapAppHandoff.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantMapController.h"
#include "merchants/MerchantMapRouteController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationService.h"
#include "platform/services/RouteSearch.h"
#include "platform/services/SystemMaps.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapPinAnnotationView.h"
#include "platform/ui/NavigationController.h"
#include "support/ScreenFixture.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

// Tests MerchantMapController, pushed over a plain screen the way the store detail pushes it, with
// a named store at a chosen point. The pin appears only after a one-second timer. Location starts
// when the map opens and stops when the route list is pushed. The maps sheet hands the trip either
// to Application as a URL or to SystemMaps. SetUp resets RouteSearch and SystemMaps and collects
// log lines, which tests count, and choose opens the sheet through phoneMapsAction and taps the
// entry with a given title.
class MerchantMapTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        RouteSearch::resetForTesting();
        SystemMaps::shared().resetForTesting();
        // Lines are kept in order; tests check the first line, the last line and counts.
        setLogSinkForTesting([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // Removed before the fixture's teardown, as the sink captures this.
        setLogSinkForTesting(nullptr);
        ScreenFixture::TearDown();
        RouteSearch::resetForTesting();
    }

    // The latitude goes to Ypoint and the longitude to Xpoint; the defaults are the (30, 120) the
    // first test expects as the map centre.
    std::shared_ptr<MerchantMapController> openMap(float latitude = 30.0f, float longitude = 120.0f) {
        auto merchant = std::make_shared<Merchant>();
        merchant->setName(std::string("海港餐厅"));
        merchant->setAddress(std::string("东城区王府井大街88号"));
        merchant->setYpoint(latitude);
        merchant->setXpoint(longitude);
        auto map = std::make_shared<MerchantMapController>();
        map->setMerchant(merchant);
        // Opened from a store, as the store detail pushes it.
        show(std::make_shared<ViewController>());
        nav->pushViewController(map, false);
        return map;
    }
    // Chooses the sheet's entry with the title.
    static void choose(MerchantMapController& map, const std::string& title) {
        // The sheet is shown first so its entries can be tapped; a missing title fails the test
        // without stopping it.
        map.phoneMapsAction();
        const auto& sheet = map.mapsSheet();
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitleAtIndex(i) == title) {
                sheet->tapButton(i);
                return;
            }
        ADD_FAILURE() << "no sheet entry " << title;
    }

    std::vector<std::string> lines;
};

TEST_F(MerchantMapTest, ThePinDropsOneSecondAfterTheMapOpens) {
    auto map = openMap();
    const auto& mapView = map->myMapView();
    EXPECT_EQ(mapView->centerCoordinate(), (Coordinate{30.0, 120.0}));
    // The map opens at zoom 16 on the store, without showing the user and with the navigation bar
    // hidden.
    EXPECT_EQ(mapView->zoomLevel(), 16);
    EXPECT_FALSE(mapView->showsUserLocation());
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(findLabel(map->view(), "海港餐厅"));
    EXPECT_TRUE(findLabel(map->view(), "东城区王府井大街88号"));

    // advance moves the test clock: at 0.99 s the map has no pin, at 1.00 s it has the store's
    // pin.
    advance(0.99);
    EXPECT_TRUE(mapView->annotations().empty());
    advance(0.01);
    ASSERT_EQ(mapView->annotations().size(), 1u);
    const auto pin = mapView->annotations().front();
    EXPECT_EQ(pin->title, "海港餐厅");
    EXPECT_EQ(pin->coordinate, (Coordinate{30.0, 120.0}));
    auto pinView = std::dynamic_pointer_cast<MapPinAnnotationView>(mapView->viewForAnnotation(pin));
    ASSERT_TRUE(pinView);
    EXPECT_EQ(pinView->reuseIdentifier(), "renameMark");
    EXPECT_TRUE(pinView->animatesDrop());
    ASSERT_TRUE(pinView->image());
    // One pin view serves the map for good.
    auto other = std::make_shared<MapAnnotation>(Coordinate{30.1, 120.1}, "x");
    mapView->addAnnotation(other);
    EXPECT_EQ(mapView->viewForAnnotation(other), pinView);

    // Tapping the pin and then its callout writes "paopaoclick" as the last log line.
    mapView->tapAnnotation(pin);
    mapView->tapCallout(pin);
    EXPECT_EQ(lines.back(), "paopaoclick");
}

TEST_F(MerchantMapTest, APinNotYetDroppedGoesWithTheScreen) {
    auto map = openMap();
    // Just opened, the pin's timer has not fired yet.
    EXPECT_TRUE(map->isPinPending());
    nav.reset();
    closeAll();
    // Once the test drops every reference, the controller is freed even though its pin timer was
    // still pending.
    std::weak_ptr<MerchantMapController> gone = map;
    map.reset();
    EXPECT_TRUE(gone.expired());
    advance(2);  // nothing left to fire: the fixture's teardown finds no timer
}

TEST_F(MerchantMapTest, LocateCentresOnTheLastPositionAlsoAfterTheRouteList) {
    auto map = openMap();
    // Opening the map starts location updates and logs "start locate" before anything else.
    EXPECT_TRUE(LocationService::shared().isUpdatingLocation());
    EXPECT_EQ(lines.front(), "start locate");
    LocationService::shared().simulateLocation(39.9, 116.4);
    // The simulated fix reaches app() later, so the loop runs until the stored latitude is set.
    runUntil([] { return app().latitude() != 0; });
    EXPECT_FLOAT_EQ(app().latitude(), 39.9f);
    EXPECT_EQ(map->myMapView()->userLocation(), (Coordinate{39.9, 116.4}));

    // The route list gets the same merchant with typeStr 0 and shows the navigation bar; popping
    // back hides it again.
    ASSERT_TRUE(tapButton(map->view(), "线路查询"));
    auto routes = std::dynamic_pointer_cast<MerchantMapRouteController>(nav->topViewController());
    ASSERT_TRUE(routes);
    EXPECT_EQ(routes->merchant(), map->merchant());
    EXPECT_EQ(routes->typeStr(), 0);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(nav->isNavigationBarHidden());

    // The centre is moved away first so the check shows that locateAction recentres on app()'s
    // stored position and turns on the user's location.
    map->myMapView()->setCenterCoordinate({1, 1});
    map->locateAction();
    EXPECT_EQ(map->myMapView()->centerCoordinate(), (Coordinate{app().latitude(), app().longitude()}));
    EXPECT_TRUE(map->myMapView()->showsUserLocation());
    // "《" leaves the map, and the navigation bar comes back.
    ASSERT_TRUE(tapButton(map->view(), "《"));
    EXPECT_NE(nav->topViewController(), map);
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(MerchantMapTest, TheSheetListsTheInstalledMapAppsInOrder) {
    struct Case {
        // schemes are what Application reports as installed, and titles are the expected entries.
        // In these cases the system maps entry comes with "https", Baidu Map precedes Amap, and
        // with nothing installed only 取消 remains.
        std::set<std::string> schemes;
        std::vector<std::string> titles;
    } cases[] = {
        {{"https", "iosamap"}, {MapAppHandoff::kSystemMapsTitle, MapAppHandoff::kAmapTitle}},
        {{"https", "baidumap", "iosamap"},
         {MapAppHandoff::kSystemMapsTitle, MapAppHandoff::kBaiduMapTitle, MapAppHandoff::kAmapTitle}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Application::shared().setInstalledSchemes(c.schemes);
        auto map = openMap();
        EXPECT_EQ(map->myPhoneMapsArray(), c.titles);
        const auto& sheet = map->mapsSheet();
        // There is one button more than the titles, because 取消 comes last.
        ASSERT_EQ(sheet->numberOfButtons(), static_cast<int>(c.titles.size()) + 1);
        EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->numberOfButtons() - 1), "取消");
        map->phoneMapsAction();
        EXPECT_TRUE(sheet->isVisible());
        // "取消" hands nothing over.
        sheet->tapButton(sheet->cancelButtonIndex());
        EXPECT_TRUE(Application::shared().openedURLs().empty());
        EXPECT_TRUE(SystemMaps::shared().handoffs().empty());
    }
}

TEST_F(MerchantMapTest, AmapGetsTheStoreMovedOntoItsDatum) {
    Application::shared().setInstalledSchemes({"https", "iosamap"});
    auto map = openMap(30.0f, 120.0f);
    // Second entry when Baidu Map is missing.
    map->phoneMapsAction();
    // Entry 1 is Amap, since the sheet lists the system maps first.
    map->mapsSheet()->tapButton(1);
    ASSERT_EQ(Application::shared().openedURLs().size(), 1u);
    // The URL carries the store's point moved by a fixed amount: 30.0 becomes 29.996720 and 120.0
    // becomes 119.988150, printed with six decimals.
    EXPECT_EQ(Application::shared().openedURLs()[0],
              "iosamap://navi?sourceApplication=app%20name&backScheme=gaodemap&poiname=%E7%BB%88%E7%82%B9"
              "&lat=29.996720&lon=119.988150&dev=1&style=2");
    // A longitude stored as a float is widened before the offset.
    EXPECT_NE(MapAppHandoff::amapAddress(22.5f, 114.0579f).find("lon=114.046049"), std::string::npos);
}

TEST_F(MerchantMapTest, BaiduMapGetsTheRouteFromTheUsersPosition) {
    Application::shared().setInstalledSchemes({"https", "baidumap"});
    // The user's stored position becomes the origin of the Baidu route.
    app().setLatitude(39.9f);
    app().setLongitude(116.4f);
    auto map = openMap(22.5f, 114.0579f);
    choose(*map, MapAppHandoff::kBaiduMapTitle);
    ASSERT_EQ(Application::shared().openedURLs().size(), 1u);
    // Origin and destination go unshifted with float values widened, so 39.9f prints as 39.900002
    // and 114.0579f as 114.057899. The separators are | in baiduAddress's result and %7C in the
    // opened URL.
    EXPECT_EQ(Application::shared().openedURLs()[0],
              "baidumap://map/direction?origin=latlng:39.900002,116.400002%7Cname:%E6%88%91%E7%9A%84%E4%BD%8D%E7%BD%AE"
              "&destination=latlng:22.500000,114.057899%7Cname:%E7%BB%88%E7%82%B9&mode=driving");
    // Without a known position the route starts at (0, 0).
    EXPECT_NE(MapAppHandoff::baiduAddress(0, 0, 1, 2).find("origin=latlng:0.000000,0.000000|"), std::string::npos);
}

TEST_F(MerchantMapTest, ThePhonesMapsAppGetsADrivingTripToTheStore) {
    Application::shared().setInstalledSchemes({"https"});
    auto map = openMap(30.0f, 120.0f);
    choose(*map, MapAppHandoff::kSystemMapsTitle);
    // With only https installed, the system maps entry is handed over as one SystemMaps call.
    ASSERT_EQ(SystemMaps::shared().handoffs().size(), 1u);
    const auto& handoff = SystemMaps::shared().handoffs()[0];
    ASSERT_EQ(handoff.items.size(), 2u);
    // The trip runs from the current location to the store's point, named "to name" with no
    // address, in driving mode with traffic shown; no URL is opened.
    EXPECT_TRUE(handoff.items[0].isCurrentLocation);
    EXPECT_EQ(handoff.items[1].coordinate, (Coordinate{30.0, 120.0}));
    EXPECT_EQ(handoff.items[1].name, "to name");
    EXPECT_FALSE(handoff.items[1].address);
    EXPECT_EQ(handoff.options.directionsMode, SystemMaps::kDirectionsModeDriving);
    EXPECT_TRUE(handoff.options.showsTraffic);
    EXPECT_TRUE(Application::shared().openedURLs().empty());
}

TEST_F(MerchantMapTest, LeavingStopsLocatingForGood) {
    auto map = openMap();
    // Pushing the route list stops location exactly once.
    ASSERT_TRUE(tapButton(map->view(), "线路查询"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "stop locate"), 1);
    nav->popViewControllerAnimated(false);
    // The route list gave the service back; the map does not start it again.
    EXPECT_FALSE(LocationService::shared().isUpdatingLocation());
    // The map stays its map view's delegate, yet a later location failure logs no "location
    // error", because updates are off.
    EXPECT_EQ(map->myMapView()->delegate().get(), static_cast<MapViewDelegate*>(map.get()));
    LocationService::shared().simulateFailure(3);
    RunLoop::main().drainPosted();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "location error"), 0);
}

TEST_F(MerchantMapTest, AMapWithoutAStoreShowsNothingOfOne) {
    auto map = std::make_shared<MerchantMapController>();
    show(map);
    // With no merchant there is no pin after the timer's second, the map stays at (0, 0), and
    // entry 0 of the sheet hands nothing to SystemMaps.
    advance(2);
    EXPECT_TRUE(map->myMapView()->annotations().empty());
    EXPECT_EQ(map->myMapView()->centerCoordinate(), (Coordinate{0, 0}));
    map->phoneMapsAction();
    map->mapsSheet()->tapButton(0);
    EXPECT_TRUE(SystemMaps::shared().handoffs().empty());
}

}  // namespace
}  // namespace norvi

/*
 * These tests drive the nearby map screen, which loads pins of one of four kinds from a faked
 * server and shows them on its map view. The fixture's open() answers all four kinds' ctls, with
 * items only for the chosen kind, and then creates and shows the controller. firstLoad() starts
 * the first load through a region change and takes its reply. Helpers pan by a given number of
 * metres, find buttons by image name and find pins by title. Together the tests cover when loads
 * start or are dropped, how replies replace pins, the pin panel, the detail and route screens, the
 * map-app hand-offs and location updates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantMapRouteController.h"
#include "merchants/NearbyMapController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/LocationService.h"
#include "platform/services/MapProjection.h"
#include "platform/services/SystemMaps.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapAnnotationView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "support/ScreenFixture.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

using nlohmann::json;

// The centre used throughout. SetUp stores it, narrowed to float, as the app's own position.
constexpr Coordinate kCentre{39.9042, 116.4074};

// A pin's item as each kind's list replies carry it.
json itemOf(int myType, int id, const std::string& name, double lng, double lat) {
    // Kinds 0 and 3 carry a numeric id and kinds 1 and 2 a string id. Kind 3, and any other kind,
    // also gets an address built from the name plus "路1号", which the store panel and route screen
    // show.
    switch (myType) {
        case 0:
            return {{"id", id}, {"name", name}, {"xpoint", lng}, {"ypoint", lat}};
        case 1:
            return {{"id", std::to_string(id)}, {"name", name}, {"xpoint", lng}, {"ypoint", lat}};
        case 2:
            return {{"id", std::to_string(id)}, {"name", name}, {"xpoint", lng}, {"ypoint", lat}};
        default:
            return {{"id", id}, {"name", name}, {"address", name + "路1号"}, {"xpoint", lng}, {"ypoint", lat}};
    }
}

// Indexed directly by myType, so only 0 to 3 may be passed.
const char* ctlOf(int myType) {
    static const char* ctls[] = {"tuan", "events", "youhuis", "stores"};
    return ctls[myType];
}

class NearbyMapTest : public ScreenFixture {
protected:
    // The shared SystemMaps is reset so that earlier hand-offs are not counted. The stored
    // position set here is what the locate button and the map-app URLs use.
    void SetUp() override {
        ScreenFixture::SetUp();
        SystemMaps::shared().resetForTesting();
        app().setLatitude(static_cast<float>(kCentre.latitude));
        app().setLongitude(static_cast<float>(kCentre.longitude));
    }
    void TearDown() override {
        // The controller goes first, then any sheet it left open, and the shared map service is
        // reset before the base fixture tears down.
        map.reset();
        ActionSheet::dismissAllForTesting();
        SystemMaps::shared().resetForTesting();
        ScreenFixture::TearDown();
    }

    // The map of the kind, its list answered with the items.
    void open(int myType, json items = json::array()) {
        // Every kind's ctl answers with status 1, but only the chosen kind's reply carries the
        // items. A request sent to the wrong ctl would therefore show up as a map without pins.
        for (int t = 0; t < 4; ++t) {
            const bool mine = t == myType;
            server.on(ctlOf(t), "*", [mine, items](const json&, const RecordedRequest&) {
                return json{{"status", 1}, {"item", mine ? items : json::array()}};
            });
        }
        map = std::make_shared<NearbyMapController>();
        map->setMyType(myType);
        show(map);
    }
    // Loads once through a region change and takes the reply.
    void firstLoad() {
        map->myMapView()->setCenterCoordinate(kCentre);
        answered(1);
    }
    // Pans the map so that its visible rectangle's origin moves `metres` east.
    void panEast(double metres) {
        auto& m = *map->myMapView();
        const MapRect r = m.visibleMapRect();
        // Measures how many metres lie between the origin and a point 1000 map points east, giving
        // map points per metre. For example, if those 1000 points span 250 m, perMetre is 4.
        const double perMetre =
            1 / MapProjection::metersBetweenPoints(r.origin, MapPoint{r.origin.x + 1000, r.origin.y}) * 1000;
        // panBy works in screen points, so the map-point offset is divided by the map points per
        // screen point at the current zoom.
        m.panBy(metres * perMetre / MapProjection::pointsPerScreenPoint(m.zoomLevel()), 0);
    }
    // Looks at the normal-state image of every button under the view and returns the first whose
    // image has this name, or nullptr.
    std::shared_ptr<Button> buttonWithImage(const std::string& name) {
        for (auto& b : findAll<Button>(map->view())) {
            auto image = b->imageForState(ControlState::Normal);
            if (image && image->name() == name) return b;
        }
        return nullptr;
    }
    // Returns the first annotation whose title matches exactly, or nullptr.
    std::shared_ptr<MapAnnotation> pinTitled(const std::string& title) {
        for (auto& a : map->myMapView()->annotations())
            if (a->title == title) return a;
        return nullptr;
    }

    std::shared_ptr<NearbyMapController> map;
};

// Whichever of the first region change, the first heading and the 1.5-second timer comes first loads; what
// comes while that load is out is dropped, and a trigger after the reply loads again.
TEST_F(NearbyMapTest, TheFirstTriggerLoadsAndTriggersDuringALoadAreDropped) {
    // In each case one trigger starts the load and the other two then arrive while it is out.
    struct Case {
        const char* name;
        int first;  // 0 the timer, 1 a region change, 2 the first heading
    } cases[] = {{"the timer", 0}, {"a region change", 1}, {"the first heading", 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        open(0);
        // One second in, still short of the 1.5-second timer, nothing has loaded.
        advance(1.0);
        EXPECT_FALSE(map->isLoading());
        if (c.first == 0) advance(NearbyMapController::kFirstLoadDelay);
        if (c.first == 1) map->myMapView()->setCenterCoordinate(kCentre);
        if (c.first == 2) {
            LocationService::shared().simulateLocation(kCentre.latitude, kCentre.longitude);
            LocationService::shared().simulateHeading(30);
            RunLoop::main().drainPosted();
        }
        EXPECT_TRUE(map->isLoading());
        // The others, while the load is out.
        advance(NearbyMapController::kFirstLoadDelay);
        LocationService::shared().simulateHeading(60);
        map->myMapView()->setCenterCoordinate(Coordinate{kCentre.latitude + 0.1, kCentre.longitude});
        RunLoop::main().drainPosted();
        answered(1);
        // Three triggers came during the load, but only one request was sent.
        EXPECT_EQ(server.requestCount(), 1u);
        EXPECT_FALSE(map->isLoading());
        EXPECT_EQ(server.lastRequest().ctl, "tuan");
        // After the reply the next trigger loads; the heading loads only the first time.
        LocationService::shared().simulateHeading(90);
        RunLoop::main().drainPosted();
        map->myMapView()->setCenterCoordinate(Coordinate{kCentre.latitude + 0.05, kCentre.longitude});
        answered(2);
        // Five more seconds and a settle bring no third request, so the timer does not fire again.
        advance(5);
        settle();
        EXPECT_EQ(server.requestCount(), 2u);
        // The navigation stack and controller are released so that the next case opens a fresh
        // screen.
        nav.reset();
        map.reset();
    }
}

// The distance rule: the visible rectangle's origin against the last rectangle stored from a region change.
TEST_F(NearbyMapTest, ARegionChangeLoadsBeyondAThousandMetresOrWhenTheDistanceCannotBeMeasured) {
    open(3);
    firstLoad();
    const MapRect first = map->myMapView()->visibleMapRect();
    // The first region change stores the visible rectangle as the reference for later distances.
    EXPECT_EQ(map->oldRect(), first);

    panEast(800);  // below: nothing
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
    // The distance is measured from the stored reference and not from the last pan, so 800 + 150 =
    // 950 m still falls short of 1000.
    panEast(150);  // 950 m from the reference: still nothing
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(map->oldRect(), first);

    // 800 + 150 + 250 = 1200 m passes the threshold.
    panEast(250);  // 1200 m: loads the new bounds and becomes the reference
    answered(2);
    const MapRect now = map->myMapView()->visibleMapRect();
    EXPECT_EQ(map->oldRect(), now);
    // The request carries only a ctl, with no act, and the corners of the new visible rectangle as
    // bounds.
    json sent = server.lastRequest().dict();
    EXPECT_EQ(sent["ctl"], "stores");
    EXPECT_FALSE(sent.contains("act"));
    const Coordinate nw = MapProjection::coordinateForPoint(now.origin);
    const Coordinate se = MapProjection::coordinateForPoint(MapPoint{now.maxX(), now.maxY()});
    char text[64];
    // The corner latitudes and longitudes are narrowed to float before printing with %f, so the
    // sent text shows float rounding. The centre latitude at the third check is printed from the
    // double.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(static_cast<float>(nw.latitude)));
    EXPECT_EQ(sent["latitude_top"], text);
    std::snprintf(text, sizeof text, "%f", static_cast<double>(static_cast<float>(se.longitude)));
    EXPECT_EQ(sent["longitude_right"], text);
    std::snprintf(text, sizeof text, "%f", map->myMapView()->centerCoordinate().latitude);
    EXPECT_EQ(sent["m_latitude"], text);

    // A centre no map point stands for cannot be measured: it loads, and so does the change after it.
    map->myMapView()->setCenterCoordinate(Coordinate{95, 0});
    answered(3);
    map->myMapView()->setCenterCoordinate(kCentre);
    answered(4);
    EXPECT_EQ(server.requestCount(), 4u);
}

// A far pan made while a load is out is dropped and does not become the reference, so the next pan loads
// the region even when it is short.
TEST_F(NearbyMapTest, APanDroppedDuringALoadLeavesTheReferenceSoTheNextPanLoads) {
    open(0);
    firstLoad();
    const MapRect reference = map->oldRect();
    // loadNetData(false) starts a load without the overlay, as the refresh button does, so the
    // 1500 m pan arrives during it.
    map->loadNetData(false);  // a load in flight (the refresh button)
    panEast(1500);
    // The dropped pan does not replace the reference rectangle.
    EXPECT_EQ(map->oldRect(), reference);
    answered(2);
    EXPECT_EQ(server.requestCount(), 2u);

    // Measured from the kept reference, the pan is 1500 + 300 = 1800 m, so it loads even though it
    // moved only 300 m. The new rectangle then becomes the reference.
    panEast(300);  // 1800 m from the reference, 300 m from the last pan
    answered(3);
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(map->oldRect(), map->myMapView()->visibleMapRect());
}

TEST_F(NearbyMapTest, RefreshReloadsTheBoundsWithoutTheOverlayAndNothingDuringALoad) {
    open(1);
    firstLoad();
    auto refresh = buttonWithImage("ico_refresh.png");
    ASSERT_TRUE(refresh);
    refresh->sendActions(ControlEvent::TouchUpInside);
    // A refresh shows no progress overlay, unlike loadNetData(true).
    EXPECT_FALSE(ProgressHUD::HUDForView(map->view()));
    // This second tap falls during the first refresh's load and sends nothing.
    refresh->sendActions(ControlEvent::TouchUpInside);  // during the load
    answered(2);
    EXPECT_EQ(server.requestCount(), 2u);
    // The refresh resends the same bounds, since the map has not moved.
    EXPECT_EQ(server.request(0).dict()["latitude_top"], server.request(1).dict()["latitude_top"]);
    EXPECT_EQ(server.lastRequest().ctl, "events");
}

TEST_F(NearbyMapTest, EachReplyReplacesThePinsAndNoReplyKeepsThem) {
    // The string element is no item and is skipped, so four entries give three items and three
    // pins in reply order.
    json items = json::array({itemOf(0, 51, "火锅", 116.409, 39.906), "not an item",
                              itemOf(0, 52, "烤肉", 116.404, 39.9025), itemOf(0, 53, "咖啡", 116.41, 39.902)});
    open(0, items);
    firstLoad();
    ASSERT_EQ(map->items().size(), 3u);
    auto old = map->myMapView()->annotations();
    ASSERT_EQ(old.size(), 3u);
    EXPECT_EQ(old[2]->title, "咖啡");
    // The pin's latitude is the item's value narrowed to float and widened back.
    EXPECT_EQ(old[2]->coordinate.latitude, static_cast<double>(39.902f));
    // The callout button's tag is the pin's index in the item list, here 2. Kind 0 pins use the
    // map_tuan.png image.
    EXPECT_EQ(map->myMapView()->viewForAnnotation(old[2])->rightCalloutAccessoryView()->tag(), 2);
    EXPECT_EQ(map->myMapView()->viewForAnnotation(old[2])->image()->name(), "map_tuan.png");

    // A store without coordinates lies at (0, 0); the earlier pins lose their titles and go.
    server.on("tuan", "*", [](const json&, const RecordedRequest&) {
        // This reply has no status field, yet its list still replaces the pins.
        return json{{"item", json::array({json{{"id", 9}, {"name", "无坐标"}}})}};
    });
    map->loadNetData(false);
    answered(2);
    // The old pins are emptied of their titles and removed. An item without xpoint and ypoint
    // lands at latitude and longitude 0.
    EXPECT_EQ(old[0]->title, "");
    ASSERT_EQ(map->myMapView()->annotations().size(), 1u);
    EXPECT_EQ(map->myMapView()->annotations()[0]->coordinate.latitude, 0);
    EXPECT_EQ(map->myMapView()->annotations()[0]->coordinate.longitude, 0);

    // No reply (and no stored one for these bounds): an alert, the pins stay, and the next trigger loads again.
    server.hostile("tuan", "*", HostileReply::Kind::Html500);
    panEast(1500);
    answered(3);
    ASSERT_FALSE(AlertView::visibleAlerts().empty());
    // A failed reply raises the alert with this message and leaves both the items and the pins as
    // they were.
    EXPECT_EQ(AlertView::visibleAlerts().back()->message(), "服务器访问失败");
    EXPECT_EQ(map->items().size(), 1u);
    EXPECT_EQ(map->myMapView()->annotations().size(), 1u);
    EXPECT_FALSE(map->isLoading());
    // No load is left in flight after the failure, so a new one starts and loadNetData returns
    // true.
    EXPECT_TRUE(map->loadNetData(false));
    answered(4);
    // Dismisses the alerts so they do not outlive the test.
    for (auto& alert : AlertView::visibleAlerts()) alert->tapButton(0);
}

// loadNetData(true) shows the overlay until the reply arrives. A reply with a status but no item
// key leaves no items and no pins.
TEST_F(NearbyMapTest, AReplyWithoutAListClearsTheMapAndTheOverlayGoesWithTheReply) {
    open(2, json::array({itemOf(2, 5, "券", 116.409, 39.906)}));
    firstLoad();
    ASSERT_EQ(map->items().size(), 1u);
    server.on("youhuis", "*", [](const json&, const RecordedRequest&) { return json{{"status", 1}}; });
    EXPECT_TRUE(map->loadNetData(true));
    EXPECT_TRUE(ProgressHUD::HUDForView(map->view()));
    answered(2);
    EXPECT_FALSE(ProgressHUD::HUDForView(map->view()));
    EXPECT_TRUE(map->items().empty());
    EXPECT_TRUE(map->myMapView()->annotations().empty());
}

// Kinds 0 to 2 show an empty title and put the name in the address line. Stores show the name as
// the title and the address below it.
TEST_F(NearbyMapTest, AChosenPinShowsItsKindsTextsAndOtherMarkersChangeNothing) {
    struct Case {
        int myType;
        std::string title, address;
    } cases[] = {{0, "", "火锅"}, {1, "", "火锅"}, {2, "", "火锅"}, {3, "火锅", "火锅路1号"}};
    const double H = Screen::main().bounds().height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.myType);
        open(c.myType, json::array({itemOf(c.myType, 7, "火锅", 116.409, 39.906)}));
        firstLoad();
        auto mapView = map->myMapView();
        EXPECT_TRUE(map->bottomView()->isHidden());

        // The user's own marker is no pin: the panel stays hidden and empty.
        mapView->updateUserLocation(kCentre);
        mapView->tapAnnotation(mapView->userLocationAnnotation());
        EXPECT_TRUE(map->bottomView()->isHidden());
        // While the panel is hidden, the locate button sits 60 points above the screen's bottom.
        EXPECT_EQ(map->locateButton()->frame().y(), H - 60);

        mapView->tapAnnotation(pinTitled("火锅"));
        EXPECT_FALSE(map->bottomView()->isHidden());
        // With the panel shown, the locate button moves up to 155 points above the bottom.
        EXPECT_EQ(map->locateButton()->frame().y(), H - 155);
        EXPECT_EQ(map->titleLabel()->text(), c.title);
        EXPECT_EQ(map->addressLabel()->text(), c.address);
        // The chosen item's coordinates are kept as floats for the route and map-app hand-offs.
        EXPECT_EQ(map->xPoint(), 116.409f);
        EXPECT_EQ(map->yPoint(), 39.906f);
        mapView->deselectAnnotation(pinTitled("火锅"));
        // Deselecting the pin does not hide the panel again.
        EXPECT_FALSE(map->bottomView()->isHidden());
        nav.reset();
        map.reset();
    }
}

// Tapping the second pin's callout button deselects the pin and pushes that kind's detail screen
// for id 57. Goods and youhuis get the id as the string "57", with goods type 0, while events and
// merchants get the integer 57.
TEST_F(NearbyMapTest, ThePinsDetailButtonOpensTheItemsDetailScreen) {
    for (int myType = 0; myType < 4; ++myType) {
        SCOPED_TRACE(myType);
        open(myType,
             json::array({itemOf(myType, 3, "甲", 116.409, 39.906), itemOf(myType, 57, "乙", 116.404, 39.9025)}));
        firstLoad();
        auto pin = pinTitled("乙");
        map->myMapView()->tapAnnotation(pin);
        ASSERT_TRUE(map->myMapView()->tapCalloutAccessory(pin));
        EXPECT_TRUE(map->myMapView()->selectedAnnotations().empty());
        auto top = nav->topViewController();
        switch (myType) {
            case 0: {
                auto goods = std::dynamic_pointer_cast<GoodsDetailController>(top);
                ASSERT_TRUE(goods);
                EXPECT_EQ(goods->goodId(), "57");
                EXPECT_EQ(goods->type(), 0);
                break;
            }
            case 1:
                EXPECT_EQ(std::dynamic_pointer_cast<EventDetailController>(top)->event_id(), 57);
                break;
            case 2:
                EXPECT_EQ(std::dynamic_pointer_cast<YouhuiDetailController>(top)->youhuiId(), "57");
                break;
            case 3:
                EXPECT_EQ(std::dynamic_pointer_cast<MerchantDetailsController>(top)->merchantId(), 57);
                break;
        }
        nav.reset();
        map.reset();
    }
    // A kind the map does not know asks without a ctl and shows nothing.
    open(7);
    firstLoad();
    EXPECT_EQ(server.lastRequest().ctl, "");
    EXPECT_TRUE(map->items().empty());
}

TEST_F(NearbyMapTest, RouteButtonHandsThePointOnAndLocateCentresOnTheStoredPosition) {
    open(3, json::array({itemOf(3, 7, "海港餐厅", 116.409, 39.906)}));
    firstLoad();
    map->myMapView()->tapAnnotation(pinTitled("海港餐厅"));
    ASSERT_TRUE(tapButton(map->view(), "线路查询"));
    auto route = std::dynamic_pointer_cast<MerchantMapRouteController>(nav->topViewController());
    ASSERT_TRUE(route);
    // The route screen gets type 1, the store's address and its float coordinates.
    EXPECT_EQ(route->typeStr(), 1);
    EXPECT_EQ(route->merchantAddress(), "海港餐厅路1号");
    EXPECT_EQ(route->xpoint(), 116.409f);
    EXPECT_EQ(route->ypoint(), 39.906f);
    nav->popViewControllerAnimated(false);

    // After the centre is moved away, the locate button brings back the app's stored position,
    // which is kCentre narrowed to float, rather than any position of the map view.
    map->myMapView()->setCenterCoordinate(Coordinate{40, 117});
    buttonWithImage("ico_locate.png")->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(map->myMapView()->centerCoordinate().latitude, static_cast<double>(static_cast<float>(kCentre.latitude)));
}

// The map apps the phone can open, in a fixed order, and the three hand-offs with their positions widened
// from floats, Amap's offsets and the escaping.
TEST_F(NearbyMapTest, MapAppsAreProbedInOrderAndEachGetsItsHandOff) {
    // The sheet lists the built-in maps when "https" can be opened, Baidu when "baidumap" can, and
    // Amap when "iosamap" can, in that order, with cancel always last.
    struct Case {
        std::set<std::string> schemes;
        std::vector<std::string> buttons;
    } cases[] = {
        {{"https", "baidumap", "iosamap"}, {"用iPhone自带地图导航", "用百度地图导航", "用高德地图导航", "取消"}},
        {{"https", "iosamap"}, {"用iPhone自带地图导航", "用高德地图导航", "取消"}},
        {{"https"}, {"用iPhone自带地图导航", "取消"}},
        {{}, {"取消"}},
    };
    for (const auto& c : cases) {
        Application::shared().setInstalledSchemes(c.schemes);
        open(3);
        std::vector<std::string> buttons;
        for (int i = 0; i < map->mapAppsSheet()->numberOfButtons(); ++i)
            buttons.push_back(map->mapAppsSheet()->buttonTitleAtIndex(i));
        EXPECT_EQ(buttons, c.buttons);
        nav.reset();
        map.reset();
    }

    Application::shared().setInstalledSchemes({"https", "baidumap", "iosamap"});
    app().setLatitude(39.9042f);
    app().setLongitude(116.4074f);
    // The destination's latitude 30.0 is exact in float, but 114.0579 is not, so the two widen
    // differently.
    open(3, json::array({itemOf(3, 7, "店", 114.0579, 30.0)}));
    firstLoad();
    map->myMapView()->tapAnnotation(pinTitled("店"));
    ASSERT_TRUE(tapButton(map->view(), "本地地图"));
    auto sheet = map->mapAppsSheet();
    EXPECT_TRUE(sheet->isVisible());
    const auto urlsBefore = Application::shared().openedURLs().size();
    // Index 3 is cancel with all three apps present. It opens no URL and makes no hand-off.
    sheet->tapButton(3);  // "取消"
    EXPECT_EQ(Application::shared().openedURLs().size(), urlsBefore);
    EXPECT_TRUE(SystemMaps::shared().handoffs().empty());

    // Index 0 hands off to the system maps: the current location first, then the destination, with
    // driving directions and traffic shown.
    map->clickedButtonAtIndex(*sheet, 0);
    ASSERT_EQ(SystemMaps::shared().handoffs().size(), 1u);
    const auto& handoff = SystemMaps::shared().handoffs()[0];
    ASSERT_EQ(handoff.items.size(), 2u);
    EXPECT_TRUE(handoff.items[0].isCurrentLocation);
    EXPECT_EQ(handoff.items[1].name, "to name");
    EXPECT_EQ(handoff.items[1].coordinate.latitude, 30.0);
    EXPECT_EQ(handoff.items[1].coordinate.longitude, static_cast<double>(114.0579f));
    EXPECT_EQ(handoff.options.directionsMode, SystemMaps::kDirectionsModeDriving);
    EXPECT_TRUE(handoff.options.showsTraffic);

    map->clickedButtonAtIndex(*sheet, 1);
    map->clickedButtonAtIndex(*sheet, 2);
    const auto& urls = Application::shared().openedURLs();
    ASSERT_EQ(urls.size(), urlsBefore + 2);
    // Both ends are printed with %f from float-narrowed values, so 39.9042 becomes 39.904202 and
    // 114.0579 becomes 114.057899. The "|" between a position and its name is escaped as %7C, and
    // the names are percent-encoded.
    EXPECT_EQ(urls[urlsBefore],
              "baidumap://map/direction?origin=latlng:39.904202,116.407402%7Cname:%E6%88%91%E7%9A%84%E4%BD%8D%E7%BD%AE"
              "&destination=latlng:30.000000,114.057899%7Cname:%E7%BB%88%E7%82%B9&mode=driving");
    // Amap gets the destination shifted by the app's offset. 30.000000 becomes 29.996720 and
    // 114.057899 becomes 114.046049, a drop of 0.00328 in latitude and 0.01185 in longitude.
    EXPECT_EQ(urls[urlsBefore + 1],
              "iosamap://navi?sourceApplication=app%20name&backScheme=gaodemap&poiname=%E7%BB%88%E7%82%B9"
              "&lat=29.996720&lon=114.046049&dev=1&style=2");
}

// Locating starts when the map is shown and stops when another screen covers it, which also clears
// the map view's delegate. It starts again when the map returns. Each step, including a failure,
// writes one line to the log.
TEST_F(NearbyMapTest, LocatingRunsWhileTheMapIsShownAndReportsOnTheConsole) {
    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
    open(0);
    EXPECT_TRUE(LocationService::shared().isUpdatingLocation());
    LocationService::shared().simulateFailure(1);
    RunLoop::main().drainPosted();
    auto other = std::make_shared<ViewController>();
    nav->pushViewController(other, false);
    RunLoop::main().drainPosted();
    EXPECT_FALSE(LocationService::shared().isUpdatingLocation());
    EXPECT_FALSE(map->myMapView()->delegate());
    nav->popViewControllerAnimated(false);
    RunLoop::main().drainPosted();
    EXPECT_TRUE(LocationService::shared().isUpdatingLocation());
    setLogSinkForTesting(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"start locate", "location error", "stop locate", "start locate"}));
}

}  // namespace
}  // namespace norvi

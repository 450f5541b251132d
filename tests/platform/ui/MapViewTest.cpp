/*
 * Tests MapView against a recording delegate. It checks how the visible rectangle follows centre,
 * zoom and frame size, and how screen points and coordinates convert both ways. It checks that
 * each region change is reported once while bad pans and zooms are dropped, how pin views are
 * made, reused and tagged, how overlays get views, and the screen, tracking and zoom limits.
 * MapScreenSide stands for a screen's code: it supplies pins through
 * dequeueReusableAnnotationView, supplies polyline views, and counts what the map tells it. The
 * fixture centres a 320 by 480 map on one coordinate at zoom 15, then zeroes the change counter so
 * each test starts clean.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/services/MapProjection.h"
#include "platform/ui/Button.h"
#include "platform/ui/MapAnnotationView.h"
#include "platform/ui/MapPinAnnotationView.h"
#include "platform/ui/MapPolylineView.h"
#include "platform/ui/MapView.h"

namespace norvi {
namespace {

// Used as the map's centre throughout, so it lands on screen point (160, 240).
constexpr Coordinate kFuzhou{26.0745, 119.2965};

// A screen's side of the map: pins with a reuse identifier and a tagged detail button, polyline views, and
// a log of what the map told it.
class MapScreenSide : public MapViewDelegate {
public:
    std::shared_ptr<MapAnnotationView> viewForAnnotation(MapView& map,
                                                         const std::shared_ptr<MapAnnotation>& a) override {
        // A null view here makes the map fall back to its own pin, as the reuse test checks.
        if (a->title == "plain") return nullptr;
        // Only a miss in the reuse queue builds a new pin, so `made` counts builds, not requests.
        auto view = map.dequeueReusableAnnotationView("pin");
        if (!view) {
            view = std::make_shared<MapPinAnnotationView>(a, "pin");
            auto detail = Button::buttonWithType(Button::Type::DetailDisclosure);
            detail->setFrame(Rect(0, 0, 22, 22));
            // The handler reads the tag when tapped, so a reused pin reports the tag most recently
            // set below.
            detail->addTarget([this](Control& sender) { detailTags.push_back(sender.tag()); },
                              ControlEvent::TouchUpInside);
            view->setRightCalloutAccessoryView(detail);
            view->setCanShowCallout(true);
            made++;
        }
        // Set on every request, new or reused: the first two views get 0 and 1, and the reused one
        // later gets 2.
        view->rightCalloutAccessoryView()->setTag(nextTag++);
        view->setImage(Image::withSize(Size(20, 30)));
        // Lifts the 30-point picture by half its height, so its bottom edge sits on the
        // coordinate.
        view->setCenterOffset(Point(0, -15));
        return view;
    }
    std::shared_ptr<MapOverlayView> viewForOverlay(MapView&, const std::shared_ptr<MapOverlay>& o) override {
        // Overlays that are not polylines get no view.
        if (!std::dynamic_pointer_cast<MapPolyline>(o)) return nullptr;
        auto view = std::make_shared<MapPolylineView>(o);
        view->setFillColor(Color{0, 1, 1, 1});
        view->setStrokeColor(Color{0, 0, 1, 0.7});
        view->setLineWidth(3);
        return view;
    }
    void regionDidChange(MapView&, bool) override { regionChanges++; }
    void didSelectAnnotation(MapView&, const std::shared_ptr<MapAnnotation>& a) override { chosen.push_back(a); }
    void calloutTapped(MapView&, const std::shared_ptr<MapAnnotation>& a) override { calloutTaps.push_back(a); }

    int made = 0;
    int nextTag = 0;
    int regionChanges = 0;
    std::vector<std::int64_t> detailTags;
    std::vector<std::shared_ptr<MapAnnotation>> chosen;
    std::vector<std::shared_ptr<MapAnnotation>> calloutTaps;
};

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        map->setDelegate(side);
        map->setCenterCoordinate(kFuzhou);
        map->setZoomLevel(15);
        // Setting the centre and zoom above are region changes themselves, so they are cleared
        // from the count.
        side->regionChanges = 0;
    }
    std::shared_ptr<MapView> map = std::make_shared<MapView>(Rect(0, 0, 320, 480));
    std::shared_ptr<MapScreenSide> side = std::make_shared<MapScreenSide>();
};

TEST_F(MapViewTest, VisibleRectFollowsCentreZoomAndSizeAndConvertsBothWays) {
    // At zoom 15 a point covers 2^5 map points.
    const MapRect r = map->visibleMapRect();
    const MapPoint c = MapProjection::pointForCoordinate(kFuzhou);
    // Zoom 15 gives 2^5 = 32 map points per screen point: 320 × 32 = 10240 wide and 480 × 32 =
    // 15360 high.
    EXPECT_DOUBLE_EQ(r.width, 320 * 32.0);
    EXPECT_DOUBLE_EQ(r.height, 480 * 32.0);
    EXPECT_DOUBLE_EQ(r.center().x, c.x);
    EXPECT_DOUBLE_EQ(r.center().y, c.y);

    Point middle = map->convertCoordinateToPoint(kFuzhou);
    EXPECT_NEAR(middle.x, 160, 1e-6);
    EXPECT_NEAR(middle.y, 240, 1e-6);
    Coordinate corner = map->convertPointToCoordinate(Point(0, 0));
    Coordinate expected = MapProjection::coordinateForPoint(r.origin);
    EXPECT_NEAR(corner.latitude, expected.latitude, 1e-9);
    EXPECT_NEAR(corner.longitude, expected.longitude, 1e-9);
    EXPECT_GT(corner.latitude, kFuzhou.latitude);  // the top-left corner lies north-west
    EXPECT_LT(corner.longitude, kFuzhou.longitude);

    // A rectangle twice as wide shows at one zoom level less, centred on its centre.
    MapRect wide{MapPoint{c.x - 10240, c.y - 5000}, 20480, 10000};
    map->setVisibleMapRect(wide);
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 14);
    EXPECT_NEAR(map->visibleMapRect().center().x, wide.center().x, 1e-6);
    EXPECT_NEAR(map->visibleMapRect().center().y, wide.center().y, 1e-6);

    // The region's span is the visible rectangle's; giving it back keeps the zoom.
    CoordinateRegion region = map->region();
    map->setZoomLevel(10);
    map->setRegion(region);
    EXPECT_NEAR(map->zoomLevel(), 14, 1e-9);
}

TEST_F(MapViewTest, EveryChangeOfTheVisibleRegionTellsTheDelegateAndADragPansByPoints) {
    const MapRect before = map->visibleMapRect();
    map->panBy(100, -50);  // shows what lay 100 points east and 50 north
    EXPECT_EQ(side->regionChanges, 1);
    // 100 points × 32 = 3200 map points east, and north is a smaller y: -50 × 32 = -1600.
    EXPECT_NEAR(map->visibleMapRect().origin.x - before.origin.x, 100 * 32.0, 1e-6);
    EXPECT_NEAR(map->visibleMapRect().origin.y - before.origin.y, -50 * 32.0, 1e-6);

    map->setCenterCoordinate(kFuzhou);
    map->setZoomLevel(16);
    map->setRegion(CoordinateRegion{kFuzhou, {}});
    map->setVisibleMapRect(before);
    // Each of the four calls counts one change on top of the pan, giving five.
    EXPECT_EQ(side->regionChanges, 5);

    // Nothing moves for a drag the map does not take.
    map->panBy(std::nan(""), 3);
    map->setZoomLevel(std::numeric_limits<double>::infinity());
    map->setScrollEnabled(false);
    map->panBy(100, 0);
    EXPECT_EQ(side->regionChanges, 5);
    EXPECT_EQ(map->visibleMapRect(), before);

    map->setZoomLevel(40);
    // A zoom above the limit is clamped to the maximum rather than refused.
    EXPECT_EQ(map->zoomLevel(), MapProjection::kMaxZoomLevel);
}

TEST_F(MapViewTest, PinsAreReusedAndTheirCalloutButtonCarriesItsTag) {
    auto a = std::make_shared<MapAnnotation>(kFuzhou, "甲");
    auto b = std::make_shared<MapAnnotation>(Coordinate{26.08, 119.30}, "乙");
    // The queue is empty, so both requests build new pins.
    map->addAnnotations({a, b});
    ASSERT_EQ(side->made, 2);
    auto viewA = map->viewForAnnotation(a);
    auto viewB = map->viewForAnnotation(b);
    ASSERT_TRUE(viewA && viewB);
    EXPECT_EQ(viewA->superview(), map);
    // The picture's centre sits on the point, moved by the offset.
    EXPECT_NEAR(viewA->frame().midX(), 160, 1e-6);
    EXPECT_NEAR(viewA->frame().midY(), 240 - 15, 1e-6);

    // The callout (and its button) shows only while the pin is chosen.
    EXPECT_TRUE(viewA->rightCalloutAccessoryView()->isHidden());
    EXPECT_FALSE(map->tapCalloutAccessory(a));
    map->tapAnnotation(a);
    EXPECT_EQ(side->chosen, (std::vector<std::shared_ptr<MapAnnotation>>{a}));
    EXPECT_FALSE(viewA->rightCalloutAccessoryView()->isHidden());
    EXPECT_TRUE(map->tapCalloutAccessory(a));
    // Selecting b deselects a, which hides a's button again.
    map->tapAnnotation(b);
    EXPECT_TRUE(viewA->rightCalloutAccessoryView()->isHidden());
    EXPECT_TRUE(map->tapCalloutAccessory(b));
    // The two button taps reported the tags of the two built pins.
    EXPECT_EQ(side->detailTags, (std::vector<std::int64_t>{0, 1}));

    // Views whose pins leave go back to the queue and come out again for new pins.
    map->removeAnnotations(map->annotations());
    EXPECT_FALSE(viewA->superview());
    EXPECT_FALSE(viewA->annotation());
    auto c = std::make_shared<MapAnnotation>(kFuzhou, "丙");
    map->addAnnotation(c);
    // No new build: a queued view is reused, unselected, with tag 2 as the third request.
    EXPECT_EQ(side->made, 2);
    EXPECT_TRUE(map->viewForAnnotation(c) == viewA || map->viewForAnnotation(c) == viewB);
    EXPECT_EQ(map->viewForAnnotation(c)->annotation(), c);
    EXPECT_FALSE(map->viewForAnnotation(c)->isSelected());
    EXPECT_EQ(map->viewForAnnotation(c)->rightCalloutAccessoryView()->tag(), 2);

    // Without a view from the delegate the map shows its own pin, with a callout and no button.
    auto plain = std::make_shared<MapAnnotation>(kFuzhou, "plain");
    map->addAnnotation(plain);
    ASSERT_TRUE(map->viewForAnnotation(plain));
    EXPECT_EQ(map->viewForAnnotation(plain)->className(), "MapPinAnnotationView");
    map->tapAnnotation(plain);
    // The map's own pin has no accessory button, but a tap on the callout itself still reaches
    // calloutTapped.
    EXPECT_FALSE(map->tapCalloutAccessory(plain));
    map->tapCallout(plain);
    EXPECT_EQ(side->calloutTaps, (std::vector<std::shared_ptr<MapAnnotation>>{plain}));
}

TEST_F(MapViewTest, OnlyPinsInSightAreFoundByTitleAndTheUserMarkerIsChosenOnlyWhileShown) {
    auto near = std::make_shared<MapAnnotation>(kFuzhou, "店");
    auto far = std::make_shared<MapAnnotation>(Coordinate{31.23, 121.47}, "远店");
    map->addAnnotations({far, near});
    // Both pins were added, but only the one inside the visible rectangle is found by its title.
    EXPECT_EQ(map->shownAnnotationTitled("店"), near);
    EXPECT_FALSE(map->shownAnnotationTitled("远店"));

    auto user = map->userLocationAnnotation();
    // The user marker cannot be selected while it is not shown, so the delegate hears nothing.
    map->selectAnnotation(user);
    EXPECT_TRUE(side->chosen.empty());
    map->setShowsUserLocation(true);
    map->updateUserLocation(kFuzhou);
    map->tapAnnotation(user);
    EXPECT_EQ(side->chosen, (std::vector<std::shared_ptr<MapAnnotation>>{user}));
    EXPECT_EQ(map->annotations().size(), 2u);  // never one of the annotations
    // The user marker is given no annotation view.
    EXPECT_FALSE(map->viewForAnnotation(user));
    map->setShowsUserLocation(false);
    // Hiding the user marker also deselects it.
    EXPECT_TRUE(map->selectedAnnotations().empty());
}

TEST_F(MapViewTest, OverlaysGetTheirViewsAndPolylinesComeFromMapPoints) {
    const MapPoint p1 = MapProjection::pointForCoordinate(kFuzhou);
    const MapPoint p2 = MapProjection::pointForCoordinate(Coordinate{26.08, 119.31});
    // The invalid point is dropped, leaving two, and the points are kept as coordinates and
    // converted back.
    auto line = MapPolyline::withMapPoints({p1, MapProjection::invalidPoint(), p2});
    ASSERT_EQ(line->points.size(), 2u);  // the point outside the world is left out
    // Converting back to map points matches the input only to within 1e-3.
    EXPECT_NEAR(line->mapPoints()[1].x, p2.x, 1e-3);
    EXPECT_NEAR(line->mapPoints()[1].y, p2.y, 1e-3);

    map->addOverlay(line);
    auto view = map->viewForOverlay(line);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->overlay(), line);
    // The view keeps the width and colour that the delegate set.
    EXPECT_EQ(view->lineWidth(), 3);
    EXPECT_DOUBLE_EQ(view->strokeColor().a, 0.7);
    map->removeOverlay(line);
    // Removing the overlay also removes its view.
    EXPECT_FALSE(map->viewForOverlay(line));
    EXPECT_TRUE(MapPolyline::withMapPoints({})->points.empty());
}

TEST_F(MapViewTest, AppearingTrackingAndZoomLimitsAreKept) {
    EXPECT_FALSE(map->isOnScreen());
    map->viewWillAppear();
    EXPECT_TRUE(map->isOnScreen());
    map->viewWillDisappear();
    EXPECT_FALSE(map->isOnScreen());
    map->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    EXPECT_EQ(static_cast<int>(map->userTrackingMode()), 1);
    // One map point across 320 screen points clamps to the maximum zoom; four world widths, or a
    // zero width, clamp to the minimum.
    EXPECT_EQ(MapProjection::zoomLevelForWidth(1, 320), MapProjection::kMaxZoomLevel);
    EXPECT_EQ(MapProjection::zoomLevelForWidth(MapProjection::kWorldSize * 4, 320), MapProjection::kMinZoomLevel);
    EXPECT_EQ(MapProjection::zoomLevelForWidth(0, 320), MapProjection::kMinZoomLevel);
}

}  // namespace
}  // namespace norvi

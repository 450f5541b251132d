#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Coordinate.h"
#include "platform/services/MapPoint.h"
#include "platform/services/MapRect.h"
#include "platform/ui/View.h"

namespace norvi {

class MapView;
class MapAnnotationView;
class MapOverlayView;

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
};

// A point of interest on a map; screens subclass it to carry their record.
class MapAnnotation {
public:
    MapAnnotation() = default;
    MapAnnotation(Coordinate c, std::string title, std::string subtitle = "")
        : coordinate(c), title(std::move(title)), subtitle(std::move(subtitle)) {}
    virtual ~MapAnnotation() = default;
    Coordinate coordinate;
    std::string title;
    std::string subtitle;
};

// A shape over the map; a polyline is the one kind the client draws (routes).
class MapOverlay {
public:
    virtual ~MapOverlay() = default;
};

class MapPolyline : public MapOverlay {
public:
    explicit MapPolyline(std::vector<Coordinate> points) : points(std::move(points)) {}
    // A line through map points (a route's tracks); points that map to no coordinate are left out.
    static std::shared_ptr<MapPolyline> withMapPoints(const std::vector<MapPoint>& mapPoints);
    std::vector<MapPoint> mapPoints() const;
    std::vector<Coordinate> points;
};

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // The view that shows an annotation; nothing gives the map's own pin (no callout accessory).
    virtual std::shared_ptr<MapAnnotationView> viewForAnnotation(MapView&, const std::shared_ptr<MapAnnotation>&) {
        return nullptr;
    }
    // The view that draws an overlay; nothing leaves the overlay undrawn.
    virtual std::shared_ptr<MapOverlayView> viewForOverlay(MapView&, const std::shared_ptr<MapOverlay>&) {
        return nullptr;
    }
    virtual void didSelectAnnotation(MapView&, const std::shared_ptr<MapAnnotation>&) {}
    virtual void didDeselectAnnotation(MapView&, const std::shared_ptr<MapAnnotation>&) {}
    // A tap on the callout bubble itself (not on its accessory).
    virtual void calloutTapped(MapView&, const std::shared_ptr<MapAnnotation>&) {}
    virtual void regionDidChange(MapView&, bool /*animated*/) {}
    virtual void didUpdateUserLocation(MapView&, Coordinate) {}
};

// A map that draws nothing: it keeps the region (a centre and a zoom level, from which the visible
// rectangle follows for the view's size), annotations with their views, overlays with theirs, and the
// user-location settings the screen gives it, and lets tests and the console act as a person would (choose a
// pin, tap its callout, drag the map).
//
// Annotation views are subviews placed at their annotation's point; the delegate is asked for a view when
// an annotation is added. Every change of the visible region (centre, zoom, region, rectangle, a drag)
// tells the delegate regionDidChange.
class MapView : public View {
public:
    enum class MapType { Standard, Satellite, Hybrid };
    // What the map does with the user's position: only show it (None), keep it centred (Follow), or also
    // turn with the heading (FollowWithHeading). The stand-in records the mode; it never moves the map.
    enum class UserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

    MapView() = default;
    explicit MapView(const Rect& frame) : View(frame) {}
    ~MapView() override;
    std::string className() const override { return "MapView"; }

    std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MapViewDelegate> d) { delegate_ = std::move(d); }
    MapType mapType() const { return mapType_; }
    void setMapType(MapType t) { mapType_ = t; }

    // The centre and the span of the visible rectangle.
    CoordinateRegion region() const;
    // Centres on the region's centre; a span that is not zero sets the zoom level that shows its width.
    void setRegion(const CoordinateRegion& r, bool animated = false);
    Coordinate centerCoordinate() const { return center_; }
    void setCenterCoordinate(Coordinate c, bool animated = false);
    double zoomLevel() const { return zoomLevel_; }
    // Kept within MapProjection's limits (3 to 21).
    void setZoomLevel(double z);

    // The part of the world the view shows, in map points (MapProjection::visibleRect for the view's size).
    MapRect visibleMapRect() const;
    // Shows the rectangle: its centre, and the zoom level that fits its width.
    void setVisibleMapRect(const MapRect& rect, bool animated = false);
    // Between the view's points and the world: the point of a coordinate and the coordinate under a point.
    Point convertCoordinateToPoint(const Coordinate& c) const;
    Coordinate convertPointToCoordinate(const Point& p) const;
    MapPoint mapPointForViewPoint(const Point& p) const;

    // A person's drag (the console's scroll): the view then shows what lay dx points further east and dy
    // further south. Nothing when scrolling is off or a distance is not finite.
    void panBy(double dx, double dy);

    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool v);
    UserTrackingMode userTrackingMode() const { return trackingMode_; }
    void setUserTrackingMode(UserTrackingMode m) { trackingMode_ = m; }
    const Coordinate& userLocation() const { return userLocation_; }
    // The phone's position reaching the map (the screens pass it on; tests and the console).
    void updateUserLocation(Coordinate c);
    // The marker of the user's own position: selectable while the map shows the user's location, never one
    // of annotations().
    const std::shared_ptr<MapAnnotation>& userLocationAnnotation() const { return userAnnotation_; }
    bool isZoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool v) { zoomEnabled_ = v; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool v) { scrollEnabled_ = v; }

    // The screen's appearing and going, forwarded to the map (it renders only while on screen).
    void viewWillAppear() { onScreen_ = true; }
    void viewWillDisappear() { onScreen_ = false; }
    bool isOnScreen() const { return onScreen_; }

    const std::vector<std::shared_ptr<MapAnnotation>>& annotations() const { return annotations_; }
    void addAnnotation(const std::shared_ptr<MapAnnotation>& a);
    void addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& list);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& a);
    void removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& list);
    const std::vector<std::shared_ptr<MapAnnotation>>& selectedAnnotations() const { return selected_; }
    void selectAnnotation(const std::shared_ptr<MapAnnotation>& a, bool animated = false);
    void deselectAnnotation(const std::shared_ptr<MapAnnotation>& a, bool animated = false);
    // The view shown for the annotation, if any.
    std::shared_ptr<MapAnnotationView> viewForAnnotation(const std::shared_ptr<MapAnnotation>& a) const;
    // A view with that reuse identifier whose annotation left the map, or nothing.
    std::shared_ptr<MapAnnotationView> dequeueReusableAnnotationView(const std::string& identifier);
    // The first annotation with the title whose point lies in the visible rectangle.
    std::shared_ptr<MapAnnotation> shownAnnotationTitled(const std::string& title) const;

    const std::vector<std::shared_ptr<MapOverlay>>& overlays() const { return overlays_; }
    void addOverlay(const std::shared_ptr<MapOverlay>& o);
    void removeOverlay(const std::shared_ptr<MapOverlay>& o);
    void removeOverlays(const std::vector<std::shared_ptr<MapOverlay>>& list);
    std::shared_ptr<MapOverlayView> viewForOverlay(const std::shared_ptr<MapOverlay>& o) const;

    // A person's tap on an annotation: selects it and tells the delegate.
    void tapAnnotation(const std::shared_ptr<MapAnnotation>& a);
    // A tap on the shown callout's bubble: the delegate's calloutTapped.
    void tapCallout(const std::shared_ptr<MapAnnotation>& a);
    // A tap on the shown callout's right accessory: a control there sends its touch-up-inside actions.
    // False when the annotation's callout is not shown or has no control.
    bool tapCalloutAccessory(const std::shared_ptr<MapAnnotation>& a);

    void setFrame(const Rect& frame) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    void regionChanged(bool animated);
    void placeAnnotationViews();
    void placeAnnotationView(MapAnnotationView& view, const MapAnnotation& a) const;
    bool isOnMap(const std::shared_ptr<MapAnnotation>& a) const;

    std::weak_ptr<MapViewDelegate> delegate_;
    MapType mapType_ = MapType::Standard;
    Coordinate center_;
    double zoomLevel_ = 3;
    bool showsUserLocation_ = false;
    UserTrackingMode trackingMode_ = UserTrackingMode::None;
    Coordinate userLocation_;
    std::shared_ptr<MapAnnotation> userAnnotation_ = std::make_shared<MapAnnotation>(Coordinate{}, "我的位置");
    bool zoomEnabled_ = true;
    bool scrollEnabled_ = true;
    bool onScreen_ = false;
    std::vector<std::shared_ptr<MapAnnotation>> annotations_;
    std::vector<std::shared_ptr<MapAnnotationView>> annotationViews_;
    std::map<std::string, std::vector<std::shared_ptr<MapAnnotationView>>> reusable_;
    std::vector<std::shared_ptr<MapAnnotation>> selected_;
    std::vector<std::shared_ptr<MapOverlay>> overlays_;
    std::vector<std::shared_ptr<MapOverlayView>> overlayViews_;
};

}  // namespace norvi

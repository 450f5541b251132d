#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Coordinate.h"
#include "platform/ui/View.h"

namespace norvi {

class MapView;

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
    std::vector<Coordinate> points;
};

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // The view that shows an annotation (nothing = the default pin).
    virtual std::shared_ptr<View> viewForAnnotation(MapView&, const std::shared_ptr<MapAnnotation>&) { return nullptr; }
    virtual void didSelectAnnotation(MapView&, const std::shared_ptr<MapAnnotation>&) {}
    virtual void didDeselectAnnotation(MapView&, const std::shared_ptr<MapAnnotation>&) {}
    virtual void calloutTapped(MapView&, const std::shared_ptr<MapAnnotation>&) {}
    virtual void regionDidChange(MapView&, bool /*animated*/) {}
    virtual void didUpdateUserLocation(MapView&, Coordinate) {}
};

// A map that draws nothing: it keeps the region, annotations, overlays and user-location settings the
// screen gives it, and lets tests act on annotations as a person would.
class MapView : public View {
public:
    enum class MapType { Standard, Satellite, Hybrid };

    MapView() = default;
    explicit MapView(const Rect& frame) : View(frame) {}
    std::string className() const override { return "MapView"; }

    std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MapViewDelegate> d) { delegate_ = std::move(d); }
    MapType mapType() const { return mapType_; }
    void setMapType(MapType t) { mapType_ = t; }

    const CoordinateRegion& region() const { return region_; }
    void setRegion(const CoordinateRegion& r, bool animated = false);
    Coordinate centerCoordinate() const { return region_.center; }
    void setCenterCoordinate(Coordinate c, bool animated = false);
    double zoomLevel() const { return zoomLevel_; }
    void setZoomLevel(double z) { zoomLevel_ = z; }
    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool v) { showsUserLocation_ = v; }
    const Coordinate& userLocation() const { return userLocation_; }
    // The phone's position reaching the map (tests and the console).
    void updateUserLocation(Coordinate c);
    bool isZoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool v) { zoomEnabled_ = v; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool v) { scrollEnabled_ = v; }

    const std::vector<std::shared_ptr<MapAnnotation>>& annotations() const { return annotations_; }
    void addAnnotation(const std::shared_ptr<MapAnnotation>& a);
    void addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& list);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& a);
    void removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& list);
    const std::vector<std::shared_ptr<MapAnnotation>>& selectedAnnotations() const { return selected_; }
    void selectAnnotation(const std::shared_ptr<MapAnnotation>& a, bool animated = false);
    void deselectAnnotation(const std::shared_ptr<MapAnnotation>& a, bool animated = false);
    // The view the delegate made for the annotation when it was added, if any.
    std::shared_ptr<View> viewForAnnotation(const std::shared_ptr<MapAnnotation>& a) const;

    const std::vector<std::shared_ptr<MapOverlay>>& overlays() const { return overlays_; }
    void addOverlay(const std::shared_ptr<MapOverlay>& o);
    void removeOverlay(const std::shared_ptr<MapOverlay>& o);
    void removeOverlays(const std::vector<std::shared_ptr<MapOverlay>>& list);

    // A person's tap on an annotation: selects it and tells the delegate.
    void tapAnnotation(const std::shared_ptr<MapAnnotation>& a);
    void tapCallout(const std::shared_ptr<MapAnnotation>& a);

    void describeState(std::vector<std::string>& parts) const override;

private:
    std::weak_ptr<MapViewDelegate> delegate_;
    MapType mapType_ = MapType::Standard;
    CoordinateRegion region_;
    double zoomLevel_ = 3;
    bool showsUserLocation_ = false;
    Coordinate userLocation_;
    bool zoomEnabled_ = true;
    bool scrollEnabled_ = true;
    std::vector<std::shared_ptr<MapAnnotation>> annotations_;
    std::vector<std::shared_ptr<View>> annotationViews_;
    std::vector<std::shared_ptr<MapAnnotation>> selected_;
    std::vector<std::shared_ptr<MapOverlay>> overlays_;
};

}  // namespace norvi

/*
 * Keeps a map's region as a centre and a zoom level, converts between coordinates, map points and
 * view points through MapProjection, and holds annotations and overlays with their views in
 * index-matched vectors. Every region change goes through regionChanged, which re-places the
 * annotation views and then tells the delegate. A removed annotation view with a reuse identifier
 * waits in a queue keyed by that identifier. Methods that call the delegate hold a strong
 * reference to the map and look their state up again afterwards, because the delegate may change
 * the lists.
 */
#include "platform/ui/MapView.h"

#include <algorithm>

#include "platform/services/MapProjection.h"
#include "platform/ui/Control.h"
#include "platform/ui/MapAnnotationView.h"
#include "platform/ui/MapOverlayView.h"
#include "platform/ui/MapPinAnnotationView.h"

namespace norvi {

std::shared_ptr<MapPolyline> MapPolyline::withMapPoints(const std::vector<MapPoint>& mapPoints) {
    std::vector<Coordinate> coordinates;
    coordinates.reserve(mapPoints.size());
    for (const auto& p : mapPoints) {
        // Non-finite map points are skipped, so the line can have fewer points than it was given.
        if (p.isFinite()) coordinates.push_back(MapProjection::coordinateForPoint(p));
    }
    return std::make_shared<MapPolyline>(std::move(coordinates));
}

std::vector<MapPoint> MapPolyline::mapPoints() const {
    std::vector<MapPoint> out;
    out.reserve(points.size());
    for (const auto& c : points) out.push_back(MapProjection::pointForCoordinate(c));
    return out;
}

MapView::~MapView() = default;

CoordinateRegion MapView::region() const {
    const MapRect r = visibleMapRect();
    const Coordinate nw = MapProjection::coordinateForPoint(r.origin);
    const Coordinate se = MapProjection::coordinateForPoint(MapPoint{r.maxX(), r.maxY()});
    // The latitude span is the north edge's latitude minus the south edge's; the longitude span
    // scales the width linearly, so a rectangle a quarter of the world wide spans 90 degrees.
    return CoordinateRegion{center_,
                            CoordinateSpan{nw.latitude - se.latitude, r.width / MapProjection::kWorldSize * 360}};
}

void MapView::setRegion(const CoordinateRegion& r, bool animated) {
    center_ = r.center;
    // The inverse of region(): a 90-degree span is a quarter of kWorldSize. A zero, negative or
    // non-finite span keeps the current zoom level and only recentres.
    const double width = r.span.longitudeDelta / 360 * MapProjection::kWorldSize;
    if (r.span.longitudeDelta > 0 && std::isfinite(width))
        zoomLevel_ = MapProjection::zoomLevelForWidth(width, bounds().width());
    regionChanged(animated);
}

void MapView::setCenterCoordinate(Coordinate c, bool animated) {
    center_ = c;
    regionChanged(animated);
}

void MapView::setZoomLevel(double z) {
    if (!std::isfinite(z)) return;
    // A non-finite level is ignored; any other level is clamped to MapProjection's limits and
    // reported as not animated.
    zoomLevel_ = std::clamp(z, MapProjection::kMinZoomLevel, MapProjection::kMaxZoomLevel);
    regionChanged(false);
}

MapRect MapView::visibleMapRect() const {
    return MapProjection::visibleRect(center_, zoomLevel_, bounds().width(), bounds().height());
}

void MapView::setVisibleMapRect(const MapRect& rect, bool animated) {
    if (!rect.origin.isFinite() || !std::isfinite(rect.width) || !std::isfinite(rect.height)) return;
    center_ = MapProjection::coordinateForPoint(rect.center());
    // A zero-width rectangle only recentres the map and keeps the zoom level.
    if (rect.width > 0) zoomLevel_ = MapProjection::zoomLevelForWidth(rect.width, bounds().width());
    regionChanged(animated);
}

MapPoint MapView::mapPointForViewPoint(const Point& p) const {
    const MapRect r = visibleMapRect();
    const double per = MapProjection::pointsPerScreenPoint(zoomLevel_);
    // With 2 map points per screen point and the rectangle's origin at (100, 50), the view point
    // (10, 20) gives (120, 90).
    return MapPoint{r.origin.x + p.x * per, r.origin.y + p.y * per};
}

Point MapView::convertCoordinateToPoint(const Coordinate& c) const {
    const MapPoint m = MapProjection::pointForCoordinate(c);
    const MapRect r = visibleMapRect();
    const double per = MapProjection::pointsPerScreenPoint(zoomLevel_);
    // A non-finite map point is passed on unchanged so that placeAnnotationView can tell it apart
    // and move the view off screen.
    if (!m.isFinite()) return Point(m.x, m.y);
    return Point((m.x - r.origin.x) / per, (m.y - r.origin.y) / per);
}

Coordinate MapView::convertPointToCoordinate(const Point& p) const {
    return MapProjection::coordinateForPoint(mapPointForViewPoint(p));
}

void MapView::panBy(double dx, double dy) {
    if (!scrollEnabled_ || !std::isfinite(dx) || !std::isfinite(dy)) return;
    const Point middle(bounds().width() / 2 + dx, bounds().height() / 2 + dy);
    // The coordinate under the shifted middle becomes the new centre: in a 320-wide view, dx 40
    // centres the map on what lay under x = 200.
    center_ = convertPointToCoordinate(middle);
    regionChanged(true);
}

void MapView::regionChanged(bool animated) {
    placeAnnotationViews();
    // When the map is owned by a shared_ptr, this keeps it alive until the delegate returns, even
    // if the delegate drops its last reference.
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->regionDidChange(*this, animated);
}

void MapView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    // A new size changes the visible rectangle, so every view is placed again.
    placeAnnotationViews();
}

void MapView::setShowsUserLocation(bool v) {
    showsUserLocation_ = v;
    // Hiding the user's position drops its marker from the selection; this does nothing if the
    // marker was not selected.
    if (!v) deselectAnnotation(userAnnotation_);
}

void MapView::updateUserLocation(Coordinate c) {
    userLocation_ = c;
    // The marker follows the position even while hidden; only the delegate call depends on
    // showsUserLocation.
    userAnnotation_->coordinate = c;
    if (!showsUserLocation_) return;
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->didUpdateUserLocation(*this, c);
}

void MapView::placeAnnotationView(MapAnnotationView& view, const MapAnnotation& a) const {
    const Point p = convertCoordinateToPoint(a.coordinate);
    const Rect f = view.frame();
    const double x = p.x - f.width() / 2 + view.centerOffset().x;
    // The frame is centred on the point and then moved by centerOffset: a 32x32 view at (100, 200)
    // with offset (0, -16) gets origin (84, 168).
    const double y = p.y - f.height() / 2 + view.centerOffset().y;
    // A point outside the world is put far off the view, so it never shows.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        view.setFrame(Rect(-1e7, -1e7, f.width(), f.height()));
        return;
    }
    view.setFrame(Rect(x, y, f.width(), f.height()));
}

void MapView::placeAnnotationViews() {
    for (std::size_t i = 0; i < annotations_.size(); ++i) {
        // annotations_ and annotationViews_ always have the same length; a null slot, such as one
        // whose delegate call has not returned yet, is skipped.
        if (annotationViews_[i]) placeAnnotationView(*annotationViews_[i], *annotations_[i]);
    }
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& a) {
    // Null, the user-location marker and an annotation already on the map are ignored.
    if (!a || a == userAnnotation_ || std::find(annotations_.begin(), annotations_.end(), a) != annotations_.end())
        return;
    annotations_.push_back(a);
    // The annotation and an empty view slot go in before the delegate is asked, so the delegate
    // already sees it in annotations(), with no view yet.
    annotationViews_.push_back(nullptr);
    auto keep = weak_from_this().lock();
    auto d = delegate();
    auto view = d ? d->viewForAnnotation(*this, a) : nullptr;
    if (!view) {
        view = std::make_shared<MapPinAnnotationView>(a, "");
        view->setCanShowCallout(true);
    }
    // Needed for a view taken from the reuse queue, whose annotation was cleared when it was
    // queued.
    view->setAnnotation(a);
    // The delegate may have changed the list meanwhile; the view goes with its annotation.
    auto it = std::find(annotations_.begin(), annotations_.end(), a);
    if (it == annotations_.end()) return;
    annotationViews_[static_cast<std::size_t>(it - annotations_.begin())] = view;
    // Clears selection state a reused view may still carry.
    view->setSelected(false);
    addSubview(view);
    placeAnnotationView(*view, *a);
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& list) {
    for (auto& a : list) addAnnotation(a);
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& a) {
    auto it = std::find(annotations_.begin(), annotations_.end(), a);
    if (it == annotations_.end()) return;
    auto index = static_cast<std::size_t>(it - annotations_.begin());
    auto view = annotationViews_[index];
    annotationViews_.erase(annotationViews_.begin() + static_cast<std::ptrdiff_t>(index));
    annotations_.erase(it);
    // The removed annotation leaves the selection without a didDeselectAnnotation call.
    selected_.erase(std::remove(selected_.begin(), selected_.end(), a), selected_.end());
    if (!view) return;
    view->removeFromSuperview();
    view->setSelected(false);
    view->setAnnotation(nullptr);
    // Views with an empty identifier, such as the default pins, are not queued and are released
    // here.
    if (!view->reuseIdentifier().empty()) reusable_[view->reuseIdentifier()].push_back(view);
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& list) {
    // The copy keeps iteration valid when the caller passes annotations() itself, which each
    // removal shrinks.
    auto copy = list;
    for (auto& a : copy) removeAnnotation(a);
}

bool MapView::isOnMap(const std::shared_ptr<MapAnnotation>& a) const {
    // The user marker is never in annotations_; it counts as on the map exactly while the user's
    // position is shown.
    if (a && a == userAnnotation_) return showsUserLocation_;
    return std::find(annotations_.begin(), annotations_.end(), a) != annotations_.end();
}

void MapView::selectAnnotation(const std::shared_ptr<MapAnnotation>& a, bool) {
    if (!a || !isOnMap(a)) return;
    auto keep = weak_from_this().lock();
    auto previous = selected_;
    // Only one annotation stays selected. Selecting B while A is chosen turns off A's view, turns
    // on B's, then calls didDeselectAnnotation(A) and didSelectAnnotation(B); selecting A again
    // calls neither.
    selected_ = {a};
    for (auto& p : previous) {
        if (auto v = viewForAnnotation(p); v && p != a) v->setSelected(false);
    }
    if (auto v = viewForAnnotation(a)) v->setSelected(true);
    auto d = delegate();
    for (auto& p : previous)
        if (p != a && d) d->didDeselectAnnotation(*this, p);
    if (d && (previous.empty() || previous.front() != a)) d->didSelectAnnotation(*this, a);
}

void MapView::deselectAnnotation(const std::shared_ptr<MapAnnotation>& a, bool) {
    // An annotation that is not selected gives no view change and no delegate call.
    auto it = std::find(selected_.begin(), selected_.end(), a);
    if (it == selected_.end()) return;
    selected_.erase(it);
    if (auto v = viewForAnnotation(a)) v->setSelected(false);
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->didDeselectAnnotation(*this, a);
}

std::shared_ptr<MapAnnotationView> MapView::viewForAnnotation(const std::shared_ptr<MapAnnotation>& a) const {
    auto it = std::find(annotations_.begin(), annotations_.end(), a);
    return it == annotations_.end() ? nullptr : annotationViews_[static_cast<std::size_t>(it - annotations_.begin())];
}

std::shared_ptr<MapAnnotationView> MapView::dequeueReusableAnnotationView(const std::string& identifier) {
    auto it = reusable_.find(identifier);
    if (it == reusable_.end() || it->second.empty()) return nullptr;
    // The most recently queued view is handed out first and leaves the queue.
    auto view = it->second.back();
    it->second.pop_back();
    return view;
}

std::shared_ptr<MapAnnotation> MapView::shownAnnotationTitled(const std::string& title) const {
    const MapRect r = visibleMapRect();
    // The user-location marker is never checked; the first match in insertion order wins.
    for (const auto& a : annotations_) {
        if (a->title == title && r.contains(MapProjection::pointForCoordinate(a->coordinate))) return a;
    }
    return nullptr;
}

void MapView::addOverlay(const std::shared_ptr<MapOverlay>& o) {
    if (!o) return;
    // The same overlay can be added more than once; each addition gets its own entry.
    overlays_.push_back(o);
    overlayViews_.push_back(nullptr);
    auto keep = weak_from_this().lock();
    auto view = delegate() ? delegate()->viewForOverlay(*this, o) : nullptr;
    // The delegate may have changed the list meanwhile; the view goes with the newest copy of its overlay.
    for (std::size_t i = overlays_.size(); i-- > 0;) {
        if (overlays_[i] == o) {
            overlayViews_[i] = view;
            break;
        }
    }
}

void MapView::removeOverlay(const std::shared_ptr<MapOverlay>& o) {
    // Every copy of the overlay is removed; walking backwards keeps the lower indices valid after
    // each erase.
    for (std::size_t i = overlays_.size(); i-- > 0;) {
        if (overlays_[i] != o) continue;
        overlays_.erase(overlays_.begin() + static_cast<std::ptrdiff_t>(i));
        overlayViews_.erase(overlayViews_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void MapView::removeOverlays(const std::vector<std::shared_ptr<MapOverlay>>& list) {
    // Copied for the same reason as in removeAnnotations, when the caller passes overlays()
    // itself.
    auto copy = list;
    for (auto& o : copy) removeOverlay(o);
}

std::shared_ptr<MapOverlayView> MapView::viewForOverlay(const std::shared_ptr<MapOverlay>& o) const {
    auto it = std::find(overlays_.begin(), overlays_.end(), o);
    return it == overlays_.end() ? nullptr : overlayViews_[static_cast<std::size_t>(it - overlays_.begin())];
}

void MapView::tapAnnotation(const std::shared_ptr<MapAnnotation>& a) { selectAnnotation(a, true); }

void MapView::tapCallout(const std::shared_ptr<MapAnnotation>& a) {
    if (!isOnMap(a)) return;
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->calloutTapped(*this, a);
}

bool MapView::tapCalloutAccessory(const std::shared_ptr<MapAnnotation>& a) {
    auto view = viewForAnnotation(a);
    // A view that is hidden or cannot show a callout counts as having no tappable accessory.
    if (!view || !view->isCalloutShown()) return false;
    // Only an accessory that is an enabled Control reacts; any other view makes the tap return
    // false.
    auto control = std::dynamic_pointer_cast<Control>(view->rightCalloutAccessoryView());
    if (!control || !control->isEnabled()) return false;
    auto keep = weak_from_this().lock();
    control->sendActions(ControlEvent::TouchUpInside);
    return true;
}

void MapView::describeState(std::vector<std::string>& parts) const {
    parts.push_back("annotations=" + std::to_string(annotations_.size()));
    // The annotation count is always listed; overlays only when there are some.
    if (!overlays_.empty()) parts.push_back("overlays=" + std::to_string(overlays_.size()));
    if (showsUserLocation_) parts.push_back("user-location");
    View::describeState(parts);
}

}  // namespace norvi

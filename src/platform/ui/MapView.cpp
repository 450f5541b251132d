#include "platform/ui/MapView.h"

#include <algorithm>

namespace norvi {

void MapView::setRegion(const CoordinateRegion& r, bool animated) {
    region_ = r;
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->regionDidChange(*this, animated);
}

void MapView::setCenterCoordinate(Coordinate c, bool animated) {
    CoordinateRegion r = region_;
    r.center = c;
    setRegion(r, animated);
}

void MapView::updateUserLocation(Coordinate c) {
    userLocation_ = c;
    if (!showsUserLocation_) return;
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->didUpdateUserLocation(*this, c);
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& a) {
    if (!a || std::find(annotations_.begin(), annotations_.end(), a) != annotations_.end()) return;
    annotations_.push_back(a);
    auto d = delegate();
    annotationViews_.push_back(d ? d->viewForAnnotation(*this, a) : nullptr);
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& list) {
    for (auto& a : list) addAnnotation(a);
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& a) {
    auto it = std::find(annotations_.begin(), annotations_.end(), a);
    if (it == annotations_.end()) return;
    annotationViews_.erase(annotationViews_.begin() + (it - annotations_.begin()));
    annotations_.erase(it);
    selected_.erase(std::remove(selected_.begin(), selected_.end(), a), selected_.end());
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& list) {
    auto copy = list;
    for (auto& a : copy) removeAnnotation(a);
}

void MapView::selectAnnotation(const std::shared_ptr<MapAnnotation>& a, bool) {
    if (std::find(annotations_.begin(), annotations_.end(), a) == annotations_.end()) return;
    auto keep = weak_from_this().lock();
    auto previous = selected_;
    selected_ = {a};
    auto d = delegate();
    for (auto& p : previous)
        if (p != a && d) d->didDeselectAnnotation(*this, p);
    if (d && (previous.empty() || previous.front() != a)) d->didSelectAnnotation(*this, a);
}

void MapView::deselectAnnotation(const std::shared_ptr<MapAnnotation>& a, bool) {
    auto it = std::find(selected_.begin(), selected_.end(), a);
    if (it == selected_.end()) return;
    selected_.erase(it);
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->didDeselectAnnotation(*this, a);
}

std::shared_ptr<View> MapView::viewForAnnotation(const std::shared_ptr<MapAnnotation>& a) const {
    auto it = std::find(annotations_.begin(), annotations_.end(), a);
    return it == annotations_.end() ? nullptr : annotationViews_[it - annotations_.begin()];
}

void MapView::addOverlay(const std::shared_ptr<MapOverlay>& o) {
    if (o) overlays_.push_back(o);
}

void MapView::removeOverlay(const std::shared_ptr<MapOverlay>& o) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), o), overlays_.end());
}

void MapView::removeOverlays(const std::vector<std::shared_ptr<MapOverlay>>& list) {
    auto copy = list;
    for (auto& o : copy) removeOverlay(o);
}

void MapView::tapAnnotation(const std::shared_ptr<MapAnnotation>& a) { selectAnnotation(a, true); }

void MapView::tapCallout(const std::shared_ptr<MapAnnotation>& a) {
    if (std::find(annotations_.begin(), annotations_.end(), a) == annotations_.end()) return;
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->calloutTapped(*this, a);
}

void MapView::describeState(std::vector<std::string>& parts) const {
    parts.push_back("annotations=" + std::to_string(annotations_.size()));
    if (!overlays_.empty()) parts.push_back("overlays=" + std::to_string(overlays_.size()));
    if (showsUserLocation_) parts.push_back("user-location");
    View::describeState(parts);
}

}  // namespace norvi

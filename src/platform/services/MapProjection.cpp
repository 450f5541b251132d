/*
 * Converts between coordinates and points of a square Mercator world kWorldSize wide, with
 * infinite points marking invalid input. Distances, zoom levels and visible rectangles are derived
 * from this mapping. Distances go back through coordinates, so they are measured on the sphere,
 * not on the flat map.
 */
#include "platform/services/MapProjection.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace norvi {

namespace {

constexpr double kProjectionPi = std::numbers::pi;

double projectionRadians(double degrees) { return degrees * kProjectionPi / 180.0; }
double projectionDegrees(double radians) { return radians * 180.0 / kProjectionPi; }

// Wraps a finite value into [0, period); used for longitudes and x.
double projectionWrap(double value, double period) {
    // fmod keeps the sign of its input, so negative results are shifted up: wrapping -10 by 360
    // gives -10, then 350.
    double r = std::fmod(value, period);
    return r < 0 ? r + period : r;
}

}  // namespace

MapPoint MapProjection::invalidPoint() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return MapPoint{inf, inf};
}

MapPoint MapProjection::pointForCoordinate(const Coordinate& coordinate) {
    double lat = coordinate.latitude;
    double lng = coordinate.longitude;
    // Latitudes beyond 90 degrees are invalid; those between kMaxLatitude and 90 are clamped to
    // the edge.
    if (!std::isfinite(lat) || !std::isfinite(lng) || std::abs(lat) > 90.0) return invalidPoint();
    lat = std::clamp(lat, -kMaxLatitude, kMaxLatitude);
    // 180 stays the world's east edge; only values beyond it wrap.
    if (lng < -180.0 || lng > 180.0) lng = projectionWrap(lng + 180.0, 360.0) - 180.0;
    // Longitude 190 has been wrapped above to -170. x runs from 0 at -180 to kWorldSize at 180, so
    // longitude 0 maps to kWorldSize / 2.
    const double x = (lng + 180.0) / 360.0 * kWorldSize;
    const double phi = projectionRadians(lat);
    const double mercator = std::log(std::tan(kProjectionPi / 4.0 + phi / 2.0));  // in [-pi, pi]
    // Latitude 0 gives mercator 0 and y = kWorldSize / 2; points further north get smaller y.
    const double y = (1.0 - mercator / kProjectionPi) / 2.0 * kWorldSize;
    return MapPoint{x, std::clamp(y, 0.0, kWorldSize)};
}

Coordinate MapProjection::coordinateForPoint(const MapPoint& point) {
    if (!point.isFinite()) return Coordinate{};
    double x = point.x;
    // As in pointForCoordinate, the east edge kWorldSize is not wrapped and maps to longitude 180.
    if (x < 0 || x > kWorldSize) x = projectionWrap(x, kWorldSize);
    const double y = std::clamp(point.y, 0.0, kWorldSize);
    const double mercator = (1.0 - 2.0 * y / kWorldSize) * kProjectionPi;
    const double lat = projectionDegrees(2.0 * std::atan(std::exp(mercator)) - kProjectionPi / 2.0);
    const double lng = x / kWorldSize * 360.0 - 180.0;
    return Coordinate{lat, lng};
}

double MapProjection::metersBetweenPoints(const MapPoint& a, const MapPoint& b) {
    if (!a.isFinite() || !b.isFinite()) return -1;
    const Coordinate ca = coordinateForPoint(a);
    const Coordinate cb = coordinateForPoint(b);
    const double dLat = projectionRadians(cb.latitude - ca.latitude);
    const double dLng = projectionRadians(cb.longitude - ca.longitude);
    const double s = std::sin(dLat / 2.0);
    const double t = std::sin(dLng / 2.0);
    // Haversine formula on a sphere of radius kEarthRadius; the -1 above marks an invalid point.
    double h = s * s + std::cos(projectionRadians(ca.latitude)) * std::cos(projectionRadians(cb.latitude)) * t * t;
    h = std::clamp(h, 0.0, 1.0);  // rounding can push antipodal points a hair past 1
    return 2.0 * kEarthRadius * std::asin(std::sqrt(h));
}

double MapProjection::metersBetweenCoordinates(const Coordinate& a, const Coordinate& b) {
    // Latitudes beyond kMaxLatitude are clamped on the way, and an invalid coordinate gives -1.
    return metersBetweenPoints(pointForCoordinate(a), pointForCoordinate(b));
}

// Zoom 20 is one map point per screen point, and each level down doubles it, so zoom 18 gives 4.
double MapProjection::pointsPerScreenPoint(double zoomLevel) { return std::exp2(20.0 - zoomLevel); }

MapRect MapProjection::visibleRect(const Coordinate& center, double zoomLevel, double widthPoints,
                                   double heightPoints) {
    const MapPoint c = pointForCoordinate(center);
    // An invalid center gives a default MapRect. Negative sizes count as zero, and the rectangle
    // is not wrapped, so it may reach past the world's edges.
    if (!c.isFinite()) return MapRect{};
    const double per = pointsPerScreenPoint(zoomLevel);
    const double w = std::max(0.0, widthPoints) * per;
    const double h = std::max(0.0, heightPoints) * per;
    return MapRect{MapPoint{c.x - w / 2, c.y - h / 2}, w, h};
}

double MapProjection::zoomLevelForWidth(double mapWidth, double widthPoints) {
    // The negated comparisons also reject NaN. Otherwise this is the inverse of
    // pointsPerScreenPoint: a map width of 4096 shown on 1024 points gives 20 - log2(4) = 18, then
    // clamped.
    if (!(mapWidth > 0) || !(widthPoints > 0) || !std::isfinite(mapWidth) || !std::isfinite(widthPoints))
        return kMinZoomLevel;
    return std::clamp(20.0 - std::log2(mapWidth / widthPoints), kMinZoomLevel, kMaxZoomLevel);
}

MapRect MapProjection::rectForCoordinates(const Coordinate& northWest, const Coordinate& southEast) {
    const MapPoint a = pointForCoordinate(northWest);
    const MapPoint b = pointForCoordinate(southEast);
    if (!a.isFinite() || !b.isFinite()) return MapRect{};
    // min and abs give the same rectangle whichever order the two corners come in.
    return MapRect{MapPoint{std::min(a.x, b.x), std::min(a.y, b.y)}, std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace norvi

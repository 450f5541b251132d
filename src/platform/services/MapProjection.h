#pragma once

#include "platform/foundation/Coordinate.h"
#include "platform/services/MapPoint.h"
#include "platform/services/MapRect.h"

namespace norvi {

// The map service's conversions between coordinates (degrees) and its flat world of map points, and its
// distances. Deterministic, so tests and the screens built on them see the same figures on every machine.
//
// Projection: spherical Mercator over a square world of kWorldSize x kWorldSize map points. Longitude -180
// is x 0 and +180 is x kWorldSize; the northern limit kMaxLatitude is y 0 and the southern limit y
// kWorldSize (the equator is the middle).
//
// Input outside the world:
// - pointForCoordinate: a latitude or longitude that is NaN or infinite, or a latitude beyond the poles
//   (|latitude| > 90), gives the invalid point (both coordinates +infinity, MapPoint::isFinite() false).
//   A latitude between kMaxLatitude and the pole is clamped to kMaxLatitude (Mercator cannot reach the
//   pole); a longitude outside [-180, 180] is wrapped into it (190 is -170).
// - coordinateForPoint: a point with a NaN or infinite coordinate gives the coordinate (0, 0), which the
//   client reads as "no position". A y outside [0, kWorldSize] is clamped to the world's edge; an x outside
//   it is wrapped round the world.
// - metersBetweenPoints: the great-circle distance (haversine on a sphere of kEarthRadius metres) between
//   the coordinates of the two points; -1 when either point is not finite.
//
// Rectangles and the zoom: at zoom level z a screen point covers pointsPerScreenPoint(z) = 2^(20 - z) map
// points (the world is 256 x 2^z points wide), so a map view of a given size and zoom around a centre sees
// the rectangle visibleRect() gives. rectForCoordinates() is the rectangle between a north-west and a
// south-east corner; a corner that maps to no point gives the zero rectangle.
class MapProjection {
public:
    static constexpr double kWorldSize = 268435456.0;  // 2^28 map points
    static constexpr double kMaxLatitude = 85.0511287798066;
    static constexpr double kEarthRadius = 6371000.0;  // metres, the mean radius

    static MapPoint pointForCoordinate(const Coordinate& coordinate);
    static Coordinate coordinateForPoint(const MapPoint& point);
    static double metersBetweenPoints(const MapPoint& a, const MapPoint& b);
    // The same distance between two coordinates (through their map points).
    static double metersBetweenCoordinates(const Coordinate& a, const Coordinate& b);
    static MapPoint invalidPoint();

    static constexpr double kMinZoomLevel = 3;
    static constexpr double kMaxZoomLevel = 21;
    static double pointsPerScreenPoint(double zoomLevel);
    // The rectangle of widthPoints x heightPoints screen points centred on the coordinate's map point.
    static MapRect visibleRect(const Coordinate& center, double zoomLevel, double widthPoints, double heightPoints);
    // The zoom level at which widthPoints screen points show mapWidth map points, kept within the limits.
    static double zoomLevelForWidth(double mapWidth, double widthPoints);
    static MapRect rectForCoordinates(const Coordinate& northWest, const Coordinate& southEast);
};

}  // namespace norvi

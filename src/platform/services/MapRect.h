#pragma once

#include "platform/services/MapPoint.h"

namespace norvi {

// A rectangle of the map service's flat world, in map points (see MapProjection): the origin is its
// top-left (north-west) corner, the width runs eastwards and the height southwards.
struct MapRect {
    MapPoint origin;
    double width = 0;
    double height = 0;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + width; }
    double maxY() const { return origin.y + height; }
    MapPoint center() const { return MapPoint{origin.x + width / 2, origin.y + height / 2}; }
    bool contains(const MapPoint& p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    bool operator==(const MapRect& o) const { return origin == o.origin && width == o.width && height == o.height; }
};

}  // namespace norvi

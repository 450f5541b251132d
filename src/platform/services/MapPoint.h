#pragma once

#include <cmath>

namespace norvi {

// A point on the map service's flat world, in map points (see MapProjection): x grows eastwards, y
// southwards, both from the world's top-left corner. A point that no coordinate maps to (the result of an
// invalid coordinate) has infinite coordinates; isFinite() tells the two apart.
struct MapPoint {
    double x = 0;
    double y = 0;

    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
    bool operator==(const MapPoint& o) const { return x == o.x && y == o.y; }
};

}  // namespace norvi

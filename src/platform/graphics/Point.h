/*
 * A point of two doubles, with equality that tolerates tiny rounding differences.
 */
#pragma once

#include <cmath>

namespace norvi {

// A position in points.
struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}
    // Equal when each coordinate differs by less than 1e-6, so 1.0 and 1.0000005 compare equal.
    bool operator==(const Point& o) const { return std::abs(x - o.x) < 1e-6 && std::abs(y - o.y) < 1e-6; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

}  // namespace norvi

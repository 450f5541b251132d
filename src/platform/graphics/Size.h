/*
 * A width and height held as doubles, compared with a 1e-6 tolerance.
 */
#pragma once

#include <cmath>

namespace norvi {

// A width and height in points.
struct Size {
    double width = 0;
    double height = 0;

    Size() = default;
    Size(double w, double h) : width(w), height(h) {}
    // A side of zero or less makes it empty, so 10 x 0 is empty.
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Size& o) const {
        return std::abs(width - o.width) < 1e-6 && std::abs(height - o.height) < 1e-6;
    }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

}  // namespace norvi

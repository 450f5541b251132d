#pragma once

#include <cmath>

namespace norvi {

// Insets in points from each edge (content insets, cap insets of stretchable images, margins).
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    EdgeInsets() = default;
    EdgeInsets(double t, double l, double b, double r) : top(t), left(l), bottom(b), right(r) {}
    bool operator==(const EdgeInsets& o) const {
        return std::abs(top - o.top) < 1e-6 && std::abs(left - o.left) < 1e-6 && std::abs(bottom - o.bottom) < 1e-6 &&
               std::abs(right - o.right) < 1e-6;
    }
    bool operator!=(const EdgeInsets& o) const { return !(*this == o); }
};

}  // namespace norvi

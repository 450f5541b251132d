#pragma once

#include <cmath>

namespace norvi {

// A point on the earth in degrees, shared by the location services and the map view.
struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Coordinate& o) const {
        return std::abs(latitude - o.latitude) < 1e-9 && std::abs(longitude - o.longitude) < 1e-9;
    }
};

}  // namespace norvi

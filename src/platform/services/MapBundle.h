#pragma once

#include <optional>
#include <string>

namespace norvi {

// The map service's own pictures (the route markers), shipped as a folder of the resources
// (scripts/make-images draws them). path() gives a file's full path in it, or nothing when the name is
// empty, leaves the folder ("..", an absolute path) or no such file is there.
class MapBundle {
public:
    static constexpr const char* kBundleName = "MapService.bundle";
    static constexpr const char* kStartMarker = "images/marker_start.png";
    static constexpr const char* kEndMarker = "images/marker_end.png";
    static constexpr const char* kBusMarker = "images/marker_bus.png";
    static constexpr const char* kRailMarker = "images/marker_rail.png";
    static constexpr const char* kDirectionMarker = "images/marker_direction.png";
    static constexpr const char* kWaypointMarker = "images/marker_waypoint.png";

    static std::optional<std::string> path(const std::string& fileName);
};

}  // namespace norvi

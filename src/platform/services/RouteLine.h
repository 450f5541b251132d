#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Coordinate.h"
#include "platform/services/MapPoint.h"

namespace norvi {

// One route found by the route search (RouteSearch): its steps in travel order, how long it takes, how far
// it is and where it starts and ends. Plain data, filled by the search's answer.
struct RouteLine {
    // Whole days, hours and minutes (seconds are kept but the client shows none).
    struct Duration {
        int dates = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
    };
    struct Node {
        Coordinate location;
        std::string title;
    };
    // The line a transit step rides.
    struct Vehicle {
        std::string title;
    };
    struct Step {
        // Transit step kinds.
        static constexpr int kBusStep = 0;
        static constexpr int kRailStep = 1;
        static constexpr int kWalkStep = 2;

        std::string instruction;  // may hold HTML tags ("<b>…</b>")
        Coordinate entrance;
        Coordinate exit;
        std::vector<MapPoint> points;  // the step's track
        std::optional<Vehicle> vehicleInfo;
        int stepType = kWalkStep;  // transit only
    };

    std::vector<Step> steps;
    Duration duration;
    int distance = 0;  // metres
    Node starting;
    Node terminal;
};

}  // namespace norvi

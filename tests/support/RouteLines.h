#pragma once

#include <string>
#include <vector>

#include "platform/services/MapProjection.h"
#include "platform/services/RouteLine.h"

namespace norvi {

// Routes for the route screens' tests: n steps northwards from (39.9, 116.4), each with a tagged
// instruction ("第1步 <b>东</b>行"), an entrance, two track points and, when a title is given for it, a line
// to ride.
inline RouteLine routeLineOf(int steps, int metres = 1000, RouteLine::Duration duration = {0, 0, 10, 0},
                             const std::vector<std::string>& vehicleTitles = {}) {
    RouteLine route;
    route.distance = metres;
    route.duration = duration;
    route.starting.location = {39.9, 116.4};
    route.terminal.location = {39.9 + 0.01 * steps, 116.4};
    for (int i = 0; i < steps; ++i) {
        RouteLine::Step step;
        step.instruction = "第" + std::to_string(i + 1) + "步 <b>东</b>行";
        step.entrance = {39.9 + 0.01 * i, 116.4};
        step.exit = {39.9 + 0.01 * (i + 1), 116.4};
        step.points = {MapProjection::pointForCoordinate(step.entrance), MapProjection::pointForCoordinate(step.exit)};
        if (i < static_cast<int>(vehicleTitles.size()) && !vehicleTitles[static_cast<std::size_t>(i)].empty()) {
            step.vehicleInfo = RouteLine::Vehicle{vehicleTitles[static_cast<std::size_t>(i)]};
            step.stepType = RouteLine::Step::kBusStep;
        }
        route.steps.push_back(step);
    }
    return route;
}

}  // namespace norvi

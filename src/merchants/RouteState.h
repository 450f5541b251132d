#pragma once

#include <cstdint>
#include <vector>

#include "platform/services/RouteLine.h"

namespace norvi {

// How a route is travelled.
struct RouteType {
    static constexpr std::int32_t kTransit = 0;
    static constexpr std::int32_t kDriving = 1;
    static constexpr std::int32_t kWalking = 2;
};

// What the route list shows: the chosen mode and the routes found in it. MerchantMapRouteController owns it and
// changes it; RouteListSection only reads it.
struct RouteListState {
    std::int32_t routeType = RouteType::kTransit;
    std::vector<RouteLine> routes;
};

// What the route map shows: the mode (0 transit, 1 driving, any other value walking) and the route of each mode
// the list handed over. MerchantMapRouteDetailsController owns it; RouteStepsSection only reads it.
struct RouteMapState {
    std::int32_t routeType = 0;
    RouteLine transit, driving, walking;

    // The route of the current mode.
    const RouteLine& route() const {
        if (routeType == RouteType::kTransit) return transit;
        if (routeType == RouteType::kDriving) return driving;
        return walking;
    }
};

}  // namespace norvi

#pragma once

#include "platform/services/RouteSearch.h"

namespace norvi {

// The routes the norvi program's route search finds (RouteSearch::setRule), so that the route screens
// can be walked without the map service: straight lines between the two ends cut into a few steps, at the
// mode's pace.
// - Transit: no city gives kAmbiguousAddress; ends under 500 m apart give kTooClose; otherwise three routes
//   (a bus, a bus and an underground line, an underground line), each with walks between.
// - Driving: ends under 10 m apart give kNotFound; otherwise two routes of three steps.
// - Walking: ends over 50 km apart give kNotFound; otherwise one route of two steps.
// Ends that are not a place on the earth give kNotFound.
class SampleRoutes {
public:
    static RouteSearchResult answer(const RoutePlan& plan);
    static constexpr double kTransitTooCloseMetres = 500;
    static constexpr double kWalkingTooFarMetres = 50000;
};

}  // namespace norvi

/*
 * Builds made-up route answers from a plan without any map service. answer() checks that both ends
 * are real coordinates, measures the distance between them and passes it to one builder per mode.
 * Each builder chooses a list of legs and a route length scaled from that distance. sampleRoute
 * then spreads the legs evenly along the straight segment from start to end, and turns length and
 * pace into a distance and a duration. Nothing is kept between calls, so each answer depends only
 * on the plan.
 */
#include "platform/services/SampleRoutes.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/services/MapProjection.h"

namespace norvi {

namespace {

// One step before it gets positions: its text, a vehicle name (given only to bus and rail legs)
// and its step type.
struct SampleLeg {
    std::string instruction;
    std::optional<std::string> vehicle;
    int stepType = RouteLine::Step::kWalkStep;
};

// A NaN or infinite value fails isfinite, so the range checks never see it. Only latitudes within
// ±90 and longitudes within ±180 pass.
bool samplePlace(const Coordinate& c) {
    return std::isfinite(c.latitude) && std::isfinite(c.longitude) && std::abs(c.latitude) <= 90 &&
           std::abs(c.longitude) <= 180;
}

// Straight interpolation in degrees, not along a great circle. For example, t = 0.5 between (30,
// 120) and (31, 121) gives (30.5, 120.5).
Coordinate sampleBetween(const Coordinate& a, const Coordinate& b, double t) {
    return Coordinate{a.latitude + (b.latitude - a.latitude) * t, a.longitude + (b.longitude - a.longitude) * t};
}

// Rounds to whole seconds, then splits them. For example, 90061.4 s rounds to 90061, which gives
// dates 1, hours 1, minutes 1 and seconds 1.
RouteLine::Duration sampleDuration(double seconds) {
    auto s = static_cast<long long>(std::llround(seconds));
    RouteLine::Duration d;
    d.dates = static_cast<int>(s / 86400);
    d.hours = static_cast<int>(s % 86400 / 3600);
    d.minutes = static_cast<int>(s % 3600 / 60);
    d.seconds = static_cast<int>(s % 60);
    return d;
}

// The legs laid out evenly along the straight line from the plan's start to its end.
RouteLine sampleRoute(const RoutePlan& plan, const std::vector<SampleLeg>& legs, double metres,
                      double metresPerSecond) {
    RouteLine route;
    route.distance = static_cast<int>(std::lround(metres));
    // The pace is in metres per second. For example, 1150 m at 1.25 gives 920 s, which is 15
    // minutes 20 seconds.
    route.duration = sampleDuration(metres / metresPerSecond);
    route.starting = RouteLine::Node{plan.from, "起点"};
    route.terminal = RouteLine::Node{plan.to, "终点"};
    // Leg i covers the fractions i/n to (i+1)/n of the segment. With three legs that is 0–⅓, ⅓–⅔
    // and ⅔–1, so neighbouring steps share an end and the last exit is plan.to.
    const double n = static_cast<double>(legs.size());
    for (std::size_t i = 0; i < legs.size(); ++i) {
        RouteLine::Step step;
        step.instruction = legs[i].instruction;
        step.entrance = sampleBetween(plan.from, plan.to, static_cast<double>(i) / n);
        step.exit = sampleBetween(plan.from, plan.to, static_cast<double>(i + 1) / n);
        // A step's drawn line is just its two ends projected to map points.
        step.points = {MapProjection::pointForCoordinate(step.entrance), MapProjection::pointForCoordinate(step.exit)};
        if (legs[i].vehicle) step.vehicleInfo = RouteLine::Vehicle{*legs[i].vehicle};
        step.stepType = legs[i].stepType;
        route.steps.push_back(std::move(step));
    }
    return route;
}

// The format must take exactly one int, the metres rounded. snprintf cuts any text longer than 127
// bytes.
std::string sampleMetres(const char* format, double metres) {
    char text[128];
    std::snprintf(text, sizeof text, format, static_cast<int>(std::lround(metres)));
    return text;
}

// The city check comes before the distance check, so an empty city gives kAmbiguousAddress even
// for ends that are very close. The bus leg's text carries the rounded straight distance.
RouteSearchResult sampleTransit(const RoutePlan& plan, double d) {
    if (plan.city.empty()) return {RouteSearch::kAmbiguousAddress, {}};
    if (d < SampleRoutes::kTransitTooCloseMetres) return {RouteSearch::kTooClose, {}};
    const SampleLeg walkIn{"步行200米", std::nullopt, RouteLine::Step::kWalkStep};
    const SampleLeg walkOut{"步行300米到达终点", std::nullopt, RouteLine::Step::kWalkStep};
    const SampleLeg bus{sampleMetres("乘坐12路,经过5站,约%d米", d), "12路", RouteLine::Step::kBusStep};
    const SampleLeg bus2{"乘坐36路,经过3站", "36路", RouteLine::Step::kBusStep};
    const SampleLeg rail{"乘坐地铁1号线,经过4站", "地铁1号线", RouteLine::Step::kRailStep};
    const SampleLeg walkBetween{"步行100米换乘", std::nullopt, RouteLine::Step::kWalkStep};
    RouteSearchResult result;
    // The three routes differ in length factor and pace. For d = 2000, the first is 3100 m at 5.5
    // m/s, so 564 s, or 9 minutes 24 seconds.
    result.routes.push_back(sampleRoute(plan, {walkIn, bus, walkOut}, d * 1.3 + 500, 5.5));
    result.routes.push_back(sampleRoute(plan, {walkIn, bus2, walkBetween, rail, walkOut}, d * 1.2 + 600, 6.5));
    result.routes.push_back(sampleRoute(plan, {walkIn, rail, walkOut}, d * 1.4 + 500, 7.5));
    return result;
}

RouteSearchResult sampleDriving(const RoutePlan& plan, double d) {
    // Ends under 10 m apart give no driving route. Every driving leg keeps the walk step type.
    if (d < 10) return {RouteSearch::kNotFound, {}};
    RouteSearchResult result;
    for (int k = 0; k < 2; ++k) {
        // Route k = 0 is 1.25·d at 8.5 m/s and route k = 1 is 1.4·d at 7.5 m/s. For d = 1000 that
        // is 1250 m in 147 s and 1400 m in 187 s.
        const double metres = d * (1.25 + 0.15 * k);
        std::vector<SampleLeg> legs{
            {sampleMetres("从<b>起点</b>出发,行驶%d米", metres / 3), std::nullopt, RouteLine::Step::kWalkStep},
            {k == 0 ? "沿<b>主路</b>直行" : "沿<b>环路</b>行驶", std::nullopt, RouteLine::Step::kWalkStep},
            {"右转,到达<b>终点</b>", std::nullopt, RouteLine::Step::kWalkStep}};
        result.routes.push_back(sampleRoute(plan, legs, metres, 8.5 - k));
    }
    return result;
}

RouteSearchResult sampleWalking(const RoutePlan& plan, double d) {
    // There is only an upper limit: equal ends still give one route, of zero length.
    if (d > SampleRoutes::kWalkingTooFarMetres) return {RouteSearch::kNotFound, {}};
    std::vector<SampleLeg> legs{
        {sampleMetres("从<b>起点</b>步行%d米", d * 0.6), std::nullopt, RouteLine::Step::kWalkStep},
        {"左转,到达<b>终点</b>", std::nullopt, RouteLine::Step::kWalkStep}};
    RouteSearchResult result;
    result.routes.push_back(sampleRoute(plan, legs, d * 1.15, 1.25));
    return result;
}

}  // namespace

// Bad coordinates are rejected before any distance is measured, and a negative distance is also
// answered as kNotFound.
RouteSearchResult SampleRoutes::answer(const RoutePlan& plan) {
    if (!samplePlace(plan.from) || !samplePlace(plan.to)) return {RouteSearch::kNotFound, {}};
    const double d = MapProjection::metersBetweenCoordinates(plan.from, plan.to);
    if (d < 0) return {RouteSearch::kNotFound, {}};
    switch (plan.mode) {
        case RouteMode::Transit:
            return sampleTransit(plan, d);
        case RouteMode::Driving:
            return sampleDriving(plan, d);
        case RouteMode::Walking:
            return sampleWalking(plan, d);
    }
    // Reached only for a mode value outside the three cases.
    return {RouteSearch::kNotFound, {}};
}

}  // namespace norvi

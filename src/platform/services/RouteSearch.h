#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Coordinate.h"
#include "platform/services/RouteLine.h"

namespace norvi {

class RouteSearch;

enum class RouteMode { Transit, Driving, Walking };

// What a search asked for: the mode, the two ends and, for transit, the city whose lines to ride.
struct RoutePlan {
    RouteMode mode = RouteMode::Driving;
    Coordinate from;
    Coordinate to;
    std::string city;
};

struct RouteSearchResult {
    int errorCode = 0;
    std::vector<RouteLine> routes;
};

// Told of each search's result (error code RouteSearch::kNoError with the routes, or another code).
class RouteSearchDelegate {
public:
    virtual ~RouteSearchDelegate() = default;
    virtual void onGetTransitRouteResult(RouteSearch&, const RouteSearchResult&, int /*errorCode*/) {}
    virtual void onGetDrivingRouteResult(RouteSearch&, const RouteSearchResult&, int /*errorCode*/) {}
    virtual void onGetWalkingRouteResult(RouteSearch&, const RouteSearchResult&, int /*errorCode*/) {}
};

// The map service's route search, one object per screen, made with std::make_shared. A send answers whether the service
// took the search; the result is posted on the main run loop and given to the delegate set at that time (none: it is
// dropped), never after the search object is gone.
//
// The answers come from one desk shared by all search objects, which tests and the console set: a fixed
// answer per mode (setAnswer) wins over a rule over the plan (setRule); with neither a search finds nothing
// (kNotFound). A mode marked refused (setRefused) refuses every send of that mode. Every plan sent is
// recorded in order.
class RouteSearch : public std::enable_shared_from_this<RouteSearch> {
public:
    static constexpr int kNoError = 0;
    // The ends need choosing among several places (no city for a transit search, for example).
    static constexpr int kAmbiguousAddress = 2;
    static constexpr int kNotFound = 4;
    // The ends lie too close together for the mode (transit: walk instead).
    static constexpr int kTooClose = 6;

    using Rule = std::function<RouteSearchResult(const RoutePlan&)>;

    RouteSearch() = default;
    RouteSearch(const RouteSearch&) = delete;
    RouteSearch& operator=(const RouteSearch&) = delete;

    std::shared_ptr<RouteSearchDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RouteSearchDelegate> d) { delegate_ = std::move(d); }

    bool transitSearch(Coordinate from, Coordinate to, const std::string& city);
    bool drivingSearch(Coordinate from, Coordinate to);
    bool walkingSearch(Coordinate from, Coordinate to);
    bool search(const RoutePlan& plan);

    static void setRule(Rule rule);
    static void setAnswer(RouteMode mode, RouteSearchResult result);
    static void setRefused(RouteMode mode, bool refused);
    static const std::vector<RoutePlan>& sentPlans();
    static void resetForTesting();

private:
    std::weak_ptr<RouteSearchDelegate> delegate_;
};

}  // namespace norvi

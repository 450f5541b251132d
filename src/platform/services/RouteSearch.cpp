/*
 * Runs route searches against one process-wide desk holding the fixed answers, the rule, the
 * refused modes and the log of sent plans. search checks refusal, records the plan, works out the
 * result at once and posts its delivery to the main run loop. The posted task holds the search
 * object and the desk's generation only weakly, so a search destroyed or a reset since drops the
 * result. The delegate is looked up at delivery, not at sending.
 */
#include "platform/services/RouteSearch.h"

#include <map>
#include <optional>
#include <set>

#include "platform/foundation/RunLoop.h"

namespace norvi {

namespace {

// Every static setter of RouteSearch writes here, so settings apply to all search objects alike.
struct RouteDesk {
    RouteSearch::Rule rule;
    std::map<RouteMode, RouteSearchResult> answers;
    std::set<RouteMode> refused;
    std::vector<RoutePlan> sent;
    // Dropped by resetForTesting so that results still queued are not delivered.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};

RouteDesk& routeDesk() {
    static RouteDesk desk;
    return desk;
}

RouteSearchResult routeAnswerFor(const RoutePlan& plan) {
    auto& desk = routeDesk();
    // The rule receives the whole plan, so it can answer differently by ends or city.
    if (auto it = desk.answers.find(plan.mode); it != desk.answers.end()) return it->second;
    if (desk.rule) return desk.rule(plan);
    return RouteSearchResult{RouteSearch::kNotFound, {}};
}

}  // namespace

bool RouteSearch::transitSearch(Coordinate from, Coordinate to, const std::string& city) {
    return search(RoutePlan{RouteMode::Transit, from, to, city});
}

bool RouteSearch::drivingSearch(Coordinate from, Coordinate to) {
    // Driving and walking carry an empty city.
    return search(RoutePlan{RouteMode::Driving, from, to, ""});
}

bool RouteSearch::walkingSearch(Coordinate from, Coordinate to) {
    return search(RoutePlan{RouteMode::Walking, from, to, ""});
}

bool RouteSearch::search(const RoutePlan& plan) {
    auto& desk = routeDesk();
    // A refused plan is neither recorded nor answered.
    if (desk.refused.count(plan.mode)) return false;
    desk.sent.push_back(plan);
    RouteSearchResult result = routeAnswerFor(plan);
    // Empty when the object is not owned by a shared_ptr, in which case the result is always
    // dropped.
    std::weak_ptr<RouteSearch> weak = weak_from_this();
    std::weak_ptr<int> generation = desk.generation;
    RunLoop::main().post([weak, generation, mode = plan.mode, result = std::move(result)] {
        auto self = weak.lock();
        // The desk held the only owner of the generation; a reset destroys it, expiring this copy.
        if (!self || generation.expired()) return;
        auto d = self->delegate();
        if (!d) return;
        switch (mode) {
            case RouteMode::Transit:
                d->onGetTransitRouteResult(*self, result, result.errorCode);
                break;
            case RouteMode::Driving:
                d->onGetDrivingRouteResult(*self, result, result.errorCode);
                break;
            case RouteMode::Walking:
                d->onGetWalkingRouteResult(*self, result, result.errorCode);
                break;
        }
    });
    return true;
}

void RouteSearch::setRule(Rule rule) { routeDesk().rule = std::move(rule); }

void RouteSearch::setAnswer(RouteMode mode, RouteSearchResult result) { routeDesk().answers[mode] = std::move(result); }

void RouteSearch::setRefused(RouteMode mode, bool refused) {
    if (refused)
        routeDesk().refused.insert(mode);
    else
        routeDesk().refused.erase(mode);
}

const std::vector<RoutePlan>& RouteSearch::sentPlans() { return routeDesk().sent; }

void RouteSearch::resetForTesting() {
    auto& desk = routeDesk();
    // The fresh desk brings a new generation pointer and empties the answers, rule, refusals and
    // log.
    desk = RouteDesk{};
}

}  // namespace norvi

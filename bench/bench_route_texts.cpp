// The route list's cell texts for 100 routes of 30 steps: the row number, the joined titles of the lines a
// route rides, its first instruction without tags, and its duration with single-precision kilometres, as
// RouteText makes them for the rows (BM_RouteCellTexts).
//
// The floor (BM_PlainFloor) makes the same texts from the same routes in one plain loop: "%02d" for the
// number, the titles appended with " - " into one reserved string, one pass over the instruction that puts a
// blank for each "<…>" (the same output as the tag rule for the well-formed tags used here), and one
// snprintf for the duration and the kilometres.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "merchants/RouteText.h"
#include "platform/services/RouteLine.h"

namespace norvi {
namespace {

std::vector<RouteLine> makeRoutes() {
    std::vector<RouteLine> routes;
    for (int r = 0; r < 100; ++r) {
        RouteLine route;
        route.distance = 1234 + r * 517;
        route.duration = {0, r % 3, 5 + r % 50, 0};
        for (int s = 0; s < 30; ++s) {
            RouteLine::Step step;
            step.instruction =
                "沿<b>长安街</b>向东行驶<font color=\"#3385ff\">" + std::to_string(100 + s) + "米</font>";
            if (s % 2 == 1) {
                step.vehicleInfo = RouteLine::Vehicle{std::to_string(s + r) + "路"};
                step.stepType = RouteLine::Step::kBusStep;
            }
            route.steps.push_back(std::move(step));
        }
        routes.push_back(std::move(route));
    }
    return routes;
}

void BM_RouteCellTexts(benchmark::State& state) {
    const auto routes = makeRoutes();
    for (auto _ : state) {
        for (std::size_t i = 0; i < routes.size(); ++i) {
            const RouteLine& route = routes[i];
            std::string serial = RouteText::serialText(static_cast<int>(i));
            std::string titles = RouteText::vehicleTitles(route);
            auto first = RouteText::firstInstruction(route);
            std::string summary = RouteText::summaryText(route, RouteText::Bar::Wide);
            benchmark::DoNotOptimize(serial);
            benchmark::DoNotOptimize(titles);
            benchmark::DoNotOptimize(first);
            benchmark::DoNotOptimize(summary);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(routes.size()));
}
BENCHMARK(BM_RouteCellTexts);

void BM_PlainFloor(benchmark::State& state) {
    const auto routes = makeRoutes();
    for (auto _ : state) {
        for (std::size_t i = 0; i < routes.size(); ++i) {
            const RouteLine& route = routes[i];
            char serial[16];
            std::snprintf(serial, sizeof serial, "%02d", static_cast<int>(i) + 1);
            std::string titles;
            titles.reserve(256);
            for (const auto& step : route.steps) {
                if (!step.vehicleInfo || step.vehicleInfo->title.empty()) continue;
                if (!titles.empty()) titles += " - ";
                titles += step.vehicleInfo->title;
            }
            const std::string& in = route.steps.front().instruction;
            std::string first;
            first.reserve(in.size());
            for (std::size_t k = 0; k < in.size(); ++k) {
                if (in[k] != '<') {
                    first += in[k];
                    continue;
                }
                const std::size_t close = in.find('>', k);
                first += ' ';
                k = close == std::string::npos ? in.size() : close;
            }
            char summary[64];
            const auto& d = route.duration;
            const float km = static_cast<float>(route.distance) / 1000.0f;
            std::snprintf(summary, sizeof summary, d.hours ? "%d小时   |   %.2f公里" : "%d分   |   %.2f公里",
                          d.hours ? d.hours : d.minutes, static_cast<double>(km));
            benchmark::DoNotOptimize(serial);
            benchmark::DoNotOptimize(titles);
            benchmark::DoNotOptimize(first);
            benchmark::DoNotOptimize(summary);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(routes.size()));
}
BENCHMARK(BM_PlainFloor);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

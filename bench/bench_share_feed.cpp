// The share feed's reply of 500 thumbnails: the feed's work from requestDone to the waterfall's laid-out cells
// of the first screen (records, paging, frames of all 500 cells and the visible cells with their thumbnails),
// beside parsing the same reply text alone, by the client's parser (BM_ParseFeedReplyText_Client, the floor of
// the ratio) and by nlohmann's (_Nlohmann). Pictures have no address, so no download starts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ParseFloors.h"
#include "core/JsonUtil.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/RefreshControl.h"
#include "social/ShareWaterfallController.h"
#include "social/ThumbsWaterfall.h"
#include "support/TempEnvironment.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {
namespace {

using json = nlohmann::json;

std::string feedReplyText() {
    json reply = {{"act", "sharelist"}, {"status", 1}, {"page", {{"page", 1}, {"page_total", 8}}}};
    json items = json::array();
    for (int i = 0; i < 500; ++i)
        items.push_back({{"share_id", 1000 + i}, {"img", ""}, {"height", 180 + (i * 37) % 260}, {"width", 200}});
    reply["item"] = items;
    reply["advs"] = json::array();
    return reply.dump();
}

void BM_FeedReplyToFirstScreen(benchmark::State& state) {
    TempEnvironment env;
    RunLoop::main().useManualClock();
    const auto parsed = JSONValue(feedReplyText());  // as the request layer hands it on
    if (!parsed) return state.SkipWithError("reply does not parse");
    const json& reply = *parsed;
    auto feed = std::make_shared<ShareWaterfallController>();
    feed->view();  // builds the feed; its first request is never answered
    auto grid = feed->waterflowView();
    for (auto _ : state) {
        state.PauseTiming();
        feed->waterfall()->thumbs().header()->userPulled();  // page 1 asked again, as a pull-down does
        if (feed->waterfall()->thumbs().pageInFlight() != 1) {
            state.SkipWithError("page 1 not asked");
            break;
        }
        state.ResumeTiming();
        feed->requestDone(&reply, nullptr);
        benchmark::DoNotOptimize(grid->displayingCells().size());
    }
    if (feed->shareArray().size() != 500 || grid->displayingCells().empty()) state.SkipWithError("cells not laid out");
}

void BM_ParseFeedReplyText_Client(benchmark::State& state) { clientParseFloor(state, {feedReplyText()}); }

void BM_ParseFeedReplyText_Nlohmann(benchmark::State& state) { nlohmannParseFloor(state, {feedReplyText()}); }

BENCHMARK(BM_FeedReplyToFirstScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseFeedReplyText_Client)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseFeedReplyText_Nlohmann)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

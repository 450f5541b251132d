// A rated comment list reply of 200 comments with zero to nine photos each: the list's work from requestDone to
// the rows of the first screen with their measured heights (records, the summary, every row measured, the
// visible rows filled), beside parsing the same reply text alone, by the client's parser
// (BM_ParseCommentListReplyText_Client, the floor of the ratio) and by nlohmann's (_Nlohmann). Photos have no
// address, so no download starts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ParseFloors.h"
#include "core/JsonUtil.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "social/CommentListController.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

std::string commentReplyText() {
    json reply = {{"status", 1},       {"info", ""},
                  {"ctl", "dp"},       {"act", "index"},
                  {"allow_dp", 1},     {"name", "老北京火锅双人套餐"},
                  {"buy_dp_avg", 4.3}, {"message_count", 200},
                  {"star_1", 10},      {"star_2", 20},
                  {"star_3", 30},      {"star_4", 60},
                  {"star_5", 80},      {"page", {{"page", 1}, {"page_total", 3}}}};
    json items = json::array();
    for (int i = 0; i < 200; ++i) {
        const int photoCount = i % 10;
        json photos = json::array();
        for (int p = 0; p < photoCount; ++p) photos.push_back("");
        std::string content;
        for (int k = 0; k <= i % 4; ++k) content += "锅底很香，毛肚新鲜，周末排队半小时，服务热情周到。";
        items.push_back({{"id", 1000 + i},
                         {"user_name", "会员" + std::to_string(i)},
                         {"content", content},
                         {"point", (i % 10) / 2.0},
                         {"create_time", "2026-10-01 12:00"},
                         {"images", photos},
                         {"oimages", photos}});
    }
    reply["item"] = items;
    return reply.dump();
}

void BM_CommentListReplyToFirstScreen(benchmark::State& state) {
    TempEnvironment env;
    RunLoop::main().useManualClock();
    const auto parsed = JSONValue(commentReplyText());  // as the request layer hands it on
    if (!parsed) return state.SkipWithError("reply does not parse");
    const json& reply = *parsed;
    auto list = std::make_shared<CommentListController>();
    list->setMyId("51");
    list->setMyTypeStr("deal");
    list->view();
    auto table = list->tableView();
    for (auto _ : state) {
        state.PauseTiming();
        list->viewWillAppear(false);  // page 1 asked again, as on coming back to the list
        state.ResumeTiming();
        list->requestDone(&reply, nullptr);
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    if (list->comments().size() != 200 || table->visibleCells().empty()) state.SkipWithError("rows not filled");
}

void BM_ParseCommentListReplyText_Client(benchmark::State& state) { clientParseFloor(state, {commentReplyText()}); }

void BM_ParseCommentListReplyText_Nlohmann(benchmark::State& state) { nlohmannParseFloor(state, {commentReplyText()}); }

BENCHMARK(BM_CommentListReplyToFirstScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseCommentListReplyText_Client)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseCommentListReplyText_Nlohmann)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

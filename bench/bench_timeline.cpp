// A timeline page of 200 shares (texts with emoticons and mentions, photo grids of 1 to 12 pictures, reposts
// with and without pictures): from the reply dictionary to every row's StatusCellFrame and the table's row
// heights, beside parsing the same reply text alone, by the client's parser (BM_ParseTimelineReplyText_Client,
// the floor of the ratio) and by nlohmann's (_Nlohmann).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ParseFloors.h"
#include "core/JsonUtil.h"
#include "social/StatusCellFrame.h"
#include "social/TimelineList.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Photo ids share * 20 + i stay unique because n is at most 12; every entry has width 150, height
// 0 and an original of 600 by 800, with addresses on the loopback host.
json timelinePhotoList(int n, int share) {
    json list = json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"id", share * 20 + i},
                        {"share_id", share},
                        {"small_img", "http://127.0.0.1:9/s" + std::to_string(i) + ".jpg"},
                        {"img", "http://127.0.0.1:9/b" + std::to_string(i) + ".jpg"},
                        {"width", 150},
                        {"height", 0},
                        {"img_width", 600},
                        {"img_height", 800}});
    return list;
}

// Each share's text gets id % 4 extra sentences; ids that are multiples of 3 get no photos, the
// rest 1 + id % 12: id 7 gets 8, id 11 gets 12.
json timelineShare(int id) {
    std::string content = "第" + std::to_string(id) + "条分享[微笑]，和@lily: 一起去了新开的店，味道不错[赞] ";
    for (int i = 0; i < id % 4; ++i) content += "排队的人很多，下次早点来。";
    json share = {
        {"share_id", id},
        {"user", {{"uid", 100 + id % 7}, {"user_name", "会员" + std::to_string(id % 7)}, {"user_avatar", ""}}},
        {"content", content},
        {"time", "12-14 19:20"},
        {"collect_count", id % 13},
        {"comment_count", id % 5},
        {"relay_count", id % 3},
        {"parse_expres", json::array({{{"key", "[微笑]"}, {"value", ""}}, {{"key", "[赞]"}, {"value", ""}}})},
        {"parse_user", json::array({{{"key", "lily"}}})},
        {"imgs", timelinePhotoList(id % 3 == 0 ? 0 : 1 + id % 12, id)}};
    // Every third share reposts share 10000 + id, with four photos when id is odd and none when
    // even: id 3 gets four, id 6 none. Its photo ids start at 200060, above the originals'
    // largest, 4011.
    if (id % 3 == 0) {
        share["is_relay"] = 1;
        share["relay_share"] = {{"share_id", 10000 + id},
                                {"user_name", "tom"},
                                {"content", "原文里的文字[微笑]，@lily: 看看"},
                                {"parse_expres", json::array({{{"key", "[微笑]"}}})},
                                {"imgs", timelinePhotoList(id % 2 == 0 ? 0 : 4, 10000 + id)}};
    }
    return share;
}

std::string timelineReplyText() {
    // Page 1 of 5 holding shares 1 to 200, as compact text for the row benchmark and both parse
    // floors.
    json reply = {{"act", "ufollow"}, {"page", {{"page", 1}, {"page_total", 5}}}};
    json items = json::array();
    for (int i = 0; i < 200; ++i) items.push_back(timelineShare(i + 1));
    reply["item"] = items;
    return reply.dump();
}

// The reply is parsed once; each iteration rebuilds all 200 frames with framesOf and sums their
// cell heights, so building frames and computing heights are both timed.
void BM_TimelinePageToRowHeights(benchmark::State& state) {
    TempEnvironment env;
    const auto parsed = JSONValue(timelineReplyText());  // as the request layer hands it on
    if (!parsed) return state.SkipWithError("reply does not parse");
    const json& reply = *parsed;
    for (auto _ : state) {
        const auto frames = TimelineList::framesOf(reply);
        double height = 0;
        for (const auto& frame : frames) height += frame->cellHeight();
        benchmark::DoNotOptimize(height);
        // Checked inside the loop, so a wrong count marks the run as an error from the first
        // iteration.
        if (frames.size() != 200) state.SkipWithError("not 200 rows");
    }
}

void BM_ParseTimelineReplyText_Client(benchmark::State& state) { clientParseFloor(state, {timelineReplyText()}); }

void BM_ParseTimelineReplyText_Nlohmann(benchmark::State& state) { nlohmannParseFloor(state, {timelineReplyText()}); }

BENCHMARK(BM_TimelinePageToRowHeights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseTimelineReplyText_Client)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseTimelineReplyText_Nlohmann)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

// The share detail opened on a share and its first page of 20 replies: the screen's work from the two replies
// handed to requestDone to the rows of its first screen with their measured heights (records, the title,
// picture, likers and every reply row measured, the visible rows built and filled), beside two floors measured
// in the same program run: the client's own parse of the same two reply texts (the request layer's, the
// _Client benchmarks, the floor of the ratio) and nlohmann's (_Nlohmann). Two shares: a light one (a text with
// emoticons, a mention and a topic, three pictures, eight likers, replies of one to five lines, some with
// emoticons and mentions) and a full one (the same text, nine pictures of different heights, plain and linked,
// 20 likers, every reply with an emoticon and a mention). Pictures and avatars have no address, so no download
// starts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ParseFloors.h"
#include "core/JsonUtil.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "social/ShareDetailController.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

json shareEmoticons() {
    return json::array({{{"key", "[笑]"}, {"value", ""}, {"width", 24}, {"height", 24}},
                        {{"key", "[赞]"}, {"value", ""}, {"width", 24}, {"height", 24}}});
}

// What a share and its replies hold.
struct ShareShape {
    int pictures = 3;
    int likers = 8;
    // The full share's pictures (of different heights and kinds) and replies (each with a mention and an
    // emoticon, up to past the row's cap); else the light share's.
    bool full = false;
    // Whether the full share's pictures come with their size in pixels. Without it (a size the server does not
    // know) a picture's row is a strip, and the first screen reaches the likers and the first replies.
    bool sized = true;
};

constexpr ShareShape kLightShare{3, 8, false, true};
constexpr ShareShape kFullShare{9, 20, true, false};
constexpr ShareShape kFullSizedShare{9, 20, true, true};

json sharePicture(int i, const ShareShape& shape) {
    if (!shape.full) {
        return {{"id", 500 + i},
                {"share_id", 100},
                {"img", ""},
                {"small_img", ""},
                {"img_width", 600},
                {"img_height", 400 + 200 * i},
                {"type", i == 2 ? "sharetuan" : "photo"},
                {"data_id", 51},
                {"data_name", i == 2 ? "老北京火锅双人套餐" : ""},
                {"price_format", "¥98"}};
    }
    // Different heights (some above the row's cap, one wide and low) and kinds: plain, goods, an event.
    static constexpr int kHeights[] = {300, 900, 450, 1400, 120, 640, 1000, 520, 800};
    static constexpr const char* kTypes[] = {"photo",      "photo", "sharetuan",  "photo", "photo",
                                             "shareevent", "photo", "sharegoods", "photo"};
    const int k = i % 9;
    const bool linked = std::string_view(kTypes[k]) != "photo";
    const int width = k == 4 ? 900 : 600;
    return {{"id", 500 + i},
            {"share_id", 100},
            {"img", ""},
            {"small_img", ""},
            {"img_width", shape.sized ? width : 0},
            {"img_height", shape.sized ? kHeights[k] : 0},
            {"width", 150},
            {"height", 150 * kHeights[k] / width},
            {"type", kTypes[k]},
            {"data_id", 51 + i},
            {"data_name", linked ? "老北京火锅双人套餐，周末可用，含锅底和两份毛肚" : ""},
            {"price_format", "¥98"}};
}

std::string shareReplyText(const ShareShape& shape) {
    json pictures = json::array();
    for (int i = 0; i < shape.pictures; ++i) pictures.push_back(sharePicture(i, shape));
    json likers = json::array();
    for (int i = 0; i < shape.likers; ++i)
        likers.push_back({{"uid", 40 + i}, {"user_name", "会员" + std::to_string(i)}, {"user_avatar", ""}});
    std::string content;
    for (int k = 0; k < 3; ++k) content += "周末和@小王 去吃了老北京火锅[笑]，毛肚新鲜，锅底很香 #美食节# ";
    json item = {{"share_id", 100},
                 {"user", {{"uid", 7}, {"user_name", "阿美"}, {"user_avatar", ""}}},
                 {"is_follow_user", 0},
                 {"is_collect_share", 0},
                 {"collect_count", shape.likers},
                 {"comment_count", 20},
                 {"content", content},
                 {"time", "10-03 18:20"},
                 {"source", "iPhone客户端"},
                 {"share_content", "老北京火锅"},
                 {"share_ur", "http://sample.invalid/share/100"},
                 {"imgs", pictures},
                 {"collects", likers},
                 {"parse_expres", shareEmoticons()},
                 {"parse_user", json::array({{{"key", "小王"}}})},
                 {"parse_events", json::array({{{"key", "美食节"}}})}};
    return json{{"act", "share"}, {"return", 1}, {"item", item}}.dump();
}

std::string replyContent(int i, const ShareShape& shape) {
    std::string content;
    if (!shape.full) {
        content = i % 3 == 0 ? "回复 @阿美: " : "";
        for (int k = 0; k <= i % 5; ++k) content += "看着就好吃[赞]，下周也去排队试试，锅底要选麻辣的。";
        return content;
    }
    // One mention and one emoticon, the text two to fourteen lines (the longest past the row's cap).
    content = "回复 @阿美: 看着就好吃[赞]，";
    for (int k = 0; k <= i % 8; ++k) content += "下周也去排队试试，锅底要选麻辣的，毛肚要涮十五秒。";
    return content;
}

std::string repliesReplyText(const ShareShape& shape) {
    json items = json::array();
    for (int i = 0; i < 20; ++i) {
        items.push_back({{"comment_id", 900 + i},
                         {"share_id", 100},
                         {"user_id", 60 + i},
                         {"user_name", "食客" + std::to_string(i)},
                         {"user_avatar", ""},
                         {"content", replyContent(i, shape)},
                         {"time", "10-0" + std::to_string(3 + i % 5) + " 12:00"},
                         {"parse_expres", shareEmoticons()},
                         {"parse_user", json::array({{{"key", "阿美"}}})},
                         {"parse_events", json::array()}});
    }
    return json{{"act", "commentlist"}, {"return", 1}, {"page", {{"page", 1}, {"page_total", 3}}}, {"item", items}}
        .dump();
}

// Each iteration opens the screen afresh (not timed), as the heights of a screen's rows stay measured for its
// life: the rows are measured and the first screen's rows built and filled as when a share is opened. Before
// the new screen asks for its share, one turn of the main loop lets the request layer drop the requests of the
// screen before (all of them ended, so the turn starts none): without it they would pile up and the heap grow
// each iteration.
void repliesToFirstRows(benchmark::State& state, const ShareShape& shape) {
    TempEnvironment env;
    RunLoop::main().useManualClock();
    // Handed to requestDone parsed, as the request layer does.
    const auto share = JSONValue(shareReplyText(shape));
    const auto replies = JSONValue(repliesReplyText(shape));
    if (!share || !replies) return state.SkipWithError("replies do not parse");
    std::shared_ptr<ShareDetailController> screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.reset();
        RunLoop::main().runOnce(0);
        screen = std::make_shared<ShareDetailController>();
        screen->setShare_id(100);
        screen->view();  // builds the screen and asks for the share; the request is never answered
        state.ResumeTiming();
        screen->requestDone(&*share, nullptr);    // the share: measures its rows, asks page 1 of the replies
        screen->requestDone(&*replies, nullptr);  // the replies: every row measured, the first screen filled
        benchmark::DoNotOptimize(screen->tableView()->visibleCells().size());
    }
    if (!screen || !screen->state().share || !screen->state().comments || screen->state().comments->rowCount() != 20 ||
        screen->state().heightCache.size() != static_cast<std::size_t>(shape.pictures) + 22 ||
        screen->tableView()->visibleCells().empty())
        return state.SkipWithError("rows not measured and filled");
    state.counters["filled"] = static_cast<double>(screen->tableView()->visibleCells().size());
}

void BM_ShareDetailRepliesToFirstRows(benchmark::State& state) { repliesToFirstRows(state, kLightShare); }

void BM_ParseShareDetailReplies_Client(benchmark::State& state) {
    clientParseFloor(state, {shareReplyText(kLightShare), repliesReplyText(kLightShare)});
}

void BM_ParseShareDetailReplies_Nlohmann(benchmark::State& state) {
    nlohmannParseFloor(state, {shareReplyText(kLightShare), repliesReplyText(kLightShare)});
}

void BM_FullShareDetailRepliesToFirstRows(benchmark::State& state) { repliesToFirstRows(state, kFullShare); }

void BM_ParseFullShareDetailReplies_Client(benchmark::State& state) {
    clientParseFloor(state, {shareReplyText(kFullShare), repliesReplyText(kFullShare)});
}

void BM_ParseFullShareDetailReplies_Nlohmann(benchmark::State& state) {
    nlohmannParseFloor(state, {shareReplyText(kFullShare), repliesReplyText(kFullShare)});
}

void BM_FullSizedShareDetailRepliesToFirstRows(benchmark::State& state) { repliesToFirstRows(state, kFullSizedShare); }

void BM_ParseFullSizedShareDetailReplies_Client(benchmark::State& state) {
    clientParseFloor(state, {shareReplyText(kFullSizedShare), repliesReplyText(kFullSizedShare)});
}

BENCHMARK(BM_ShareDetailRepliesToFirstRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseShareDetailReplies_Client)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseShareDetailReplies_Nlohmann)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullShareDetailRepliesToFirstRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseFullShareDetailReplies_Client)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseFullShareDetailReplies_Nlohmann)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullSizedShareDetailRepliesToFirstRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseFullSizedShareDetailReplies_Client)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

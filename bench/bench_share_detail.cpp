// The share detail opened on a share and its first page of 20 replies: the screen's work from the two replies
// handed to requestDone to the rows of its first screen with their measured heights (records, the title,
// picture, likers and every reply row measured, the visible rows built and filled), beside two floors measured
// in the same program run: the client's own parse of the same two reply texts (the request layer's, the
// _Client benchmarks, the floor of the ratio) and nlohmann's (_Nlohmann). Three shares, all with the same text
// (emoticons, a mention and a topic):
// - light: three pictures, eight likers, replies of one to five lines, some with emoticons and mentions;
// - full: nine wide, low photos of different heights with their sizes (a phone's panoramas and strips), 20
//   likers, every reply with an emoticon and a mention, on a 414 x 896 phone, so that the first screen holds
//   the title, every picture, the likers' 20 avatars and the first replies (on the 320 x 568 phone the title
//   and nine picture rows of at least 15 points leave no room for them);
// - full sized: the full share's likers and replies with nine tall photos of different heights, plain and
//   linked, on the 320 x 568 phone: its first screen ends in the pictures.
// Each reports the rows it filled. Pictures and avatars have no address, so no download starts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ParseFloors.h"
#include "core/JsonUtil.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/CollectCell.h"
#include "social/CommentCell.h"
#include "social/ShareDetailController.h"
#include "social/ShareItemCell.h"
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
    enum class Pictures { Light, Tall, Wide };
    Pictures kind = Pictures::Light;
    int pictures = 3;
    int likers = 8;
    // The phone the screen opens on.
    double screenWidth = 320;
    double screenHeight = 568;
    // Every reply with a mention and an emoticon, up to past the row's cap; else the light share's replies.
    bool fullReplies() const { return kind != Pictures::Light; }
};

constexpr ShareShape kLightShare{ShareShape::Pictures::Light, 3, 8, 320, 568};
constexpr ShareShape kFullShare{ShareShape::Pictures::Wide, 9, 20, 414, 896};
constexpr ShareShape kFullSizedShare{ShareShape::Pictures::Tall, 9, 20, 320, 568};

json sharePicture(int i, const ShareShape& shape) {
    if (shape.kind == ShareShape::Pictures::Light) {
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
    const int k = i % 9;
    int width = 0, height = 0;
    const char* type = "photo";
    if (shape.kind == ShareShape::Pictures::Tall) {
        // Different heights (some above the row's cap, one wide and low) and kinds: plain, goods, an event.
        static constexpr int kHeights[] = {300, 900, 450, 1400, 120, 640, 1000, 520, 800};
        static constexpr const char* kTypes[] = {"photo",      "photo", "sharetuan",  "photo", "photo",
                                                 "shareevent", "photo", "sharegoods", "photo"};
        width = k == 4 ? 900 : 600;
        height = kHeights[k];
        type = kTypes[k];
    } else {
        // Plain panoramas and strips, 8:1 to 20:1: pictures 16 to 40 points high.
        static constexpr int kSizes[][2] = {{8000, 1000}, {6000, 400}, {9000, 900}, {4800, 240}, {7200, 600},
                                            {12000, 900}, {5400, 600}, {3200, 180}, {6400, 500}};
        width = kSizes[k][0];
        height = kSizes[k][1];
    }
    const bool linked = std::string_view(type) != "photo";
    return {{"id", 500 + i},
            {"share_id", 100},
            {"img", ""},
            {"small_img", ""},
            {"img_width", width},
            {"img_height", height},
            {"width", 150},
            {"height", 150 * height / width},
            {"type", type},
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
    if (!shape.fullReplies()) {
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
    Screen::main().setForTesting(Size(shape.screenWidth, shape.screenHeight));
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
    Screen::main().resetForTesting();
    if (!screen || !screen->state().share || !screen->state().comments || screen->state().comments->rowCount() != 20 ||
        screen->state().heightCache.size() != static_cast<std::size_t>(shape.pictures) + 22 ||
        screen->tableView()->visibleCells().empty())
        return state.SkipWithError("rows not measured and filled");
    // The rows of the first screen by kind: the title, pictures, the likers and replies.
    int pictureRows = 0, likerRows = 0, replyRows = 0;
    for (const auto& cell : screen->tableView()->visibleCells()) {
        pictureRows += dynamic_cast<ShareItemCell*>(cell.get()) ? 1 : 0;
        likerRows += dynamic_cast<CollectCell*>(cell.get()) ? 1 : 0;
        replyRows += dynamic_cast<CommentCell*>(cell.get()) ? 1 : 0;
    }
    state.counters["filled"] = static_cast<double>(screen->tableView()->visibleCells().size());
    state.counters["pictures"] = pictureRows;
    state.counters["likers"] = likerRows;
    state.counters["replies"] = replyRows;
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

// A mailbox page of 300 entries of the three kinds (100 system messages, 50 notices, 150 conversations with
// emoticons and mentions): the mailbox's work from requestDone to the rows of the first screen with their
// measured rich-text heights (records, the batch joined, every row measured, the visible rows filled), beside
// parsing the same reply text alone, by the client's parser (BM_ParseMailboxReplyText_Client, the floor of the
// ratio) and by nlohmann's (_Nlohmann). Avatars have no address, so no download starts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ParseFloors.h"
#include "core/JsonUtil.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "social/MyMsgController.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

std::string mailboxReplyText() {
    json sys = json::array();
    for (int i = 0; i < 100; ++i)
        sys.push_back({{"mid", std::to_string(5000 + i)},
                       {"title", "您的订单 " + std::to_string(i) + " 已发货"},
                       {"time", "2026-10-02 09:30"}});
    json notices = json::array();
    for (int i = 0; i < 50; ++i)
        notices.push_back({{"id", 600 + i},
                           {"title", "国庆美食节活动公告 " + std::to_string(i)},
                           {"content", "<h2>国庆美食节</h2><p>十月一日至七日，全城百家餐厅参与。</p>"},
                           {"time", "2026-09-28 10:00"}});
    json convs = json::array();
    for (int i = 0; i < 150; ++i) {
        std::string content;
        for (int k = 0; k <= i % 4; ++k)
            content += "周末一起去吃老北京火锅吧[笑] @小王 #美食节# 毛肚新鲜，排队半小时。";
        convs.push_back(
            {{"mlid", 700 + i},
             {"user_name", i % 2 ? "我" : "阿美"},
             {"tuser_name", i % 2 ? "小王" : "我"},
             {"user_avatar", ""},
             {"content", content},
             {"time", "10-03 18:20"},
             {"msg_count", i % 9},
             {"parse_expres", json::array({{{"key", "[笑]"}, {"value", ""}, {"width", 24}, {"height", 24}}})},
             {"parse_user", json::array({{{"key", "小王"}}})},
             {"parse_events", json::array({{{"key", "美食节"}}})}});
    }
    json reply = {
        {"act", "message"},       {"status", 1},      {"page", {{"page", 1}, {"page_total", 3}}}, {"sys_msgs", sys},
        {"sys_notices", notices}, {"msg_list", convs}};
    return reply.dump();
}

void BM_MailboxReplyToFirstScreen(benchmark::State& state) {
    TempEnvironment env;
    RunLoop::main().useManualClock();
    const auto parsed = JSONValue(mailboxReplyText());  // as the request layer hands it on
    if (!parsed) return state.SkipWithError("reply does not parse");
    const json& reply = *parsed;
    auto box = std::make_shared<MyMsgController>();
    box->view();
    auto table = box->tableView();
    for (auto _ : state) {
        state.PauseTiming();
        box->headerReresh();  // page 1 asked again, as on a pull-down
        state.ResumeTiming();
        box->requestDone(&reply, nullptr);
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    if (box->msgList().size() != 300 || box->msgs().measuredCount() != 300 || table->visibleCells().empty())
        state.SkipWithError("rows not measured and filled");
}

void BM_ParseMailboxReplyText_Client(benchmark::State& state) { clientParseFloor(state, {mailboxReplyText()}); }

void BM_ParseMailboxReplyText_Nlohmann(benchmark::State& state) { nlohmannParseFloor(state, {mailboxReplyText()}); }

BENCHMARK(BM_MailboxReplyToFirstScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseMailboxReplyText_Client)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseMailboxReplyText_Nlohmann)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

// The catalogue list's reply of 200 deals with full filter lists (20 categories of 8 sub-categories, 20 areas
// of 6 sub-areas, 6 sort options): the screen's work from requestDone to the rows of the first screen filled
// (records, filter menus, button titles, table layout and the visible rows), beside parsing the same reply
// text alone, by the client's parser (BM_ParseListReplyText_Client, the floor of the ratio) and by nlohmann's
// (_Nlohmann). Pictures have no address, so no download starts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ParseFloors.h"
#include "core/JsonUtil.h"
#include "deals/GoodsListController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

std::string listReplyText() {
    json reply = {{"status", 1}, {"info", ""}, {"ctl", "tuan"}, {"page", {{"page", 1}, {"page_total", 5}}}};
    json items = json::array();
    for (int i = 0; i < 200; ++i) {
        items.push_back({{"id", 1000 + i},
                         {"cid", i % 20},
                         {"name", "火锅双人餐" + std::to_string(i)},
                         {"sub_name", "老北京火锅双人套餐 " + std::to_string(i)},
                         {"brief", "含锅底、肥牛、毛肚与时令蔬菜，周末通用，节假日不加价"},
                         {"icon", ""},
                         {"current_price", 98.5 + i},
                         {"origin_price", 168},
                         {"buy_count", 320 + i},
                         {"distance", 85.5 * i},
                         {"xpoint", 116.404},
                         {"ypoint", 39.915},
                         {"auto_order", i % 2},
                         {"is_today", i % 3 == 0 ? 1 : 0},
                         {"is_hot", 1}});
    }
    reply["item"] = items;
    json cates = json::array();
    json quans = json::array();
    for (int c = 0; c < 20; ++c) {
        json subs = json::array();
        for (int s = 0; s < 8; ++s)
            subs.push_back({{"cate_id", c}, {"id", c * 100 + s}, {"name", "子分类" + std::to_string(c * 100 + s)}});
        cates.push_back({{"id", c}, {"name", "分类" + std::to_string(c)}, {"icon_img", ""}, {"bcate_type", subs}});
        json areas = json::array();
        for (int s = 0; s < 6; ++s)
            areas.push_back({{"id", c * 100 + s}, {"name", "商圈" + std::to_string(c * 100 + s)}, {"pid", c}});
        quans.push_back({{"id", c}, {"name", "区" + std::to_string(c)}, {"city_id", 1}, {"quan_sub", areas}});
    }
    reply["bcate_list"] = cates;
    reply["quan_list"] = quans;
    json navs = json::array();
    for (const char* code : {"default", "distance", "buy_count", "price_asc", "price_desc", "newest"})
        navs.push_back({{"name", std::string("排序") + code}, {"code", code}});
    reply["navs"] = navs;
    return reply.dump();
}

void BM_ListReplyToFirstScreen(benchmark::State& state) {
    TempEnvironment env;
    RunLoop::main().useManualClock();
    const auto parsed = JSONValue(listReplyText());  // as the request layer hands it on
    if (!parsed) return state.SkipWithError("reply does not parse");
    const json& reply = *parsed;
    auto list = std::make_shared<GoodsListController>();
    list->setType(0);
    list->view();  // builds the screen; its first request is never answered
    auto table = list->myTableView();
    for (auto _ : state) {
        state.PauseTiming();
        list->pages().header()->userPulled();  // page 1 asked again, as a pull-down does
        state.ResumeTiming();
        list->requestDone(&reply, nullptr);
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    if (list->goodsList().size() != 200 || table->visibleCells().empty()) state.SkipWithError("rows not filled");
}

void BM_ParseListReplyText_Client(benchmark::State& state) { clientParseFloor(state, {listReplyText()}); }

void BM_ParseListReplyText_Nlohmann(benchmark::State& state) { nlohmannParseFloor(state, {listReplyText()}); }

BENCHMARK(BM_ListReplyToFirstScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseListReplyText_Client)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseListReplyText_Nlohmann)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

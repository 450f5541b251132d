// An order list reply of 100 orders with three goods lines each: the paid list's work from requestDone to the
// sections, rows and goods-line heights of the first screen (records, one section per order, every goods
// line measured, the visible rows filled), beside parsing the same reply text alone. Pictures have no
// address, so no download starts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "orders/Order.h"
#include "orders/PaymentedOrderListController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

std::string orderReplyText() {
    json reply = {{"status", 1},
                  {"info", ""},
                  {"ctl", "uc_order"},
                  {"act", "index"},
                  {"user_login_status", 1},
                  {"page", {{"page", 1}, {"page_total", 4}}}};
    json orders = json::array();
    for (int o = 0; o < 100; ++o) {
        json lines = json::array();
        for (int g = 0; g < 3; ++g) {
            const int id = o * 10 + g;
            // Lines in turn not shipped and refundable, shipped, received: one to three bands each.
            lines.push_back({{"id", id},
                             {"deal_id", 500 + id},
                             {"deal_icon", ""},
                             {"name", "有机大米5kg 东北五常稻花香 " + std::to_string(id)},
                             {"sub_name", "有机大米5kg " + std::to_string(id)},
                             {"number", 1 + g},
                             {"unit_price", "59.90"},
                             {"total_price", 59.9 * (1 + g)},
                             {"dp_id", 0},
                             {"consume_count", 0},
                             {"delivery_status", g == 0 ? 0 : 1},
                             {"is_arrival", g == 2 ? 1 : 0},
                             {"is_refund", 1},
                             {"refund_status", 0}});
        }
        orders.push_back({{"id", 9000 + o},
                          {"order_sn", "20240610" + std::to_string(100000 + o)},
                          {"order_status", o % 3 == 0 ? 1 : 0},
                          {"pay_status", 2},
                          {"create_time", "2024-06-10 10:12"},
                          {"pay_amount", "359.40"},
                          {"total_price", 359.4},
                          {"c", 6},
                          {"status", "已发货"},
                          {"deal_order_item", lines}});
    }
    reply["item"] = orders;
    return reply.dump();
}

void BM_OrderListReplyToFirstScreen(benchmark::State& state) {
    TempEnvironment env;
    RunLoop::main().useManualClock();
    const json reply = json::parse(orderReplyText());
    auto list = std::make_shared<PaymentedOrderListController>();
    list->view();  // builds the screen; its first request is never answered
    auto table = list->myTableView();
    for (auto _ : state) {
        state.PauseTiming();
        list->loadNetData(1);  // page 1 asked again, as on coming back to the list
        state.ResumeTiming();
        list->requestDone(&reply, nullptr);
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    if (list->orderList().size() != 100 || table->numberOfSections() != 100 || table->visibleCells().empty())
        state.SkipWithError("rows not filled");
}

void BM_ParseOrderListReplyText(benchmark::State& state) {
    const std::string text = orderReplyText();
    for (auto _ : state) {
        json parsed = json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_OrderListReplyToFirstScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseOrderListReplyText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

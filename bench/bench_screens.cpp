// Three screens' work from a reply to the rows of their first screen, each beside parsing the same reply text
// alone, in one program: the goods detail (a 14 KB reply: gallery, title, attributes, accessories, 20 stores
// and 20 comments with zero to nine photos), the paid order list (100 orders of three goods lines) and checkout
// (two suppliers with fees, delivery and payment ways, the address). Pictures have no address, so no download
// starts; their placeholders come from the resources. Each screen's reply is handed to requestDone parsed, as
// the request layer does; the parse is its floor: BM_<Screen>ReplyToFirstRows / BM_Parse<Screen>Reply.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ParseFloors.h"
#include "ProtocolRoutes.h"
#include "RecordedRequest.h"
#include "SampleData.h"
#include "core/JsonUtil.h"
#include "deals/GoodsDetailController.h"
#include "orders/ConfirmOrderController.h"
#include "orders/Order.h"
#include "orders/PaymentedOrderListController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Returns a JSON array of n empty strings, so each picture list has its count (0 to 9 here) but no
// address; the cast turns the int into the vector's size type.
json pictures(int n) { return json(std::vector<std::string>(static_cast<std::size_t>(n), "")); }

// Builds the goods detail reply and returns it as compact text, so the screen benchmark and its
// parse floor both start from the same bytes.
std::string goodsDetailReplyText() {
    json stores = json::array();
    // Twenty stores, ids 300 to 319 and merchants 30 to 49, each shifted by i / 100 in both
    // coordinates: store 19 sits at 116.594, 40.105.
    for (int i = 0; i < 20; ++i)
        stores.push_back({{"id", 300 + i},
                          {"merchant_id", 30 + i},
                          {"name", "海港餐厅分店" + std::to_string(i)},
                          {"address", "朝阳区建国门外大街" + std::to_string(i + 1) + "号"},
                          {"tel", "010-6505123" + std::to_string(i)},
                          {"avg_point", 4.5},
                          {"xpoint", 116.404 + i / 100.0},
                          {"ypoint", 39.915 + i / 100.0}});
    json comments = json::array();
    // Comment length and picture count cycle with i: comment 7 gets 7 % 4 = 3 extra sentences, 7 %
    // 10 = 7 pictures in both images and oimages, and a point of 3 + 7 % 3 = 4; the day digit 1 +
    // i % 9 stays within 1 to 9.
    for (int i = 0; i < 20; ++i) {
        std::string text = "锅底很香，毛肚新鲜，服务热情，周末排队半小时。";
        for (int k = 0; k < i % 4; ++k) text += "分量足够两个人吃，下次还会再来，推荐给朋友们。";
        comments.push_back({{"id", 900 + i},
                            {"user_name", "食客" + std::to_string(i)},
                            {"content", text},
                            {"point", 3 + i % 3},
                            {"create_time_format", "2026-11-0" + std::to_string(1 + i % 9)},
                            {"images", pictures(i % 10)},
                            {"oimages", pictures(i % 10)}});
    }
    // Makes one choice of an attribute; its id carries the attribute's id in the tens digit (11 to
    // 13 under attribute 1, 21 to 23 under attribute 2).
    auto option = [](int id, const std::string& name, double price) {
        return json{{"id", id}, {"name", name}, {"price", price}};
    };
    // Two attributes of three choices each, where free choices (price 0) sit beside paid ones at
    // 8, 58 and 98.
    json attrs =
        json::array({{{"id", 1},
                      {"name", "锅底"},
                      {"attr_list", {option(11, "清汤", 0), option(12, "麻辣", 0), option(13, "鸳鸯", 8)}}},
                     {{"id", 2},
                      {"name", "份量"},
                      {"attr_list", {option(21, "双人", 0), option(22, "三人", 58), option(23, "四人", 98)}}}});
    // Three accessories, ids 52 to 54, each with a current price six below its origin price (12
    // against 18 for the first) and an empty icon.
    json accessories = json::array();
    for (int i = 0; i < 3; ++i)
        accessories.push_back({{"id", 52 + i},
                               {"name", "加购小菜" + std::to_string(i)},
                               {"icon", ""},
                               {"current_price", 12 + i},
                               {"origin_price", 18 + i}});
    // Thirty copies of one HTML paragraph make the description a long single string.
    std::string description;
    for (int i = 0; i < 30; ++i) description += "<p>锅底任选，肥牛、毛肚、时令蔬菜各一份，周末节假日通用。</p>";
    // The id 51 here is the one the benchmark sets with setGoodId; the lists built above go under
    // deal_attr, supplier_location_list, dp_list and relate_data.goodsList.
    json reply = {
        {"status", 1},
        {"ctl", "deal"},
        {"act", "index"},
        {"id", 51},
        {"name", "火锅双人餐"},
        {"sub_name", "老北京火锅双人套餐，含锅底、肥牛、毛肚与时令蔬菜，周末节假日通用，无需预约"},
        {"brief", "含锅底、肥牛、毛肚与时令蔬菜，周末通用"},
        {"icon", ""},
        {"images", pictures(5)},
        {"oimages", pictures(5)},
        {"share_url", "http://sample.invalid/wap/deal/51"},
        {"current_price", 98},
        {"origin_price", 168},
        {"buy_count", 320},
        {"now_time", 0},
        {"end_time", 259200},
        {"avg_point", 4.5},
        {"dp_count", 126},
        {"is_collect", 0},
        {"is_fx", 2},
        {"is_my_fx", 0},
        {"description", description},
        {"deal_tags", {{{"k", 1}, {"v", "免预约"}}, {{"k", 6}, {"v", "随时退"}}, {{"k", 7}, {"v", "过期退"}}}},
        {"deal_attr", attrs},
        {"supplier_location_list", stores},
        {"dp_list", comments},
        {"relate_data", {{"goodsList", accessories}}}};
    return reply.dump();
}

// Page 1 of 4 of paid orders: 100 orders of three goods lines each, 300 lines in all.
std::string orderListReplyText() {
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
        // Order ids run from 9000 to 9099 and serial suffixes from 100000 to 100099; every third
        // order (34 of the 100) has order_status 1. The total 359.4 is 59.9 times 6, the items of
        // the three lines (1 + 2 + 3).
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

// The sample server's checkout of the member's cart (it is computed from the sample shop, not read from a
// file), with its pictures taken away.
std::string checkoutReplyText() {
    // Each request below is answered by calling routes.reply directly, without an HTTP transfer.
    ProtocolRoutes routes;
    installSampleRoutes(routes, NORVI_SAMPLE_DATA_DIR, [] { return std::string("http://127.0.0.1:9/"); });
    // ctl and act go both into the record, marked decoded, and into the request body; the reply is
    // parsed with exceptions off, so text that is not JSON becomes a discarded value that fails
    // the is_object checks.
    auto ask = [&routes](const std::string& ctl, const std::string& act, json request) {
        RecordedRequest recorded;
        recorded.decoded = true;
        recorded.ctl = ctl;
        recorded.act = act;
        request["ctl"] = ctl;
        request["act"] = act;
        return json::parse(routes.reply(request, recorded).text, nullptr, false);
    };
    // Login comes first; the cart check then sends the user_pwd from the login reply, or an empty
    // one if that key is missing.
    const json login = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
    if (!login.is_object()) return "";
    json reply = ask("cart", "check", {{"email", "norvi"}, {"pwd", login.value("user_pwd", "")}});
    // The checks run in this order because operator[] on the object adds a null member for a
    // missing key, which is_object then rejects.
    if (!reply.is_object() || !reply["cart_list_group"].is_object() || reply["cart_list_group"].empty()) return "";
    // Blanking each goods line's icon and each payment way's logo leaves no picture address; a
    // missing payment_list becomes null, which iterates as empty.
    for (auto& group : reply["cart_list_group"])
        for (auto& line : group["goods_list"]) line["icon"] = "";
    for (auto& way : reply["payment_list"]) way["logo"] = "";
    return reply.dump();
}

// The client's own parse of the reply text (the request layer's), the floor of each screen.
void parseReply(benchmark::State& state, const std::string& text) { clientParseFloor(state, {text}); }

// Setup runs once: the main loop gets a manual clock, the reply is parsed once, and one screen is
// built and reused by every iteration.
void BM_GoodsDetailReplyToFirstRows(benchmark::State& state) {
    TempEnvironment env;
    RunLoop::main().useManualClock();
    const auto reply = JSONValue(goodsDetailReplyText());
    auto screen = std::make_shared<GoodsDetailController>();
    screen->setGoodId(std::string("51"));
    screen->view();  // builds the screen; its first request is never answered
    auto table = screen->myTableView();
    for (auto _ : state) {
        // The new request is made with the timer paused, so the time covers only the reply's
        // handling, from parsed value to visible rows.
        state.PauseTiming();
        screen->loadNetData();  // asked again, as a pull-down does
        state.ResumeTiming();
        // &*reply passes the value held by reply; the second argument is null.
        screen->requestDone(&*reply, nullptr);
        // Reading the visible cell count keeps the filled table from being optimized away.
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    // Checked once after the loop, outside the timed work: without goods or a visible cell the
    // result is marked as an error.
    if (!screen->goods() || table->visibleCells().empty()) state.SkipWithError("rows not filled");
}

void BM_ParseGoodsDetailReply(benchmark::State& state) { parseReply(state, goodsDetailReplyText()); }

void BM_OrderListReplyToFirstRows(benchmark::State& state) {
    TempEnvironment env;
    RunLoop::main().useManualClock();
    const auto reply = JSONValue(orderListReplyText());
    auto list = std::make_shared<PaymentedOrderListController>();
    list->view();
    auto table = list->myTableView();
    for (auto _ : state) {
        state.PauseTiming();
        list->loadNetData(1);  // page 1 asked again, as on coming back to the list
        state.ResumeTiming();
        list->requestDone(&*reply, nullptr);
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    // One section per order is expected: 100 orders, 100 sections.
    if (list->orderList().size() != 100 || table->numberOfSections() != 100 || table->visibleCells().empty())
        state.SkipWithError("rows not filled");
}

void BM_ParseOrderListReply(benchmark::State& state) { parseReply(state, orderListReplyText()); }

void BM_CheckoutReplyToFirstRows(benchmark::State& state) {
    TempEnvironment env;
    RunLoop::main().useManualClock();
    const auto reply = JSONValue(checkoutReplyText());
    // Stops before any screen is built when the sample checkout gives nothing usable.
    if (!reply) return state.SkipWithError("no sample checkout");
    auto screen = std::make_shared<ConfirmOrderController>();
    screen->view();
    auto table = screen->myTableView();
    for (auto _ : state) {
        state.PauseTiming();
        screen->loadNetData();
        state.ResumeTiming();
        screen->requestDone(&*reply, nullptr);
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    if (table->numberOfSections() < 3 || table->visibleCells().empty()) state.SkipWithError("rows not filled");
}

void BM_ParseCheckoutReply(benchmark::State& state) { parseReply(state, checkoutReplyText()); }

// Each screen is registered beside its parse floor, all in microseconds, so the two times read as
// a ratio.
BENCHMARK(BM_GoodsDetailReplyToFirstRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseGoodsDetailReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderListReplyToFirstRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseOrderListReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckoutReplyToFirstRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseCheckoutReply)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

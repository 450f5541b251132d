#include "SampleOrderLists.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleAccounts.h"
#include "SampleData.h"

namespace norvi {

namespace {

using json = nlohmann::json;

constexpr const char* kOrderSignInFirst = "请先登录账号";

// The member's orders as the routes have changed them, shared by the routes of one server.
struct SampleOrderBook {
    std::mutex mutex;
    bool loaded = false;
    json unpaid = json::array();
    json paid = json::array();
    int pageSize = 3;

    void load(const std::string& dataDir) {
        if (loaded) return;
        loaded = true;
        const auto file = readSampleReplyFile(dataDir + "/uc_order_index.json");
        if (!file || !file->is_object()) return;
        if (auto it = file->find("unpaid"); it != file->end() && it->is_array()) unpaid = *it;
        if (auto it = file->find("paid"); it != file->end() && it->is_array()) paid = *it;
        pageSize = std::max(1, file->value("page_size", 3));
    }
};

// A decimal id the request sends under the key (text or number), else -1.
long long sampleOrderId(const json& request, const char* key) {
    const auto it = request.find(key);
    if (it == request.end()) return -1;
    if (it->is_number_integer()) return it->get<long long>();
    if (!it->is_string()) return -1;
    const std::string text = it->get<std::string>();
    if (text.empty() || text.size() > 12 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return -1;
    return std::stoll(text);
}

json orderReply(const char* act, json fields) {
    fields["ctl"] = "uc_order";
    fields["act"] = act;
    return fields;
}

json signInFirst(const char* act) {
    return orderReply(act, {{"status", 0}, {"user_login_status", 0}, {"info", kOrderSignInFirst}});
}

json listPage(SampleOrderBook& book, const json& request) {
    const json& orders = request.value("pay_status", std::string("0")) == "1" ? book.paid : book.unpaid;
    const int count = static_cast<int>(orders.size());
    const int total = (count + book.pageSize - 1) / book.pageSize;
    const int page = std::max(1, static_cast<int>(sampleOrderId(request, "page")));
    json items = json::array();
    for (int i = (page - 1) * book.pageSize; i < std::min(count, page * book.pageSize); ++i) items.push_back(orders[i]);
    return orderReply("index", {{"status", 1},
                                {"info", ""},
                                {"user_login_status", 1},
                                {"item", items},
                                {"page", {{"page", page}, {"page_total", total}}}});
}

json cancelOrder(SampleOrderBook& book, const json& request) {
    const long long id = sampleOrderId(request, "id");
    for (json* list : {&book.unpaid, &book.paid}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (sampleOrderId(*it, "id") != id) continue;
            const bool paid = list == &book.paid;
            list->erase(it);
            return orderReply("cancel",
                              {{"status", 1}, {"user_login_status", 1}, {"info", paid ? "订单已删除" : "订单已取消"}});
        }
    }
    return orderReply("cancel", {{"status", 0}, {"user_login_status", 1}, {"info", "订单不存在"}});
}

// The goods line the request names by `item_id`, among the paid orders.
json* sampleOrderLine(SampleOrderBook& book, const json& request) {
    const long long id = sampleOrderId(request, "item_id");
    for (json& order : book.paid) {
        auto lines = order.find("deal_order_item");
        if (lines == order.end() || !lines->is_array()) continue;
        for (json& line : *lines)
            if (sampleOrderId(line, "id") == id) return &line;
    }
    return nullptr;
}

bool isShippedLine(const json* line) { return line && line->value("delivery_status", 0) == 1; }

// The refund and complaint answers of the data folder ("uc_order_<act>.json"), told about the goods line the
// request names when the member's paid orders hold it: the forms show that line, a goods refund puts it
// under review and a complaint that it did not arrive puts it in dispute, so the list shows the new state.
// Other lines get the files' answers as they stand.
json refundReply(SampleOrderBook& book, const std::string& dataDir, const std::string& act, const json& request) {
    json reply = readSampleReplyFile(dataDir + "/uc_order_" + act + ".json").value_or(json::object());
    if (!reply.is_object()) reply = json{{"status", 0}, {"info", "bad fixture"}};
    applySampleLoginStatus(dataDir, request, reply);
    json* line = reply.value("user_login_status", 0) == 1 ? sampleOrderLine(book, request) : nullptr;
    if (!line) return orderReply(act.c_str(), reply);
    if (act == "refund" || act == "refund_coupon" || act == "refuse_delivery") {
        reply["item"] = *line;
    } else if (act == "do_refund") {
        (*line)["refund_status"] = 1;
    } else if (act == "do_refuse_delivery") {
        (*line)["is_arrival"] = 2;
    }
    return orderReply(act.c_str(), reply);
}

// A paid order made of the sample checkout's goods (its supplier groups), waiting to be shipped.
json settledOrder(const std::string& dataDir, long long orderId, const std::string& orderSn) {
    json lines = json::array();
    double total = 0;
    const json checkout = readSampleReplyFile(dataDir + "/cart_check.json").value_or(json::object());
    const json groups = checkout.is_object() ? checkout.value("cart_list_group", json::object()) : json::object();
    if (groups.is_object()) {
        for (const json& group : groups) {
            const json goods = group.is_object() ? group.value("goods_list", json::array()) : json::array();
            if (!goods.is_array()) continue;
            for (const json& g : goods) {
                if (!g.is_object()) continue;
                const double lineTotal = g.value("total_price", 0.0);
                total += lineTotal;
                lines.push_back({{"id", orderId * 10 + static_cast<long long>(lines.size()) + 1},
                                 {"deal_id", g.value("deal_id", 0)},
                                 {"deal_icon", g.value("icon", std::string())},
                                 {"name", g.value("name", std::string())},
                                 {"sub_name", g.value("sub_name", std::string())},
                                 {"number", g.value("number", 1)},
                                 {"unit_price", g.value("unit_price", 0.0)},
                                 {"total_price", lineTotal},
                                 {"dp_id", 0},
                                 {"consume_count", 0},
                                 {"delivery_status", 0},
                                 {"is_arrival", 0},
                                 {"is_refund", 1},
                                 {"refund_status", 0}});
            }
        }
    }
    // Whole cents, so the sum of the lines reads as the checkout showed it.
    total = static_cast<double>(static_cast<long long>(total * 100 + 0.5)) / 100;
    const std::time_t now = std::time(nullptr);
    char created[32] = "";
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(created, sizeof created, "%Y-%m-%d %H:%M", &local);
    return {{"id", orderId},          {"order_sn", orderSn},     {"order_status", 0},    {"pay_status", 2},
            {"create_time", created}, {"pay_amount", total},     {"total_price", total}, {"c", lines.size()},
            {"status", "待发货"},     {"deal_order_item", lines}};
}

// The payment of an order went through: see SampleOrderPaid.
std::string markOrderPaid(SampleOrderBook& book, const std::string& dataDir, long long orderId,
                          const std::string& newOrderSn) {
    for (const json& order : book.paid)
        if (sampleOrderId(order, "id") == orderId) return order.value("order_sn", newOrderSn);
    for (auto it = book.unpaid.begin(); it != book.unpaid.end(); ++it) {
        if (sampleOrderId(*it, "id") != orderId) continue;
        json order = *it;
        book.unpaid.erase(it);
        order["pay_status"] = 2;
        order["pay_amount"] = order.value("total_price", 0.0);
        order["status"] = "待发货";
        book.paid.insert(book.paid.begin(), order);
        return order.value("order_sn", newOrderSn);
    }
    book.paid.insert(book.paid.begin(), settledOrder(dataDir, orderId, newOrderSn));
    return newOrderSn;
}

}  // namespace

SampleOrderPaid installSampleOrderListRoutes(ProtocolRoutes& routes, const std::string& dataDir,
                                             std::function<std::string()> origin) {
    auto book = std::make_shared<SampleOrderBook>();
    routes.on("uc_order", "index", [book, dataDir, origin](const json& request, const RecordedRequest&) {
        if (!sampleLoginStatus(dataDir, request)) return signInFirst("index");
        std::lock_guard lock(book->mutex);
        book->load(dataDir);
        json reply = listPage(*book, request);
        pointSampleAddresses(reply, origin ? origin() : std::string());
        return reply;
    });
    routes.on("uc_order", "cancel", [book, dataDir](const json& request, const RecordedRequest&) {
        if (!sampleLoginStatus(dataDir, request)) return signInFirst("cancel");
        std::lock_guard lock(book->mutex);
        book->load(dataDir);
        return cancelOrder(*book, request);
    });
    routes.on("uc_order", "verify_delivery", [book, dataDir](const json& request, const RecordedRequest&) {
        if (!sampleLoginStatus(dataDir, request)) return signInFirst("verify_delivery");
        std::lock_guard lock(book->mutex);
        book->load(dataDir);
        json* line = sampleOrderLine(*book, request);
        if (!isShippedLine(line) || line->value("is_arrival", 0) != 0)
            return orderReply("verify_delivery",
                              {{"status", 0}, {"user_login_status", 1}, {"info", "该商品不能确认收货"}});
        (*line)["is_arrival"] = 1;
        return orderReply("verify_delivery", {{"status", 1}, {"user_login_status", 1}, {"info", "已确认收货"}});
    });
    routes.on("uc_order", "check_delivery", [book, dataDir, origin](const json& request, const RecordedRequest&) {
        const std::int32_t signedIn = sampleLoginStatus(dataDir, request);
        std::lock_guard lock(book->mutex);
        book->load(dataDir);
        const json* line = sampleOrderLine(*book, request);
        if (!signedIn || !isShippedLine(line))
            return orderReply("check_delivery",
                              {{"status", 0}, {"user_login_status", signedIn}, {"info", "暂无物流信息"}});
        const std::string url = (origin ? origin() : std::string()) + "html/logistics/" +
                                std::to_string(sampleOrderId(request, "item_id")) + ".html";
        return orderReply("check_delivery", {{"status", 1}, {"user_login_status", 1}, {"url", url}, {"info", ""}});
    });
    for (const char* act :
         {"refund", "refund_coupon", "refuse_delivery", "do_refund", "do_refund_coupon", "do_refuse_delivery"}) {
        routes.on("uc_order", act, [book, dataDir, origin, act](const json& request, const RecordedRequest&) {
            std::lock_guard lock(book->mutex);
            book->load(dataDir);
            json reply = refundReply(*book, dataDir, act, request);
            pointSampleAddresses(reply, origin ? origin() : std::string());
            return reply;
        });
    }
    return [book, dataDir](long long orderId, const std::string& newOrderSn) {
        std::lock_guard lock(book->mutex);
        book->load(dataDir);
        return markOrderPaid(*book, dataDir, orderId, newOrderSn);
    };
}

}  // namespace norvi

/*
 * Installs the uc_order routes that list, cancel, confirm, track and refund the signed-in
 * account's orders held by the shared SampleShop. Each route goes through withBook, which takes
 * the shop's mutex, finds the signed-in account and passes its unpaid and paid lists, as
 * references in a SampleOrderBook, to the action, or null for a guest. Actions edit those lists in
 * place, so a cancel or a refund submission shows in the next list page. orderReply stamps ctl and
 * act, and the list and refund replies have their picture addresses pointed at origin().
 */
#include "SampleOrderLists.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

namespace {

using json = nlohmann::json;

constexpr const char* kOrderSignInFirst = "请先登录账号";

// One account's orders (SampleShopAccount), as the lists page them.
struct SampleOrderBook {
    // Both are references into the account's lists, so a book is valid only while withBook holds
    // the lock.
    json& unpaid;
    json& paid;
    // withBook replaces this default with the shop's orderPageSize.
    int pageSize = 3;
};

// A decimal id the request sends under the key (text or number), else -1.
long long sampleOrderId(const json& request, const char* key) {
    const auto it = request.find(key);
    if (it == request.end()) return -1;
    // Integers pass through unchanged, negatives included. Text must be 1 to 12 digits, which
    // keeps stoll in range: "0042" gives 42, while "4a" or "" gives -1.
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

json orderListSignInFirst(const char* act) {
    return orderReply(act, {{"status", 0}, {"user_login_status", 0}, {"info", kOrderSignInFirst}});
}

json listPage(SampleOrderBook& book, const json& request) {
    // Only the text "1" selects paid orders; a missing pay_status lists unpaid ones.
    const json& orders = request.value("pay_status", std::string("0")) == "1" ? book.paid : book.unpaid;
    const int count = static_cast<int>(orders.size());
    // Rounds up: 7 orders at 3 a page make 3 pages, and no orders make 0.
    const int total = (count + book.pageSize - 1) / book.pageSize;
    // A missing or unreadable page is -1 and becomes 1.
    const int page = std::max(1, static_cast<int>(sampleOrderId(request, "page")));
    json items = json::array();
    // Takes indices from (page-1)*size up to page*size, clipped to the count: page 3 of 7 orders
    // at 3 a page holds only index 6, and a page past the end holds none.
    for (int i = (page - 1) * book.pageSize; i < std::min(count, page * book.pageSize); ++i) items.push_back(orders[i]);
    return orderReply("index", {{"status", 1},
                                {"info", ""},
                                {"user_login_status", 1},
                                {"item", items},
                                {"page", {{"page", page}, {"page_total", total}}}});
}

json cancelOrder(SampleOrderBook& book, const json& request) {
    const long long id = sampleOrderId(request, "id");
    // Unpaid orders are searched first. The loop returns right after erase, so the erased iterator
    // is never advanced.
    for (json* list : {&book.unpaid, &book.paid}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (sampleOrderId(*it, "id") != id) continue;
            // The list the order came from chooses the answer text, one for a paid order and
            // another for an unpaid one.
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
    // Only paid orders are searched, orders without a deal_order_item array are skipped, and the
    // first line with the id wins.
    const long long id = sampleOrderId(request, "item_id");
    for (json& order : book.paid) {
        auto lines = order.find("deal_order_item");
        if (lines == order.end() || !lines->is_array()) continue;
        for (json& line : *lines)
            if (sampleOrderId(line, "id") == id) return &line;
    }
    return nullptr;
}

// Null counts as not shipped, so a search result can be passed straight in.
bool isShippedLine(const json* line) { return line && line->value("delivery_status", 0) == 1; }

// The refund and complaint answers of the data folder ("uc_order_<act>.json"), told about the goods line the
// request names when the member's paid orders hold it: the forms show that line, a goods refund puts it
// under review and a complaint that it did not arrive puts it in dispute, so the list shows the new state.
// Other lines get the files' answers as they stand.
json refundReply(SampleOrderBook* book, const std::string& dataDir, const std::string& act, const json& request) {
    // A missing file gives an empty object; a file that is not an object becomes a status 0
    // answer.
    json reply = readSampleReplyFile(dataDir + "/uc_order_" + act + ".json").value_or(json::object());
    if (!reply.is_object()) reply = json{{"status", 0}, {"info", "bad fixture"}};
    // For a file marked "by_user", the login status follows the request: 1 when signed in, 0 for a
    // guest, who also gets the file's guest keys merged over the answer.
    if (reply.value("user_login_status", json()) == "by_user") {
        const json guestKeys = reply.value("guest", json::object());
        reply.erase("guest");
        reply["user_login_status"] = book ? 1 : 0;
        if (!book && guestKeys.is_object()) reply.update(guestKeys);
    }
    // A line is looked up only when the answer counts as signed in.
    json* line = book && reply.value("user_login_status", 0) == 1 ? sampleOrderLine(*book, request) : nullptr;
    if (!line) return orderReply(act.c_str(), reply);
    // The forms show the line, and the two submissions change it in place; do_refund_coupon leaves
    // it as it is.
    if (act == "refund" || act == "refund_coupon" || act == "refuse_delivery") {
        reply["item"] = *line;
    } else if (act == "do_refund") {
        (*line)["refund_status"] = 1;
    } else if (act == "do_refuse_delivery") {
        (*line)["is_arrival"] = 2;
    }
    return orderReply(act.c_str(), reply);
}

}  // namespace

void installSampleOrderListRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                  std::function<std::string()> origin) {
    // Runs `act` on the signed-in account's orders under the shop's lock; a guest gets nothing to run on.
    auto withBook = [shop](const json& request, const std::function<json(SampleOrderBook*)>& act) {
        // The lock covers the whole action, because the book refers into the account.
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account) return act(nullptr);
        SampleOrderBook book{account->unpaid, account->paid, shop->orderPageSize};
        return act(&book);
    };
    routes.on("uc_order", "index", [withBook, origin](const json& request, const RecordedRequest&) {
        json reply = withBook(request, [&](SampleOrderBook* book) {
            return book ? listPage(*book, request) : orderListSignInFirst("index");
        });
        // Addresses are rewritten on the returned copy, after the lock is released.
        pointSampleAddresses(reply, origin ? origin() : std::string());
        return reply;
    });
    routes.on("uc_order", "cancel", [withBook](const json& request, const RecordedRequest&) {
        return withBook(request, [&](SampleOrderBook* book) {
            return book ? cancelOrder(*book, request) : orderListSignInFirst("cancel");
        });
    });
    routes.on("uc_order", "verify_delivery", [withBook](const json& request, const RecordedRequest&) {
        return withBook(request, [&](SampleOrderBook* book) {
            if (!book) return orderListSignInFirst("verify_delivery");
            json* line = sampleOrderLine(*book, request);
            // Only a shipped line with is_arrival 0 or absent can be confirmed, so a received (1)
            // or disputed (2) line is refused.
            if (!isShippedLine(line) || line->value("is_arrival", 0) != 0)
                return orderReply("verify_delivery",
                                  {{"status", 0}, {"user_login_status", 1}, {"info", "该商品不能确认收货"}});
            (*line)["is_arrival"] = 1;
            return orderReply("verify_delivery", {{"status", 1}, {"user_login_status", 1}, {"info", "已确认收货"}});
        });
    });
    routes.on("uc_order", "check_delivery", [withBook, origin](const json& request, const RecordedRequest&) {
        return withBook(request, [&](SampleOrderBook* book) {
            // A guest reaches this check too and gets the no-logistics answer with
            // user_login_status 0, not a sign-in prompt.
            const json* line = book ? sampleOrderLine(*book, request) : nullptr;
            if (!isShippedLine(line))
                return orderReply("check_delivery",
                                  {{"status", 0}, {"user_login_status", book ? 1 : 0}, {"info", "暂无物流信息"}});
            // origin() and the page path are joined with no separator added between them.
            const std::string url = (origin ? origin() : std::string()) + "html/logistics/" +
                                    std::to_string(sampleOrderId(request, "item_id")) + ".html";
            return orderReply("check_delivery", {{"status", 1}, {"user_login_status", 1}, {"url", url}, {"info", ""}});
        });
    });
    const std::string dataDir = shop->dataDir;
    for (const char* act :
         {"refund", "refund_coupon", "refuse_delivery", "do_refund", "do_refund_coupon", "do_refuse_delivery"}) {
        // act points at a string literal, so the captured pointer stays valid for as long as the
        // route exists.
        routes.on("uc_order", act, [withBook, dataDir, origin, act](const json& request, const RecordedRequest&) {
            json reply =
                withBook(request, [&](SampleOrderBook* book) { return refundReply(book, dataDir, act, request); });
            pointSampleAddresses(reply, origin ? origin() : std::string());
            return reply;
        });
    }
}

}  // namespace norvi

/*
 * Serves the checkout pages over the shop's state. One path buys the signed-in member's cart
 * ("check", "count_buy_total", "done"); the other pays an unpaid order again ("order",
 * "count_order_total", "order_done"). Each route holds shop.mutex for its whole run, and gets its
 * sums from shop.totals and its refusal from refusal(). A buy places an order and empties the
 * cart; paying an order reprices the order already stored. Order goods are turned into cart lines
 * first, so both paths share the totals and reply code, and every reply is stamped with `ctl`
 * "cart" and its `act`.
 */
#include "SampleCheckout.h"

#include <cstdlib>
#include <mutex>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

namespace {

using json = nlohmann::json;
using Shop = std::shared_ptr<SampleShop>;

json checkoutReply(const char* act, json fields) {
    // Set after the given fields, so these two always win.
    fields["ctl"] = "cart";
    fields["act"] = act;
    return fields;
}

json signInFirst(const char* act) {
    return checkoutReply(act, {{"status", 0}, {"user_login_status", 0}, {"info", "请先登录"}});
}

json refused(const char* act, const char* info) {
    return checkoutReply(act, {{"status", 0}, {"user_login_status", 1}, {"info", info}});
}

// The shop's list without what only the server reads (fees, thresholds and amounts).
json publicList(const SampleShop& shop, const char* key, std::initializer_list<const char*> keep) {
    json out = json::array();
    // A missing or non-array list gives an empty array. Each item keeps only the listed keys that
    // it has, so fees and thresholds stay on the server.
    const json list = shop.config.value(key, json::array());
    if (!list.is_array()) return out;
    for (const json& item : list) {
        json shown = json::object();
        for (const char* k : keep)
            if (item.contains(k)) shown[k] = item[k];
        out.push_back(shown);
    }
    return out;
}

// What both checkouts tell: the ways, the address and the balance.
json checkoutFields(const SampleShop& shop, const SampleShopAccount& account) {
    json fields = {{"status", 1},
                   {"info", ""},
                   {"user_login_status", 1},
                   {"delivery_list", publicList(shop, "delivery_list", {"id", "name", "description"})},
                   {"payment_list", publicList(shop, "payment_list", {"id", "code", "name", "logo"})},
                   {"is_score", 0},
                   {"is_delivery", 1},
                   {"has_account", 1},
                   {"account_money", account.money},
                   {"has_ecv", 1}};
    // `consignee_info` is sent only when the account has a default address; otherwise the key is
    // absent.
    if (const json* address = account.defaultAddress()) fields["consignee_info"] = *address;
    return fields;
}

json cartLines(const SampleShopAccount& account) {
    json lines = json::array();
    // The cart object becomes an array in the object's key order; the line ids are dropped, since
    // each line is stored whole.
    for (const auto& [id, line] : account.cart.items()) lines.push_back(line);
    return lines;
}

// An order's goods as cart lines, keyed by line id.
json orderLines(const json& order) {
    json lines = json::object();
    const json items = order.value("deal_order_item", json::array());
    if (!items.is_array()) return lines;
    for (const json& item : items) {
        // Order items are reshaped into cart lines. `max` equals the ordered number, so the
        // quantity cannot grow, and no return score is given.
        json line = {{"id", item.value("id", 0)},
                     {"deal_id", item.value("deal_id", 0)},
                     {"name", item.value("name", std::string())},
                     {"sub_name", item.value("sub_name", std::string())},
                     {"attr", ""},
                     {"icon", item.value("deal_icon", std::string())},
                     {"unit_price", item.value("unit_price", 0.0)},
                     {"total_price", item.value("total_price", 0.0)},
                     {"number", item.value("number", 1)},
                     {"max", item.value("number", 1)},
                     {"return_score", 0},
                     {"return_total_score", 0}};
        // Keyed by the item's id as text, so two items with the same id leave only the last.
        lines[sampleText(item, "id")] = line;
    }
    return lines;
}

json linesArray(const json& byId) {
    json out = json::array();
    for (const auto& [id, line] : byId.items()) out.push_back(line);
    return out;
}

double paidBeforeOf(const json& order) {
    const auto it = order.find("pay_amount");
    // A missing or non-numeric `pay_amount` counts as nothing paid before.
    return it != order.end() && it->is_number() ? it->get<double>() : 0;
}

json totalsReply(const char* act, const SampleShopTotals& totals) {
    return checkoutReply(act, {{"status", 1},
                               {"info", ""},
                               {"pay_price", sampleCents(totals.toPay())},
                               {"feeinfo", totals.feeinfo},
                               {"delivery_fee_supplier", totals.supplierFees},
                               {"delivery_info", "1"}});
}

bool isKnownWay(const SampleShop& shop, const char* list, const std::string& id) {
    const json ways = shop.config.value(list, json::array());
    // An empty id never matches, even against a way whose id is also empty.
    if (!ways.is_array() || id.empty()) return false;
    for (const json& way : ways)
        if (sampleText(way, "id") == id) return true;
    return false;
}

// Why the server refuses an order with these choices, or nothing.
const char* refusal(const SampleShop& shop, const SampleShopAccount& account, const json& request,
                    const SampleShopTotals& totals) {
    // Checked in this order, so a request lacking both delivery and address is refused for the
    // delivery.
    if (!isKnownWay(shop, "delivery_list", sampleText(request, "delivery_id"))) return "请选择配送方式";
    if (!account.defaultAddress()) return "请选择配送地址";
    // A payment way is required only when more than half a cent is left to pay. With 0.004 left,
    // an order placed wholly from balance or vouchers needs none.
    if (totals.toPay() > 0.005 && !isKnownWay(shop, "payment_list", sampleText(request, "payment")))
        return "请选择支付方式";
    return nullptr;
}

void installBuyRoutes(ProtocolRoutes& routes, const Shop& shop, const std::function<std::string()>& origin) {
    routes.on("cart", "check", [shop, origin](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        const SampleShopAccount* account = shop->signedIn(request);
        if (!account) return signInFirst("check");
        json reply = checkoutFields(*shop, *account);
        json groups = json::object();
        for (const json& line : cartLines(*account)) {
            // Lines are grouped by supplier key, and the first line of each supplier creates that
            // supplier's group with its name.
            const std::string supplier = shop->supplierOf(line.value("deal_id", 0LL));
            if (!groups.contains(supplier))
                groups[supplier] = {{"supplier", shop->supplierName(supplier)}, {"goods_list", json::array()}};
            groups[supplier]["goods_list"].push_back(line);
        }
        reply["cart_list_group"] = groups;
        reply["voucher_list"] = publicList(*shop, "voucher_list", {"sn", "name"});
        pointSampleAddresses(reply, origin());
        return checkoutReply("check", reply);
    });
    routes.on("cart", "count_buy_total", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        const SampleShopAccount* account = shop->signedIn(request);
        if (!account) return signInFirst("count_buy_total");
        // The sum is computed from the cart as it stands and the choices in the request; nothing
        // is stored.
        return totalsReply("count_buy_total", shop->totals(*account, cartLines(*account), request));
    });
    routes.on("cart", "done", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account) return signInFirst("done");
        const json lines = cartLines(*account);
        // An empty cart is refused before totals are computed.
        if (lines.empty()) return refused("done", "购物车中没有商品");
        const SampleShopTotals totals = shop->totals(*account, lines, request);
        if (const char* why = refusal(*shop, *account, request, totals)) return refused("done", why);
        const long long orderId =
            shop->placeOrder(*account, lines, totals, std::atoll(sampleText(request, "payment").c_str()));
        // The cart is emptied only after the order has been placed. A refused request leaves it
        // unchanged.
        account->cart = json::object();
        return checkoutReply("done",
                             {{"status", 1}, {"info", "订单已提交"}, {"user_login_status", 1}, {"order_id", orderId}});
    });
}

void installOrderRoutes(ProtocolRoutes& routes, const Shop& shop, const std::function<std::string()>& origin) {
    routes.on("cart", "order", [shop, origin](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account) return signInFirst("order");
        // Only an unpaid order of this account is found; an id that atoll reads as 0 is passed on
        // to unpaidOrder.
        const json* order = shop->unpaidOrder(*account, std::atoll(sampleText(request, "id").c_str()));
        if (!order) return refused("order", "订单不存在");
        json reply = checkoutFields(*shop, *account);
        reply["cart_list"] = orderLines(*order);
        pointSampleAddresses(reply, origin());
        return checkoutReply("order", reply);
    });
    routes.on("cart", "count_order_total", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account) return signInFirst("count_order_total");
        const json* order = shop->unpaidOrder(*account, std::atoll(sampleText(request, "id").c_str()));
        if (!order) return refused("count_order_total", "订单不存在");
        return totalsReply("count_order_total",
                           shop->totals(*account, linesArray(orderLines(*order)), request, paidBeforeOf(*order)));
    });
    routes.on("cart", "order_done", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account) return signInFirst("order_done");
        const long long orderId = std::atoll(sampleText(request, "order_id").c_str());
        // Ids that read as 0 or less are refused without a lookup.
        const json* order = orderId > 0 ? shop->unpaidOrder(*account, orderId) : nullptr;
        if (!order) return refused("order_done", "订单不存在");
        const SampleShopTotals totals =
            shop->totals(*account, linesArray(orderLines(*order)), request, paidBeforeOf(*order));
        if (const char* why = refusal(*shop, *account, request, totals)) return refused("order_done", why);
        // The same order id is kept and repriced with the new choices; no new order is placed and
        // no cart changes.
        shop->repriceOrder(*account, orderId, totals, std::atoll(sampleText(request, "payment").c_str()));
        return checkoutReply("order_done",
                             {{"status", 1}, {"info", "订单已提交"}, {"user_login_status", 1}, {"order_id", orderId}});
    });
}

}  // namespace

void installSampleCheckoutRoutes(ProtocolRoutes& routes, const Shop& shop, std::function<std::string()> origin) {
    // The buy routes are installed first, then the order routes; their ctl/act pairs do not
    // overlap, so the order has no effect on which handler answers.
    installBuyRoutes(routes, shop, origin);
    installOrderRoutes(routes, shop, origin);
}

}  // namespace norvi

/*
 * Holds the sample shop's state in memory: the constructor reads the data folder's JSON files once
 * into accounts, carts, addresses, orders, balances and the affiliate catalogue, and counters
 * number the rows made later. Accounts are found by sign-in, name, e-mail or mobile, while goods
 * are found by rescanning the list files on each call. Checkout runs totals to price some cart
 * lines, then placeOrder or repriceOrder to record the order and its payment, and markPaid to move
 * it from the unpaid to the paid list once nothing is left to pay. These methods take no lock
 * themselves.
 */
#include "SampleShop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "SampleData.h"

namespace norvi {

using json = nlohmann::json;

// A non-object or missing key gives ""; strings come back as they are and integers in decimal, so
// 42 gives "42" while 4.5, true or null give "".
std::string sampleText(const json& dict, const char* key) {
    if (!dict.is_object()) return {};
    const auto it = dict.find(key);
    if (it == dict.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number_unsigned()) return std::to_string(it->get<unsigned long long>());
    return {};
}

double sampleNumber(const json& dict, const char* key) {
    const auto it = dict.find(key);
    if (it == dict.end()) return 0;
    if (it->is_number()) return it->get<double>();
    // Numeric text is read with atof, so "3.5" gives 3.5 and "abc" gives 0; booleans and other
    // types also give 0.
    if (it->is_string()) return std::atof(it->get_ref<const std::string&>().c_str());
    return 0;
}

double sampleCents(double amount) { return std::round(amount * 100) / 100; }

std::string sampleLocalTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    char text[64] = "";
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string sampleMoneyText(double amount) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

namespace {

json fileOf(const std::string& dataDir, const char* name) {
    auto reply = readSampleReplyFile(dataDir + "/" + name);
    // When the read yields nothing or something other than an object, an empty object comes back
    // so callers' value defaults apply.
    return reply && reply->is_object() ? *reply : json::object();
}

long long idOf(const json& dict, const char* key) { return std::atoll(sampleText(dict, key).c_str()); }

}  // namespace

std::string SampleShopAccount::id() const { return sampleText(record, "id"); }

const json* SampleShopAccount::defaultAddress() const {
    // The first address with is_default 1 wins, else the first, else null; the pointer points into
    // addresses and lasts only while that array is unchanged.
    for (const json& address : addresses)
        if (address.value("is_default", 0) == 1) return &address;
    return addresses.empty() ? nullptr : &addresses[0];
}

SampleShop::SampleShop(std::string dir) : dataDir(std::move(dir)) {
    config = fileOf(dataDir, "shop.json");
    // The page size has a floor of 1 even when shop.json gives 0 or less.
    orderPageSize = std::max(1, config.value("order_page_size", 3));
    const json people = fileOf(dataDir, "user/accounts.json");
    json all = people.value("members", json::array());
    if (!all.is_array()) all = json::array();
    if (people.contains("external") && people["external"].is_object()) all.push_back(people["external"]);
    const json money = config.value("money", json::object());
    bool first = true;
    for (const json& record : all) {
        const std::string id = sampleText(record, "id");
        // Rows that are not objects or have no id are skipped; a repeated id overwrites the
        // earlier record and balance in the same account.
        if (!record.is_object() || id.empty()) continue;
        SampleShopAccount& account = accounts[id];
        account.record = record;
        // Balances come from shop.json's money object by account id; an account it lacks starts at
        // 0.
        account.money = money.is_object() ? sampleNumber(money, id.c_str()) : 0;
        // Temporary accounts never take the sample data, and first is cleared only once a
        // non-temporary member has taken it.
        if (!first || record.value("is_tmp", 0) != 0) continue;
        // The first member holds the sample cart, addresses and orders.
        first = false;
        const json cart = fileOf(dataDir, "cart_index.json").value("cart_list", json::object());
        if (cart.is_object()) account.cart = cart;
        const json addresses = fileOf(dataDir, "uc_address_index.json").value("consignee_list", json::array());
        if (addresses.is_array()) account.addresses = addresses;
        const json orders = fileOf(dataDir, "uc_order_index.json");
        if (orders.value("unpaid", json()).is_array()) account.unpaid = orders["unpaid"];
        if (orders.value("paid", json()).is_array()) account.paid = orders["paid"];
        orderPageSize = std::max(1, orders.value("page_size", orderPageSize));
        account.fxMoney = sampleNumber(fileOf(dataDir, "uc_fxwithdraw_index.json"), "fxmoney");
    }
    for (const char* name : {"uc_fxwithdraw_index.json", "uc_fxwithdraw_index.page2.json"}) {
        const json log = fileOf(dataDir, name).value("list", json::array());
        if (log.is_array())
            for (const json& row : log) nextWithdrawalId = std::max(nextWithdrawalId, idOf(row, "id") + 1);
    }
    const json guestCart = fileOf(dataDir, "cart_index_guest.json").value("cart_list", json::object());
    // The guests' cart lives in the "" account, which guests() creates on first use.
    if (guestCart.is_object()) guests().cart = guestCart;
    const json affiliate = fileOf(dataDir, "fx/goods.json");
    if (affiliate.value("goods", json()).is_array()) fxCatalogue = affiliate["goods"];
    const json lists = affiliate.value("members", json::object());
    if (lists.is_object())
        for (const auto& [id, rows] : lists.items()) {
            const auto account = accounts.find(id);
            if (account != accounts.end() && !id.empty() && rows.is_array()) account->second.fxGoods = rows;
        }
}

SampleShopAccount* SampleShop::signedIn(const json& request) {
    const std::string name = sampleText(request, "email");
    const std::string pwd = sampleText(request, "pwd");
    // Both fields must be non-empty; the email field is matched against user_name and pwd against
    // user_pwd, not against the password field.
    if (name.empty() || pwd.empty()) return nullptr;
    // The guests' "" account never matches; accounts are tried in id text order, so the first
    // match by that order wins.
    for (auto& [id, account] : accounts)
        if (!id.empty() && name == sampleText(account.record, "user_name") &&
            pwd == sampleText(account.record, "user_pwd"))
            return &account;
    return nullptr;
}

SampleShopAccount* SampleShop::named(const std::string& key) {
    // The key is tried against both user_name and email, so a name equal to another account's
    // e-mail finds that account.
    if (key.empty()) return nullptr;
    for (auto& [id, account] : accounts)
        if (!id.empty() &&
            (key == sampleText(account.record, "user_name") || key == sampleText(account.record, "email")))
            return &account;
    return nullptr;
}

SampleShopAccount* SampleShop::withMobile(const std::string& mobile) {
    if (mobile.empty()) return nullptr;
    for (auto& [id, account] : accounts)
        if (!id.empty() && mobile == sampleText(account.record, "mobile")) return &account;
    return nullptr;
}

SampleShopAccount* SampleShop::registerMember(const std::string& name, const std::string& email,
                                              const std::string& password, std::string& why) {
    if (name.empty()) {
        why = "请输入用户名";
        return nullptr;
    }
    if (password.empty()) {
        why = "请输入密码";
        return nullptr;
    }
    // A taken name is reported before a taken e-mail, and an empty e-mail is never checked.
    if (named(name) || (!email.empty() && named(email))) {
        why = named(name) ? "用户名已被注册" : "邮箱已被注册";
        return nullptr;
    }
    const std::string id = std::to_string(nextAccountId++);
    SampleShopAccount& account = accounts[id];
    account.record = {
        {"id", id},       {"user_name", name}, {"email", email}, {"password", password},         {"mobile", ""},
        {"sms_code", ""}, {"user_avatar", ""}, {"is_tmp", 0},    {"user_pwd", "c2FtcGxlLQ" + id}};
    return &account;
}

std::optional<json> SampleShop::goods(const std::string& dealId) const {
    if (dealId.empty()) return std::nullopt;
    // Files are read on every call and searched in this order, so an id in both goods and tuan
    // answers the goods tile.
    for (const char* stem : {"goods", "goods.page2", "tuan", "tuan.page2", "scores", "scores.page2"}) {
        const json list = fileOf(dataDir, (std::string(stem) + ".json").c_str());
        const json items = list.value("item", json::array());
        if (!items.is_array()) continue;
        for (const json& item : items)
            if (item.is_object() && sampleText(item, "id") == dealId) return item;
    }
    for (const json& entry : fxCatalogue)
        if (entry.is_object() && entry.contains("name") && sampleText(entry, "id") == dealId) return entry;
    return std::nullopt;
}

std::optional<json> SampleShop::affiliateGoods(const std::string& dealId) const {
    if (dealId.empty()) return std::nullopt;
    for (const json& entry : fxCatalogue) {
        if (!entry.is_object() || sampleText(entry, "id") != dealId) continue;
        json out = entry;
        // The tile's display fields replace the catalogue entry's own while the commission fields
        // stay; an entry with no tile is answered as it is.
        if (const auto tile = goods(dealId))
            for (const char* key : {"name", "sub_name", "icon", "current_price", "origin_price"})
                if (tile->contains(key)) out[key] = (*tile)[key];
        return out;
    }
    return std::nullopt;
}

std::string SampleShop::supplierOf(long long dealId) const {
    const json suppliers = config.value("suppliers", json::object());
    if (suppliers.is_object())
        for (const auto& [id, supplier] : suppliers.items()) {
            const json deals = supplier.is_object() ? supplier.value("deals", json::array()) : json::array();
            // Deal ids are compared as JSON integers, so deals listed as text never match;
            // suppliers are tried in key order and the first listing the deal wins.
            if (deals.is_array() && std::find(deals.begin(), deals.end(), json(dealId)) != deals.end()) return id;
        }
    return "1";
}

std::string SampleShop::supplierName(const std::string& supplierId) const {
    const json suppliers = config.value("suppliers", json::object());
    if (suppliers.is_object() && suppliers.contains(supplierId) && suppliers[supplierId].is_object())
        return suppliers[supplierId].value("name", std::string());
    return {};
}

bool SampleShop::addToCart(SampleShopAccount& account, const std::string& dealId, int number) {
    const auto tile = goods(dealId);
    if (!tile || number < 1) return false;
    for (auto& [key, line] : account.cart.items()) {
        if (sampleText(line, "deal_id") != dealId) continue;
        // Adding to a line already there is capped at its max (at least 1, 10 when absent): 8 in
        // the cart plus 5 gives 10, and the call still answers true.
        const int now = std::min(line.value("number", 1) + number, std::max(1, line.value("max", 10)));
        line["number"] = now;
        line["total_price"] = sampleCents(sampleNumber(line, "unit_price") * now);
        line["return_total_score"] = line.value("return_score", 0) * now;
        return true;
    }
    const long long lineId = nextLineId++;
    const bool points = tile->contains("deal_score");
    const double price = sampleNumber(*tile, "current_price");
    // Only goods with deal_score return points; the line's total score is that score times the
    // number.
    const int score = points ? tile->value("deal_score", 0) : 0;
    account.cart[std::to_string(lineId)] = {{"id", lineId},
                                            {"deal_id", std::atoll(dealId.c_str())},
                                            {"name", tile->value("name", std::string())},
                                            {"sub_name", tile->value("sub_name", std::string())},
                                            {"attr", ""},
                                            {"icon", tile->value("icon", std::string())},
                                            {"unit_price", price},
                                            {"total_price", sampleCents(price * number)},
                                            {"number", number},
                                            {"max", 10},
                                            {"return_score", score},
                                            {"return_total_score", score * number}};
    return true;
}

SampleShopTotals SampleShop::totals(const SampleShopAccount& account, const json& lines, const json& request,
                                    double paidBefore) const {
    SampleShopTotals out;
    out.paidBefore = paidBefore;
    std::map<std::string, double> bySupplier;
    for (const json& line : lines) {
        const double lineTotal = sampleNumber(line, "total_price");
        out.goods += lineTotal;
        // Line totals are grouped by supplier so each supplier is charged delivery once.
        bySupplier[supplierOf(idOf(line, "deal_id"))] += lineTotal;
    }
    out.goods = sampleCents(out.goods);
    const json ways = config.value("delivery_list", json::array());
    // The first delivery way is the default; a delivery_id matching a way replaces it, and the
    // last match wins.
    json way = ways.is_array() && !ways.empty() ? ways[0] : json::object();
    const std::string wayId = sampleText(request, "delivery_id");
    if (ways.is_array())
        for (const json& w : ways)
            if (sampleText(w, "id") == wayId) way = w;
    const json fees = way.is_object() ? way.value("fees", json::object()) : json::object();
    for (const auto& [supplier, goods] : bySupplier) {
        // Each supplier pays its own fee from the way's fees, else supplier "1"'s fee, else
        // nothing: suppliers "1" and "7" under fees {"1": 10} give 20 in delivery.
        const double fee = fees.is_object() && fees.contains(supplier) ? sampleNumber(fees, supplier.c_str())
                           : fees.is_object() && fees.contains("1")    ? sampleNumber(fees, "1")
                                                                       : 0;
        out.delivery += fee;
        out.supplierFees[supplier] = fee;
        (void)goods;
    }
    const std::string sn = sampleText(request, "ecvsn");
    const json vouchers = config.value("voucher_list", json::array());
    if (!sn.empty() && vouchers.is_array())
        for (const json& v : vouchers)
            if (sampleText(v, "sn") == sn && out.goods >= sampleNumber(v, "least"))
                out.voucher = std::min(sampleNumber(v, "money"), out.goods);
    if (sampleText(request, "all_account_money") == "1")
        out.balance = sampleCents(std::max(0.0, std::min(account.money, out.total() - paidBefore)));
    out.feeinfo.push_back({{"name", "商品总价"}, {"value", out.goods}});
    out.feeinfo.push_back({{"name", "运费"}, {"value", out.delivery}});
    if (out.voucher > 0) out.feeinfo.push_back({{"name", "红包"}, {"value", "-" + sampleMoneyText(out.voucher)}});
    if (out.paidBefore > 0)
        out.feeinfo.push_back({{"name", "已付金额"}, {"value", "-" + sampleMoneyText(out.paidBefore)}});
    if (out.balance > 0) out.feeinfo.push_back({{"name", "余额支付"}, {"value", "-" + sampleMoneyText(out.balance)}});
    // Rows run goods, delivery, then voucher, amount already paid and balance only when above 0,
    // and the amount due last.
    out.feeinfo.push_back({{"name", "应付总额"}, {"value", sampleMoneyText(out.toPay())}});
    return out;
}

long long SampleShop::placeOrder(SampleShopAccount& account, const json& lines, const SampleShopTotals& totals,
                                 long long paymentId) {
    const long long orderId = nextOrderId++;
    const std::string sn = "20161214" + std::to_string(orderId);
    json items = json::array();
    for (const json& line : lines) {
        // Item ids are the order id times ten plus the position: order 1001 gives 10011, 10012 and
        // so on.
        items.push_back({{"id", orderId * 10 + static_cast<long long>(items.size()) + 1},
                         {"deal_id", idOf(line, "deal_id")},
                         {"deal_icon", line.value("icon", std::string())},
                         {"name", line.value("name", std::string())},
                         {"sub_name", line.value("sub_name", std::string())},
                         {"number", line.value("number", 1)},
                         {"unit_price", sampleNumber(line, "unit_price")},
                         {"total_price", sampleNumber(line, "total_price")},
                         {"dp_id", 0},
                         {"consume_count", 0},
                         {"delivery_status", 0},
                         {"is_arrival", 0},
                         {"is_refund", 1},
                         {"refund_status", 0}});
    }
    const double total = sampleCents(totals.total());
    account.money = sampleCents(account.money - totals.balance);
    // New orders go to the front so the unpaid list stays newest first; pay_status 1 marks an
    // order the balance paid in part.
    account.unpaid.insert(account.unpaid.begin(), json{{"id", orderId},
                                                       {"order_sn", sn},
                                                       {"order_status", 0},
                                                       {"pay_status", totals.balance > 0 ? 1 : 0},
                                                       {"create_time", sampleLocalTime("%Y-%m-%d %H:%M")},
                                                       {"pay_amount", totals.balance},
                                                       {"total_price", total},
                                                       {"c", items.size()},
                                                       {"status", totals.balance > 0 ? "部分付款" : "待付款"},
                                                       {"deal_order_item", items}});
    SampleShopPayment& payment = payments[orderId];
    payment.account = account.id();
    payment.orderSn = sn;
    payment.paymentId = paymentId;
    payment.total = total;
    payment.fromBalance = totals.balance;
    // Under half a cent left to pay counts as fully paid, so the order moves straight to the paid
    // list.
    if (payment.toPay() < 0.005) markPaid(orderId);
    return orderId;
}

json* SampleShop::unpaidOrder(SampleShopAccount& account, long long orderId) {
    // The pointer points into the unpaid array and lasts only until that array changes.
    for (json& order : account.unpaid)
        if (idOf(order, "id") == orderId) return &order;
    return nullptr;
}

bool SampleShop::repriceOrder(SampleShopAccount& account, long long orderId, const SampleShopTotals& totals,
                              long long paymentId) {
    json* order = unpaidOrder(account, orderId);
    if (!order) return false;
    account.money = sampleCents(account.money - totals.balance);
    // Everything paid so far, earlier payments plus this balance, goes into fromBalance so toPay
    // is what remains: total 50 with 20 paid before and 10 from the balance leaves 20.
    const double paidNow = sampleCents(totals.paidBefore + totals.balance);
    (*order)["total_price"] = sampleCents(totals.total());
    (*order)["pay_amount"] = paidNow;
    if (paidNow > 0) {
        (*order)["pay_status"] = 1;
        (*order)["status"] = "部分付款";
    }
    SampleShopPayment& payment = payments[orderId];
    payment.account = account.id();
    payment.orderSn = sampleText(*order, "order_sn");
    payment.paymentId = paymentId;
    payment.total = sampleCents(totals.total());
    payment.fromBalance = paidNow;
    // The payment is recorded as open again, so only the check below can mark it paid.
    payment.paid = false;
    if (payment.toPay() < 0.005) markPaid(orderId);
    return true;
}

void SampleShop::markPaid(long long orderId) {
    auto payment = payments.find(orderId);
    // Unknown or already paid orders are left alone, so a repeated notice changes nothing.
    if (payment == payments.end() || payment->second.paid) return;
    payment->second.paid = true;
    auto account = accounts.find(payment->second.account);
    if (account == accounts.end()) return;
    json& unpaid = account->second.unpaid;
    for (auto it = unpaid.begin(); it != unpaid.end(); ++it) {
        if (idOf(*it, "id") != orderId) continue;
        // The order is copied before the erase, and the loop returns at once because the erase
        // leaves the iterator invalid.
        json order = *it;
        unpaid.erase(it);
        order["pay_status"] = 2;
        // A paid order shows its whole total as both price and amount paid, and joins the front of
        // the paid list.
        order["total_price"] = payment->second.total;
        order["pay_amount"] = payment->second.total;
        order["status"] = "待发货";
        account->second.paid.insert(account->second.paid.begin(), order);
        return;
    }
}

bool SampleShop::markPaid(const std::string& trade) {
    std::string sn = trade;
    // A trade number starting with "wx" is matched without those two letters.
    if (sn.rfind("wx", 0) == 0) sn = sn.substr(2);
    // Payments are tried in ascending order id, and the first unpaid one with that number is
    // marked.
    for (auto& [orderId, payment] : payments) {
        if (payment.orderSn != sn || payment.paid) continue;
        markPaid(orderId);
        return true;
    }
    return false;
}

}  // namespace norvi

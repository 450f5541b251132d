/*
 * Keeps the shop's carts and settles them: each route takes shop.mutex and works on the cart of
 * the signed-in account, or on the guests' shared cart when no one is signed in. A cart is a JSON
 * object from line id to line, so adding, deleting and quantity changes are keyed lookups.
 * "check_cart" is the hand-off to checkout. It applies the requested quantities, then for a guest
 * who proves a member's mobile with that member's SMS code it moves the guests' lines into that
 * member's cart. It answers the member's record.
 */
#include "SampleCart.h"

#include <algorithm>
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

// A missing or non-object file becomes a status-0 reply, so the fields set below always land in an
// object.
json cartFile(const std::string& dataDir, const std::string& name) {
    auto reply = readSampleReplyFile(dataDir + "/" + name);
    return reply && reply->is_object() ? *reply : json{{"status", 0}, {"info", "bad fixture"}};
}

// The account whose cart a request works on: the signed-in account, else the guests'.
SampleShopAccount& cartOwner(SampleShop& shop, const json& request) {
    SampleShopAccount* account = shop.signedIn(request);
    return account ? *account : shop.guests();
}

json cartIndexReply(SampleShop& shop, const json& request) {
    std::lock_guard lock(shop.mutex);
    SampleShopAccount* member = shop.signedIn(request);
    // Members and guests get different reply files; only the cart, login and mobile fields are
    // taken from the shop's state.
    json reply = cartFile(shop.dataDir, member ? "cart_index.json" : "cart_index_guest.json");
    SampleShopAccount& owner = member ? *member : shop.guests();
    reply["user_login_status"] = member ? 1 : 0;
    reply["has_mobile"] = member && !sampleText(member->record, "mobile").empty() ? 1 : 0;
    reply["cart_list"] = owner.cart;
    // A points cart holds points goods only; money goods make it a money cart.
    if (!owner.cart.empty()) {
        bool points = true;
        // A cart counts as points only if every line has a positive `return_score`. Lines scoring
        // 5 and 0 give `is_score` 0. An empty cart keeps whatever the file says.
        for (const auto& [id, line] : owner.cart.items()) points = points && line.value("return_score", 0) > 0;
        reply["is_score"] = points ? 1 : 0;
    }
    return reply;
}

// A guest may settle with the mobile and SMS code of a sample member.
SampleShopAccount* guestByCode(SampleShop& shop, const json& request) {
    SampleShopAccount* account = shop.withMobile(sampleText(request, "mobile"));
    const std::string code = sampleText(request, "sms_verify");
    // An empty code is refused, so a member whose record has no `sms_code` cannot be used this
    // way.
    return account && !code.empty() && code == sampleText(account->record, "sms_code") ? account : nullptr;
}

// The quantities the cart screen settles with: each line's new number, kept within 1 and its maximum.
void takeQuantities(SampleShopAccount& account, const json& request) {
    const auto num = request.find("num");
    // No `num`, or a `num` that is not an object, leaves every line unchanged.
    if (num == request.end() || !num->is_object()) return;
    for (const auto& [lineId, value] : num->items()) {
        auto line = account.cart.find(lineId);
        if (line == account.cart.end()) continue;
        // Integers are taken as they are and strings through atoi; any other type counts as 0, and
        // values below 1 leave the line as it was.
        const int wanted = value.is_number_integer() ? value.get<int>()
                           : value.is_string()       ? std::atoi(value.get_ref<const std::string&>().c_str())
                                                     : 0;
        if (wanted < 1) continue;
        // The cap is the line's `max`, at least 1. With wanted 5 and max 3 the number is 3; with
        // max 0 it is 1.
        const int number = std::min(wanted, std::max(1, line->value("max", 1)));
        (*line)["number"] = number;
        // The totals are recomputed from the new number. A unit price of 12.5 with 3 items gives a
        // total of 37.5, passed through sampleCents; a non-numeric unit price counts as 0.
        const double unit = (*line)["unit_price"].is_number() ? (*line)["unit_price"].get<double>() : 0;
        (*line)["total_price"] = sampleCents(unit * number);
        (*line)["return_total_score"] = line->value("return_score", 0) * number;
    }
}

}  // namespace

void installSampleCartRoutes(ProtocolRoutes& routes, const Shop& shop, std::function<std::string()> origin) {
    routes.on("cart", "index", [shop, origin](const json& request, const RecordedRequest&) {
        json reply = cartIndexReply(*shop, request);
        pointSampleAddresses(reply, origin());
        return reply;
    });
    routes.on("cart", "addcart", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        // Refusal depends on addToCart reporting failure; adding a line already present is left to
        // addToCart.
        if (!shop->addToCart(cartOwner(*shop, request), sampleText(request, "id")))
            return json{{"status", 0}, {"info", "商品不存在"}};
        return json{{"status", 1}, {"info", "已加入购物车"}};
    });
    routes.on("cart", "addcartbyrelate", [shop](const json& request, const RecordedRequest&) {
        const auto ids = request.find("ids");
        if (ids == request.end() || !ids->is_array() || ids->empty())
            return json{{"status", 0}, {"info", "请选择商品"}};
        std::lock_guard lock(shop->mutex);
        SampleShopAccount& owner = cartOwner(*shop, request);
        // Every id is checked before any is added, so one unknown id refuses the request and
        // leaves the cart unchanged.
        for (const json& id : *ids) {
            // A non-string id such as a number is turned into text by wrapping it in an object, so
            // both forms look up the same goods.
            const std::string dealId = id.is_string() ? id.get<std::string>() : sampleText(json{{"id", id}}, "id");
            if (!shop->goods(dealId)) return json{{"status", 0}, {"info", "商品不存在"}};
        }
        for (const json& id : *ids)
            shop->addToCart(owner, id.is_string() ? id.get<std::string>() : sampleText(json{{"id", id}}, "id"));
        return json{{"status", 1}, {"info", "已加入购物车"}};
    });
    routes.on("cart", "del", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        // erase on a JSON object returns how many keys were removed, 0 or 1.
        const bool gone = cartOwner(*shop, request).cart.erase(sampleText(request, "id")) > 0;
        return gone ? json{{"status", 1}, {"info", "删除成功"}} : json{{"status", 0}, {"info", "购物车中没有该商品"}};
    });
    routes.on("cart", "check_cart", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        // owner is the cart being settled; account becomes the member it is settled as, which
        // differs from owner only for a guest who gave a valid code.
        SampleShopAccount& owner = account ? *account : shop->guests();
        if (!account) account = guestByCode(*shop, request);
        if (!account) return cartFile(shop->dataDir, "cart_check_cart_refused.json");
        // Quantities are applied before any lines move, so they apply to the guests' line ids.
        takeQuantities(owner, request);
        if (&owner != account) {
            // A guest who settles with a member's code settles the guests' cart as that member.
            for (const auto& [lineId, line] : owner.cart.items()) account->cart[lineId] = line;
            owner.cart = json::object();
        }
        json user = json::object();
        // Only these record keys are sent, and only those the record has.
        for (const char* key : {"id", "user_name", "email", "user_pwd", "mobile", "user_avatar", "is_tmp"})
            if (account->record.contains(key)) user[key] = account->record[key];
        return json{{"status", 1}, {"info", ""}, {"user_data", user}};
    });
}

}  // namespace norvi

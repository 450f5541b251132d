/*
 * Answers the affiliate centre's requests from the shop's in-memory state, laid over JSON reply
 * files from the shop's data directory. Reads go through memberRead, which fills the file's reply
 * only for a signed-in member, and actions go through memberAction, which refuses guests. Both do
 * their work while holding shop.mutex, as do the upload and the wrapped goods detail. A member's
 * goods live in account.fxGoods as rows of id, sale state and sales; the row builders join each
 * row with shop.affiliateGoods for names, pictures and prices. putPage cuts each list reply into
 * pages, and installSampleAffiliateRoutes binds each handler to its ctl/act pair and rewrites
 * addresses to origin().
 */
#include "SampleAffiliate.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleAccounts.h"
#include "SampleData.h"
#include "SamplePictures.h"
#include "SampleShop.h"
#include "SampleSocial.h"
#include "SampleWithdrawals.h"

namespace norvi {

namespace {

using json = nlohmann::json;
using Shop = std::shared_ptr<SampleShop>;

// Refusal for a request with no signed-in member; `user_login_status` 0 lets the client tell it
// from a signed-in refusal, which affiliateAnswer marks 1.
json affiliateSignInFirst() { return json{{"status", 0}, {"info", "请先登录"}, {"user_login_status", 0}}; }

json affiliateAnswer(int status, const char* info) {
    return json{{"status", status}, {"info", info}, {"user_login_status", 1}};
}

// A missing or non-object reply file becomes a status-0 reply, so the handlers always get an
// object to fill.
json affiliateFile(const std::string& path) {
    auto reply = readSampleReplyFile(path);
    return reply && reply->is_object() ? *reply : json{{"status", 0}, {"info", "bad fixture"}};
}

// Any `page` that atoll reads as 0 or less becomes 1. For example, "abc" gives 0 and so page 1,
// and "-3" also gives page 1.
long long affiliatePage(const json& request) { return std::max(1LL, std::atoll(sampleText(request, "page").c_str())); }

// The reply file's `page.page_size`, at least 1.
int pageSizeOf(const json& reply, int fallback) {
    const json page = reply.value("page", json::object());
    return std::max(1, page.is_object() ? page.value("page_size", fallback) : fallback);
}

// Puts page `page` of the rows under `key`, with its `page` object (the file's page size kept in it).
void putPage(json& reply, const json& rows, long long page, int size, const char* key) {
    // sampleListPage cuts the rows. `page_size` is then forced to the size used, so the client's
    // paging matches the slice even when the file held another value.
    json out = sampleListPage(rows, page, size, key);
    out["page"]["page_size"] = size;
    reply["page"] = std::move(out["page"]);
    reply[key] = std::move(out[key]);
}

// Returns a pointer into fxGoods so the caller can change the row in place. The pointer is valid
// only until fxGoods changes. An empty id never matches, even a row with an empty id.
json* ownRow(SampleShopAccount& account, const std::string& dealId) {
    for (json& row : account.fxGoods)
        if (!dealId.empty() && sampleText(row, "id") == dealId) return &row;
    return nullptr;
}

bool sells(const SampleShopAccount& account, const std::string& dealId) {
    return std::any_of(account.fxGoods.begin(), account.fxGoods.end(),
                       [&](const json& row) { return sampleText(row, "id") == dealId; });
}

// Only keys present in `from` are copied, so missing fields stay absent rather than null. Keys
// already in `into` are overwritten.
json copied(const json& from, std::initializer_list<const char*> keys, json into = json::object()) {
    for (const char* key : keys)
        if (from.contains(key)) into[key] = from[key];
    return into;
}

// A row of the member's goods ("my_fx"): the goods as the catalogue sells them, the member's state and sales.
json myRow(const SampleShop& shop, const json& own) {
    // Goods no longer in the catalogue leave only the member's own fields. The own fields are
    // copied last, so `id` and the sales come from the member's row.
    const auto goods = shop.affiliateGoods(sampleText(own, "id"));
    json row = copied(goods.value_or(json::object()), {"name", "sub_name", "icon", "current_price", "fx_salary",
                                                       "fx_salary_type", "fx_salary_money", "end_status"});
    return copied(own, {"id", "ud_is_effect", "ud_type", "sale_count", "sale_total", "sale_balance", "share_url"},
                  std::move(row));
}

json marketRow(const json& goods) {
    return copied(goods, {"id", "name", "sub_name", "icon", "current_price", "fx_salary_money", "end_status"});
}

json shopRow(const json& goods) {
    json row = copied(goods, {"id", "name", "origin_price", "current_price"});
    // The same picture is sent under both sizes the shop page reads.
    row["icon_157"] = goods.value("icon", std::string());
    row["icon_85"] = goods.value("icon", std::string());
    return row;
}

// The member's name and the shop's background in a reply's `user_data`.
void putShopOwner(json& reply, const SampleShopAccount& account) {
    auto user = reply.find("user_data");
    // A reply file without an object `user_data` (such as a guest reply) is left as it is.
    if (user == reply.end() || !user->is_object()) return;
    (*user)["user_name"] = sampleText(account.record, "user_name");
    if (!account.fxMallBg.empty()) (*user)["fx_mall_bg"] = account.fxMallBg;
}

// A read of the member's: the reply file with the sign-in status and the earnings as they stand, then, for a
// signed-in member, `fill(account, reply)` under the shop's lock. A guest gets the file's guest reply.
template <typename Fill>
json memberRead(SampleShop& shop, const json& request, json reply, Fill fill) {
    // The status and earnings are applied to the reply before the lock is taken and before the
    // member is looked up, so a guest's reply gets them too.
    applySampleLoginStatus(shop, request, reply);
    applySampleEarnings(shop, request, reply);
    std::lock_guard lock(shop.mutex);
    if (SampleShopAccount* account = shop.signedIn(request)) fill(*account, reply);
    return reply;
}

// An action of the member's on the goods the request names (`deal_id`), under the shop's lock.
template <typename Act>
json memberAction(SampleShop& shop, const json& request, Act act) {
    std::lock_guard lock(shop.mutex);
    SampleShopAccount* account = shop.signedIn(request);
    if (!account) return affiliateSignInFirst();
    // An absent `deal_id` reads as "", which no goods row or catalogue entry is expected to match,
    // so the action refuses.
    return act(*account, sampleText(request, "deal_id"));
}

json myGoodsReply(SampleShop& shop, const json& request) {
    json reply = affiliateFile(shop.dataDir + "/uc_fx_my_fx.json");
    return memberRead(shop, request, std::move(reply), [&](SampleShopAccount& account, json& out) {
        json rows = json::array();
        for (const json& own : account.fxGoods) rows.push_back(myRow(shop, own));
        // Page size comes from the file's `page.page_size`, or 3 when it is missing. With 7 goods
        // and size 3, page 3 holds only the seventh.
        putPage(out, rows, affiliatePage(request), pageSizeOf(out, 3), "item");
        putShopOwner(out, account);
    });
}

json marketReply(SampleShop& shop, const json& request) {
    json reply = affiliateFile(shop.dataDir + "/uc_fx_deal_fx.json");
    return memberRead(shop, request, std::move(reply), [&](SampleShopAccount& account, json& out) {
        // An empty key is found at position 0 of every name, so no search text keeps every entry.
        const std::string key = sampleText(request, "fx_seach_key");
        json rows = json::array();
        for (const json& entry : shop.fxCatalogue) {
            const std::string id = sampleText(entry, "id");
            const auto goods = shop.affiliateGoods(id);
            // Catalogue entries without affiliate goods, and goods the member already sells, are
            // left out, so a goods row appears either here or in "my_fx", never both.
            if (!goods || sells(account, id)) continue;
            if (goods->value("name", std::string()).find(key) == std::string::npos) continue;
            rows.push_back(marketRow(*goods));
        }
        putPage(out, rows, affiliatePage(request), pageSizeOf(out, 3), "item");
    });
}

json shopPageReply(SampleShop& shop, const json& request) {
    json reply = affiliateFile(shop.dataDir + "/fx/mall.json");
    // Only "1" selects mall goods; any other value, or none, selects type 0.
    const int type = sampleText(request, "type") == "1" ? 1 : 0;
    return memberRead(shop, request, std::move(reply), [&](SampleShopAccount& account, json& out) {
        json rows = json::array();
        for (const json& own : account.fxGoods) {
            // Goods taken off sale stay among the member's goods but are not shown on the shop
            // page.
            if (own.value("ud_is_effect", 0) != 1) continue;
            const auto goods = shop.affiliateGoods(sampleText(own, "id"));
            if (goods && goods->value("mall_type", 0) == type) rows.push_back(shopRow(*goods));
        }
        putPage(out, rows, affiliatePage(request), pageSizeOf(out, 10), "deal_list");
        putShopOwner(out, account);
    });
}

json onSaleReply(SampleShop& shop, const json& request) {
    return memberAction(shop, request, [](SampleShopAccount& account, const std::string& id) {
        json* row = ownRow(account, id);
        if (!row) return affiliateAnswer(0, "该商品不在您的分销中");
        // Rows with `ud_type` 1 are refused before any change, so system-assigned goods stay on
        // sale.
        if (row->value("ud_type", 0) == 1) return affiliateAnswer(0, "系统分配的商品不能下架");
        // The state flips. A row with `ud_is_effect` 1 becomes 0 (off sale), and any other value
        // becomes 1.
        const bool onSale = row->value("ud_is_effect", 0) == 1;
        (*row)["ud_is_effect"] = onSale ? 0 : 1;
        return affiliateAnswer(1, onSale ? "已下架" : "已重新上架");
    });
}

json removeGoodsReply(SampleShop& shop, const json& request) {
    return memberAction(shop, request, [](SampleShopAccount& account, const std::string& id) {
        json& rows = account.fxGoods;
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const json& r) { return sampleText(r, "id") == id; });
        // The empty-id check matters here because find_if, unlike ownRow, would match a row whose
        // id is also empty.
        if (id.empty() || row == rows.end()) return affiliateAnswer(0, "该商品不在您的分销中");
        if (row->value("ud_type", 0) == 1) return affiliateAnswer(0, "系统分配的商品不能取消分销");
        // Erasing removes only the first matching row. The goods then show up in the market again,
        // since marketReply skips only goods the member sells.
        rows.erase(row);
        return affiliateAnswer(1, "已取消分销");
    });
}

json addGoodsReply(SampleShop& shop, const json& request) {
    return memberAction(shop, request, [&shop](SampleShopAccount& account, const std::string& id) {
        const auto goods = shop.affiliateGoods(id);
        if (!goods) return affiliateAnswer(0, "该商品不能分销");
        if (sells(account, id)) return affiliateAnswer(0, "该商品已在您的分销中");
        // The id is taken from the catalogue goods rather than from the request text. Sales start
        // at zero, and `ud_type` 0 marks the goods as the member's own choice, so they can later
        // be removed.
        json row{{"id", (*goods)["id"]}, {"ud_is_effect", 1}, {"ud_type", 0},
                 {"sale_count", 0},      {"sale_total", 0},   {"sale_balance", 0}};
        // The stored row holds kSamplePlaceholderOrigin, not origin(); replies reach the client
        // through pointSampleAddresses. The link carries the member's id as `r`.
        row["share_url"] =
            std::string(kSamplePlaceholderOrigin) + "wap/index.php?ctl=deal&id=" + id + "&r=" + account.id();
        // Inserted at the front, so the newest goods lead page 1 of "my_fx".
        account.fxGoods.insert(account.fxGoods.begin(), std::move(row));
        return affiliateAnswer(1, "已加入我的分销");
    });
}

json backgroundReply(ProtocolRoutes& routes, SampleShop& shop, const json& request, const RecordedRequest& sent) {
    std::lock_guard lock(shop.mutex);
    SampleShopAccount* account = shop.signedIn(request);
    if (!account) return affiliateSignInFirst();
    const auto part = std::find_if(sent.files.begin(), sent.files.end(),
                                   [](const RecordedFilePart& file) { return file.name == "file"; });
    // The upload must have a non-empty multipart part named exactly "file".
    if (part == sent.files.end() || part->content.empty()) return affiliateAnswer(0, "请选择图片");
    // samplePictureKind decides from the bytes themselves; an empty result refuses the upload and
    // leaves the current background unchanged.
    const auto kind = samplePictureKind(part->content);
    if (!kind) return affiliateAnswer(0, "图片格式不正确");
    // A new address each time, so no picture cache shows the one before.
    if (!account->fxMallBg.empty()) forgetSamplePicture(routes, account->fxMallBg);
    // The name combines the member id with shop.nextUploadId, which grows under the lock. Two
    // uploads therefore never share a name. For example, member 12 gets "12-4" and then "12-5".
    account->fxMallBg = keepSamplePicture(routes, "fx_bg", account->id() + "-" + std::to_string(shop.nextUploadId++),
                                          *kind, part->content);
    return affiliateAnswer(1, "上传成功");
}

// The referral rows of the member with this id ("fx/referrals.json").
json referralsOf(const json& all, const std::string& id) {
    // The referral file maps a member id to an array of rows. A non-object file, a missing id or a
    // non-array value all give an empty list.
    const json rows = all.is_object() ? all.value(id, json::array()) : json::array();
    return rows.is_array() ? rows : json::array();
}

// Whether `id` is one of the member's referrals, at any depth.
bool referredBy(const json& all, const std::string& member, const std::string& id) {
    // Depth-first walk over the referral file. `seen` starts with the member, so cycles end and a
    // path back to the member is not followed. For example, if A referred B and B referred C,
    // asking for A and C pops A, pushes B, pops B and finds C.
    std::set<std::string> seen{member};
    std::vector<std::string> open{member};
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        for (const json& row : referralsOf(all, next)) {
            const std::string referred = sampleText(row, "id");
            // Rows with no id or id "0" are skipped, as are ids already visited.
            if (referred.empty() || referred == "0" || !seen.insert(referred).second) continue;
            if (referred == id) return true;
            open.push_back(referred);
        }
    }
    return false;
}

json referralsReply(SampleShop& shop, const json& request) {
    json reply = affiliateFile(shop.dataDir + "/uc_fxinvite_index.json");
    // The referral file is read on each request, outside the lock; a missing file gives an empty
    // object, so nobody has referrals.
    const json all = readSampleReplyFile(shop.dataDir + "/fx/referrals.json").value_or(json::object());
    return memberRead(shop, request, std::move(reply), [&](SampleShopAccount& account, json& out) {
        const std::string member = account.id();
        std::string whose = sampleText(request, "user_id");
        if (whose.empty()) whose = member;
        // A member named in `user_id` who is not a referral gets an empty list, paged like any
        // other, not a refusal.
        const bool mayRead = whose == member || referredBy(all, member, whose);
        // Referral pages are always 20 rows, whatever the reply file says.
        putPage(out, mayRead ? referralsOf(all, whose) : json::array(), affiliatePage(request), 20, "list");
    });
}

}  // namespace

void installSampleAffiliateRoutes(ProtocolRoutes& routes, const Shop& shop, std::function<std::string()> origin) {
    // Used only while installing, so capturing by reference is enough. The handler it registers
    // copies the shared_ptr and origin, which keeps the shop alive as long as the route exists.
    auto on = [&routes, &shop, &origin](const char* ctl, const char* act, json (*reply)(SampleShop&, const json&)) {
        routes.on(ctl, act, [shop, origin, reply](const json& request, const RecordedRequest&) {
            json out = reply(*shop, request);
            pointSampleAddresses(out, origin());
            return out;
        });
    };
    on("uc_fx", "my_fx", myGoodsReply);
    on("uc_fx", "deal_fx", marketReply);
    on("uc_fx", "mall", shopPageReply);
    on("uc_fx", "do_is_effect", onSaleReply);
    on("uc_fx", "del_user_deal", removeGoodsReply);
    on("uc_fx", "add_user_fx_deal", addGoodsReply);
    on("uc_fxinvite", "index", referralsReply);
    // Captures routes by reference, since backgroundReply stores and drops pictures through it;
    // the routes object must outlive this handler.
    routes.on("uc_fx", "upload_bg", [&routes, shop](const json& request, const RecordedRequest& sent) {
        return backgroundReply(routes, *shop, request, sent);
    });
    // The detail handler already installed is taken before it is replaced, which is why this must
    // run after the goods detail's route. With none installed, the detail is answered as an
    // unknown request.
    auto detail = routes.handler("deal", "");
    routes.on("deal", "", [shop, detail](const json& request, const RecordedRequest& sent) {
        json reply = detail ? detail(request, sent) : json{{"status", 0}, {"info", "unknown request"}};
        const std::string id = sampleText(reply, "id");
        // Non-object replies and goods outside the affiliate catalogue pass through unchanged, and
        // so does a guest's reply.
        if (!reply.is_object() || !shop->affiliateGoods(id)) return reply;
        std::lock_guard lock(shop->mutex);
        if (const SampleShopAccount* account = shop->signedIn(request)) {
            reply["is_my_fx"] = sells(*account, id) ? 1 : 0;
            reply["is_fx"] = 2;
        }
        return reply;
    });
}

}  // namespace norvi

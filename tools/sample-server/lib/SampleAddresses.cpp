/*
 * Installs the "uc_address" routes that list, add, change, delete and pick the default delivery
 * address of the signed-in account. Each handler takes the shop's lock, finds the account with
 * signedIn() and edits its `addresses` array in place; addressReply stamps every reply with its
 * ctl and act. Addresses are found by their "id" text through addressOf, and saveAddress fills
 * region names from the region table read from the data folder on each save.
 */
#include "SampleAddresses.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

namespace {

using json = nlohmann::json;

// Adds "ctl" and "act" to the given fields so each reply names the route it answers.
json addressReply(const char* act, json fields) {
    fields["ctl"] = "uc_address";
    fields["act"] = act;
    return fields;
}

// The name of a region of the region table, "" when it has none.
std::string regionName(const std::string& dataDir, const std::string& id) {
    // The table is read on every call; a missing or malformed file gives an empty list and so an
    // empty name.
    const json table = readSampleReplyFile(dataDir + "/delivery_region_index.json").value_or(json::object());
    const json regions = table.is_object() ? table.value("region_list", json::array()) : json::array();
    // An empty id or "0" means no region chosen and yields "" without searching.
    if (!regions.is_array() || id.empty() || id == "0") return {};
    for (const json& region : regions)
        if (sampleText(region, "id") == id) return region.value("name", std::string());
    return {};
}

json::iterator addressOf(SampleShopAccount& account, const std::string& id) {
    for (auto it = account.addresses.begin(); it != account.addresses.end(); ++it)
        if (!id.empty() && sampleText(*it, "id") == id) return it;
    return account.addresses.end();
}

json saveAddress(SampleShop& shop, SampleShopAccount& account, const json& request) {
    const std::string id = sampleText(request, "id");
    json address = json::object();
    // With an id the existing address is copied first, so its "id", "user_id" and "is_default"
    // survive the change.
    if (!id.empty()) {
        auto found = addressOf(account, id);
        if (found == account.addresses.end())
            return addressReply("save", {{"user_login_status", 1}, {"add_status", 0}, {"infos", "地址不存在"}});
        address = *found;
    } else {
        // New ids come from the shop-wide counter, so they are unique across accounts;
        // "is_default" is 1 only for an account's first address.
        address = {{"id", shop.nextAddressId++},
                   {"user_id", std::atoll(account.id().c_str())},
                   {"is_default", account.addresses.empty() ? 1 : 0}};
    }
    for (const char* key : {"consignee", "address", "mobile", "zip"}) address[key] = sampleText(request, key);
    // On this refusal nothing is stored, since `address` is still a local copy.
    if (sampleText(address, "consignee").empty() || sampleText(address, "address").empty())
        return addressReply("save", {{"user_login_status", 1}, {"add_status", 0}, {"infos", "请填写收货人和详细地址"}});
    // Each level is stored as a number with its name, e.g. "region_lv2" "12" gives 12 and the
    // table's name for id "12"; text that is not a number gives 0.
    for (int level = 1; level <= 4; ++level) {
        const std::string key = "region_lv" + std::to_string(level);
        const std::string region = sampleText(request, key.c_str());
        address[key] = std::atoll(region.c_str());
        address[key + "_name"] = regionName(shop.dataDir, region);
    }
    // The second search is safe to dereference because the lock has been held since the first one
    // found the address.
    if (!id.empty())
        *addressOf(account, id) = address;
    else
        account.addresses.push_back(address);
    return addressReply("save", {{"user_login_status", 1}, {"add_status", 1}, {"id", address["id"]}, {"infos", ""}});
}

}  // namespace

void installSampleAddressRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop) {
    routes.on("uc_address", "index", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        const SampleShopAccount* account = shop->signedIn(request);
        // A guest still gets status 1, with `user_login_status` 0 and an empty list.
        return addressReply("index", {{"status", 1},
                                      {"info", ""},
                                      {"user_login_status", account ? 1 : 0},
                                      {"consignee_list", account ? account->addresses : json::array()}});
    });
    routes.on("uc_address", "save", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account) return addressReply("save", {{"user_login_status", 0}, {"add_status", 0}, {"infos", "请先登录"}});
        return saveAddress(*shop, *account, request);
    });
    routes.on("uc_address", "del", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account)
            return addressReply("del", {{"user_login_status", 0}, {"del_status", 0}, {"login_info", "请先登录"}});
        auto found = addressOf(*account, sampleText(request, "id"));
        if (found == account->addresses.end())
            return addressReply("del", {{"user_login_status", 1}, {"del_status", 0}, {"login_info", "地址不存在"}});
        // Example: with [A (default), B], deleting A makes B the default; deleting B leaves A as
        // it was.
        const bool wasDefault = found->value("is_default", 0) == 1;
        account->addresses.erase(found);
        if (wasDefault && !account->addresses.empty()) account->addresses[0]["is_default"] = 1;
        return addressReply("del", {{"user_login_status", 1}, {"del_status", 1}, {"login_info", ""}});
    });
    routes.on("uc_address", "set_default", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account)
            return addressReply("set_default",
                                {{"user_login_status", 0}, {"set_status", 0}, {"login_info", "请先登录"}});
        const std::string id = sampleText(request, "id");
        if (addressOf(*account, id) == account->addresses.end())
            return addressReply("set_default",
                                {{"user_login_status", 1}, {"set_status", 0}, {"login_info", "地址不存在"}});
        // Exactly one address ends up as default, the named one; all others are set to 0.
        for (json& address : account->addresses) address["is_default"] = sampleText(address, "id") == id ? 1 : 0;
        return addressReply("set_default", {{"user_login_status", 1}, {"set_status", 1}, {"login_info", ""}});
    });
}

}  // namespace norvi

#include "SampleAffiliate.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleAccounts.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

namespace {

using json = nlohmann::json;

std::string affiliateTextOf(const json& dict, const char* key) {
    const auto it = dict.find(key);
    if (it == dict.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

json mallReply(const std::string& dataDir, const json& request) {
    // Only the two known types name a file, so no request text reaches a path.
    const std::string type = affiliateTextOf(request, "type") == "1" ? "1" : "0";
    const long long page = std::atoll(affiliateTextOf(request, "page").c_str());
    const std::string stem = dataDir + "/fx/mall_" + type;
    std::optional<json> reply;
    if (page > 1) reply = readSampleReplyFile(stem + ".page" + std::to_string(page) + ".json");
    if (!reply) reply = readSampleReplyFile(stem + ".json");
    return reply && reply->is_object() ? *reply : json{{"status", 0}, {"info", "bad fixture"}};
}

// The market ("uc_fx" "deal_fx"): the data folder's goods whose name holds the search text (`fx_seach_key`;
// none or "" keeps them all).
json marketReply(const std::string& dataDir, const json& request) {
    auto reply = readSampleReplyFile(dataDir + "/uc_fx_deal_fx.json");
    if (!reply || !reply->is_object()) return json{{"status", 0}, {"info", "bad fixture"}};
    const std::string key = affiliateTextOf(request, "fx_seach_key");
    auto items = reply->find("item");
    if (key.empty() || items == reply->end() || !items->is_array()) return *reply;
    json kept = json::array();
    for (const json& item : *items)
        if (item.is_object() && item.value("name", std::string()).find(key) != std::string::npos) kept.push_back(item);
    *items = std::move(kept);
    return *reply;
}

}  // namespace

void installSampleAffiliateRoutes(ProtocolRoutes& routes, const std::string& dataDir,
                                  const std::shared_ptr<SampleShop>& shop, std::function<std::string()> origin) {
    routes.on("uc_fx", "mall", [dataDir, shop, origin](const json& request, const RecordedRequest&) {
        json reply = mallReply(dataDir, request);
        applySampleLoginStatus(*shop, request, reply);
        pointSampleAddresses(reply, origin());
        return reply;
    });
    routes.on("uc_fx", "deal_fx", [dataDir, shop, origin](const json& request, const RecordedRequest&) {
        json reply = marketReply(dataDir, request);
        applySampleLoginStatus(*shop, request, reply);
        pointSampleAddresses(reply, origin());
        return reply;
    });
}

}  // namespace norvi

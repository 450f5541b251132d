#include "SampleCart.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleAccounts.h"
#include "SampleData.h"

namespace norvi {

namespace {

using json = nlohmann::json;

// The lines deleted while the server runs. Requests come on the server's threads.
struct DeletedCartLines {
    std::mutex mutex;
    std::set<std::string> ids;
};

std::string cartTextOf(const json& dict, const char* key) {
    const auto it = dict.find(key);
    if (it == dict.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

json cartFile(const std::string& dataDir, const std::string& name) {
    auto reply = readSampleReplyFile(dataDir + "/" + name);
    return reply && reply->is_object() ? *reply : json{{"status", 0}, {"info", "bad fixture"}};
}

// A guest may settle with the mobile and SMS code of a sample member.
bool guestCodeMatches(const std::string& dataDir, const json& request) {
    const std::string mobile = cartTextOf(request, "mobile");
    const std::string code = cartTextOf(request, "sms_verify");
    if (mobile.empty() || code.empty()) return false;
    const auto accounts = readSampleReplyFile(dataDir + "/user/accounts.json");
    if (!accounts || !accounts->is_object()) return false;
    const auto members = accounts->find("members");
    if (members == accounts->end() || !members->is_array()) return false;
    for (const auto& member : *members)
        if (member.is_object() && cartTextOf(member, "mobile") == mobile && cartTextOf(member, "sms_code") == code)
            return true;
    return false;
}

json cartIndexReply(const std::string& dataDir, DeletedCartLines& deleted, const json& request) {
    const std::int32_t status = sampleLoginStatus(dataDir, request);
    json reply = cartFile(dataDir, status == 1 ? "cart_index.json" : "cart_index_guest.json");
    reply["user_login_status"] = status;
    if (auto lines = reply.find("cart_list"); lines != reply.end() && lines->is_object()) {
        std::lock_guard<std::mutex> lock(deleted.mutex);
        for (const auto& id : deleted.ids) lines->erase(id);
    }
    return reply;
}

}  // namespace

void installSampleCartRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin) {
    auto deleted = std::make_shared<DeletedCartLines>();
    routes.on("cart", "index", [dataDir, origin, deleted](const json& request, const RecordedRequest&) {
        json reply = cartIndexReply(dataDir, *deleted, request);
        pointSampleAddresses(reply, origin());
        return reply;
    });
    routes.on("cart", "del", [dataDir, deleted](const json& request, const RecordedRequest&) {
        const std::string id = cartTextOf(request, "id");
        if (!id.empty()) {
            std::lock_guard<std::mutex> lock(deleted->mutex);
            deleted->ids.insert(id);
        }
        return cartFile(dataDir, "cart_del.json");
    });
    routes.on("cart", "check_cart", [dataDir](const json& request, const RecordedRequest&) {
        const bool settles = sampleLoginStatus(dataDir, request) == 1 || guestCodeMatches(dataDir, request);
        return cartFile(dataDir, settles ? "cart_check_cart.json" : "cart_check_cart_refused.json");
    });
}

}  // namespace norvi

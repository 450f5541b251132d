/*
 * Answers the store detail act from JSON files in the data folder's "store" directory. The
 * request's data_id is first checked to be a plain decimal number. A file named after that id is
 * returned as it stands; otherwise "store/default.json" is returned with its store_info id set to
 * the asked number. The reply's addresses are then pointed at origin().
 */
#include "SampleStores.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"

namespace norvi {

namespace {

using json = nlohmann::json;

// The store id a request names ("data_id" as text or number), when it is a plain decimal number.
std::optional<std::string> requestedStoreId(const json& request) {
    const auto it = request.find("data_id");
    if (it == request.end()) return std::nullopt;
    std::string id;
    if (it->is_number_integer()) {
        id = std::to_string(it->get<long long>());
    } else if (it->is_string()) {
        id = it->get<std::string>();
    }
    // At most ten digits and no sign, so the std::stoll on the id later cannot throw; a negative
    // integer such as -5 turns into "-5" and is rejected, and a float leaves id empty.
    if (id.empty() || id.size() > 10) return std::nullopt;
    for (unsigned char c : id)
        if (!std::isdigit(c)) return std::nullopt;
    return id;
}

std::optional<json> readStoreFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    json reply = json::parse(text.str(), nullptr, false);
    // A file that exists but is not a JSON object still yields a reply, "bad fixture", so
    // storeReply returns it instead of falling back to the default file.
    if (reply.is_discarded() || !reply.is_object()) return json{{"status", 0}, {"info", "bad fixture"}};
    return reply;
}

json storeReply(const std::string& dataDir, const json& request) {
    const auto id = requestedStoreId(request);
    if (!id) return json{{"status", 0}, {"info", "门店不存在"}};
    if (auto reply = readStoreFile(dataDir + "/store/" + *id + ".json")) return *reply;
    auto reply = readStoreFile(dataDir + "/store/default.json");
    if (!reply) return json{{"status", 0}, {"info", "门店不存在"}};
    if (reply->contains("store_info") && (*reply)["store_info"].is_object())
        (*reply)["store_info"]["id"] = std::stoll(*id);
    return *reply;
}

}  // namespace

void installStoreRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin) {
    routes.on("store", "index", [dataDir, origin = std::move(origin)](const json& request, const RecordedRequest&) {
        json reply = storeReply(dataDir, request);
        pointSampleAddressesAt(reply, origin());
        return reply;
    });
}

}  // namespace norvi

/*
 * Serves the sample events' detail and sign-up, keeping sign-up answers in memory that both routes
 * share. A successful sign-up stores the request's answers under the event id. Each later detail
 * request copies those answers out under the lock and writes them into that event's fields. An
 * event exists only when its numbered file parses to an object holding "event_info", so both
 * routes refuse the same ids.
 */
#include "SampleEvents.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"

namespace norvi {

namespace {

using json = nlohmann::json;

// The event a request names under the key, as a positive number ("41" or 41); 0 for anything else, so only
// plain numbers ever name a file.
long long namedEvent(const json& request, const char* key) {
    const auto it = request.find(key);
    if (it == request.end()) return 0;
    // Negative numbers become 0, which no event file matches.
    if (it->is_number_integer()) return std::max(0LL, it->get<long long>());
    if (!it->is_string()) return 0;
    const std::string& text = it->get_ref<const std::string&>();
    // At most nine digits, so stoll stays in range; "007" gives 7, while signs, spaces or empty
    // text give 0.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoll(text);
}

// The answers of the sign-ups made while the server runs, by event. Requests come on the server's threads.
struct SignUps {
    // Guards answers; each route holds it only while copying into or out of the map.
    std::mutex mutex;
    // The result object last sent for each event id; a new sign-up for the same event replaces the
    // old one.
    std::map<long long, json> answers;
};

std::optional<json> eventFile(const std::string& dataDir, long long id) {
    if (id <= 0) return std::nullopt;
    auto reply = readSampleReplyFile(dataDir + "/event_index/" + std::to_string(id) + ".json");
    if (!reply || !reply->is_object() || !reply->contains("event_info")) return std::nullopt;
    return reply;
}

// The event's detail with the user's sign-up, when there is one, put into it.
json eventDetail(const std::string& dataDir, SignUps& signUps, const json& request) {
    const long long id = namedEvent(request, "data_id");
    auto reply = eventFile(dataDir, id);
    if (!reply) return json{{"status", 0}, {"info", "活动不存在"}};
    // Filled by a copy taken under the lock, so the merge below runs without holding it.
    json answers;
    {
        std::lock_guard<std::mutex> lock(signUps.mutex);
        const auto it = signUps.answers.find(id);
        if (it != signUps.answers.end()) answers = it->second;
    }
    json& info = (*reply)["event_info"];
    if (answers.is_object() && info.is_object()) {
        // Any stored answers, even an empty object, mark the event as submitted and not yet
        // verified.
        info["submitted_data"] = {{"is_verify", 0}};
        if (info.contains("event_fields") && info["event_fields"].is_array()) {
            for (json& field : info["event_fields"]) {
                if (!field.is_object() || !field.contains("id")) continue;
                // A numeric field id is turned into its text, e.g. 3 into "3", to match the object
                // keys of the stored answers.
                const std::string key = field["id"].is_string() ? field["id"].get<std::string>() : field["id"].dump();
                if (answers.contains(key) && answers[key].is_string()) field["result"] = answers[key];
            }
        }
    }
    return *reply;
}

json eventSignUp(const std::string& dataDir, SignUps& signUps, const json& request) {
    const long long id = namedEvent(request, "event_id");
    if (!eventFile(dataDir, id)) return json{{"user_login_status", 1}, {"status", 0}, {"info", "活动不存在"}};
    auto reply = readSampleReplyFile(dataDir + "/event_do_submit.json");
    if (!reply || !reply->is_object()) return json{{"status", 0}, {"info", "bad fixture"}};
    // Answers are kept only when the fixture reports success, so a failing fixture leaves the
    // detail as it was.
    if (reply->value("status", 0) == 1) {
        const auto result = request.find("result");
        std::lock_guard<std::mutex> lock(signUps.mutex);
        // A missing or non-object result is kept as an empty object, which still marks the event
        // as signed up.
        signUps.answers[id] = result != request.end() && result->is_object() ? *result : json::object();
    }
    return *reply;
}

}  // namespace

void installSampleEventRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin) {
    // Captured by both handlers, so sign-ups made through one are seen by the other.
    auto signUps = std::make_shared<SignUps>();
    routes.on("event", "index", [dataDir, origin, signUps](const json& request, const RecordedRequest&) {
        json reply = eventDetail(dataDir, *signUps, request);
        pointSampleAddresses(reply, origin());
        reply["ctl"] = "event";
        reply["act"] = "index";
        return reply;
    });
    routes.on("event", "do_submit", [dataDir, signUps](const json& request, const RecordedRequest&) {
        json reply = eventSignUp(dataDir, *signUps, request);
        reply["ctl"] = "event";
        reply["act"] = "do_submit";
        return reply;
    });
}

}  // namespace norvi

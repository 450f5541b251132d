#include "SampleData.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ProtocolServer.h"

namespace norvi {

void installSampleRoutes(ProtocolServer& server, const std::string& dataDir) {
    server.on("index", "*", [dataDir](const nlohmann::json&, const RecordedRequest&) {
        std::ifstream in(dataDir + "/index.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json reply = nlohmann::json::parse(text.str(), nullptr, false);
        if (reply.is_discarded() || !reply.is_object()) return nlohmann::json{{"status", 0}, {"info", "bad fixture"}};
        const long long now = static_cast<long long>(std::time(nullptr));
        reply["now_time"] = now;
        reply["begin_time"] = now + 86400;
        return reply;
    });
}

}  // namespace norvi

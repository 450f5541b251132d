#include "SampleData.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ProtocolServer.h"

namespace norvi {

namespace {

// The sample data names its pictures and pages under a placeholder host; they are served by this server's
// static route, so every such address is pointed at the server itself.
constexpr const char* kPlaceholderOrigin = "http://sample.invalid/";

void pointAtServer(nlohmann::json& value, const std::string& origin) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const std::string prefix = kPlaceholderOrigin;
        if (text.compare(0, prefix.size(), prefix) != 0) return;
        std::string path = text.substr(prefix.size());
        // Pictures live in the static pages' folder.
        if (path.compare(0, 9, "pictures/") == 0) path = "html/" + path;
        value = origin + path;
    } else if (value.is_structured()) {
        for (auto& element : value) pointAtServer(element, origin);
    }
}

}  // namespace

void installSampleRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin) {
    routes.setDataDir(dataDir);
    routes.on("index", "*", [dataDir, origin](const nlohmann::json&, const RecordedRequest&) {
        std::ifstream in(dataDir + "/index.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json reply = nlohmann::json::parse(text.str(), nullptr, false);
        if (reply.is_discarded() || !reply.is_object()) return nlohmann::json{{"status", 0}, {"info", "bad fixture"}};
        const long long now = static_cast<long long>(std::time(nullptr));
        reply["now_time"] = now;
        reply["begin_time"] = now + 86400;
        pointAtServer(reply, origin());
        return reply;
    });
}

void installSampleRoutes(ProtocolServer& server, const std::string& dataDir) {
    installSampleRoutes(server.routes(), dataDir,
                        [&server] { return "http://127.0.0.1:" + std::to_string(server.port()) + "/"; });
}

}  // namespace norvi

/*
 * Reads back a recorded request: dict() re-parses the decoded text on every call, answering an
 * empty object when it never decoded or is not an object.
 */
#include "RecordedRequest.h"

#include <nlohmann/json.hpp>

namespace norvi {

nlohmann::json RecordedRequest::dict() const {
    if (!decoded) return nlohmann::json::object();
    nlohmann::json parsed = nlohmann::json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return nlohmann::json::object();
    return parsed;
}

std::optional<std::string> RecordedRequest::field(const std::string& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return std::nullopt;
}

}  // namespace norvi

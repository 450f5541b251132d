/*
 * Builds the request dictionary from the arguments and the declared ctl and act.
 */
#include "core/ServerCall.h"

#include <string>

#include <nlohmann/json.hpp>

namespace norvi {

nlohmann::json ServerCall::request(const nlohmann::json& args) const {
    nlohmann::json dict = args.is_object() ? args : nlohmann::json::object();
    // An empty ctl or act leaves any argument of that name as it was sent.
    if (!ctl.empty()) dict["ctl"] = std::string(ctl);
    if (!act.empty()) dict["act"] = std::string(act);
    return dict;
}

nlohmann::json ServerCall::request() const { return request(nlohmann::json::object()); }

}  // namespace norvi

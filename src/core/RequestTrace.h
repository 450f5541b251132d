#pragma once

#include <chrono>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// With NORVI_TRACE=1 in the environment, each server request and its reply are written to standard error:
//   norvi: → ctl/act
//   norvi: ← ctl/act: HTTP 200, 1234 bytes, 12 ms
// Only the request's ctl and act are named: the request itself carries the user's password.
class RequestTrace {
public:
    // Notes the request (the dictionary as sent) and starts its clock; nothing when tracing is off.
    explicit RequestTrace(const nlohmann::json& dict);
    // The reply: HTTP status (0 for none) and body size, or the failure's text.
    void answered(long status, std::size_t bytes) const;
    void failed(const std::string& why) const;

    static bool enabled();

private:
    std::string label_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace norvi

/*
 * Writes request traces to standard error only when NORVI_TRACE is exactly "1". The constructor
 * starts a steady clock and prints a ctl/act label, and answered or failed print that same label
 * with the milliseconds elapsed since.
 */
#include "core/RequestTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

namespace {

// Uses the steady clock, so changes to wall-clock time do not skew the figure; the result is
// truncated to whole milliseconds.
long long millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool RequestTrace::enabled() {
    // The environment is read once, on the first call; a later change to NORVI_TRACE, or a value
    // such as "true", leaves tracing as first found.
    static const bool on = [] {
        const char* value = std::getenv("NORVI_TRACE");
        return value && std::strcmp(value, "1") == 0;
    }();
    return on;
}

// start_ is set even when tracing is off, but label_ then stays empty.
RequestTrace::RequestTrace(const nlohmann::json& dict) : start_(std::chrono::steady_clock::now()) {
    if (!enabled()) return;
    const std::string ctl = dict.is_object() ? toString(dict, "ctl") : std::string();
    const std::string act = dict.is_object() ? toString(dict, "act") : std::string();
    // An empty ctl or act prints as "-": ctl "cart" with no act gives "cart/-".
    label_ = (ctl.empty() ? "-" : ctl) + "/" + (act.empty() ? "-" : act);
    std::fprintf(stderr, "norvi: → %s\n", label_.c_str());
}

void RequestTrace::answered(long status, std::size_t bytes) const {
    if (!enabled()) return;
    std::fprintf(stderr, "norvi: ← %s: HTTP %ld, %zu bytes, %lld ms\n", label_.c_str(), status, bytes,
                 millisecondsSince(start_));
}

void RequestTrace::failed(const std::string& why) const {
    if (!enabled()) return;
    std::fprintf(stderr, "norvi: ← %s: failed (%s), %lld ms\n", label_.c_str(), why.c_str(), millisecondsSince(start_));
}

}  // namespace norvi

#pragma once

#include <functional>
#include <string_view>

namespace norvi {

// The console log: the few lines the client writes, to standard error.
void log(std::string_view line);

// Tests capture the lines instead (the sink is restored by passing nullptr).
void setLogSinkForTesting(std::function<void(std::string_view)> sink);

}  // namespace norvi

#pragma once

#include <chrono>
#include <functional>

#include "platform/foundation/RunLoop.h"

namespace norvi {

// Pumps the main loop until cond holds or timeoutSeconds of real time have passed; answers cond().
// With the manual clock only posted work runs; timers wait for advanceBy().
inline bool runUntil(const std::function<bool()>& cond, double timeoutSeconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= deadline) return cond();
        RunLoop::main().runOnce(0.05);
    }
    return true;
}

}  // namespace norvi

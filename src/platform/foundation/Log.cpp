/*
 * Sends each line to the test sink when one is set, else to standard error followed by a newline;
 * one mutex covers both the sink and the writing.
 */
#include "platform/foundation/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace norvi {

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}
}  // namespace

void log(std::string_view line) {
    std::lock_guard lock(logMutex());
    if (sink()) {
        sink()(line);
        return;
    }
    // A single fwrite keeps the line and its newline together.
    std::string text(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void setLogSinkForTesting(std::function<void(std::string_view)> s) {
    std::lock_guard lock(logMutex());
    sink() = std::move(s);
}

}  // namespace norvi

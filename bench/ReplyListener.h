#pragma once

#include <nlohmann/json.hpp>

#include "core/HttpDelegate.h"

namespace norvi {

// A delegate that notes that a reply came and whether it parsed.
class ReplyListener : public HttpDelegate {
public:
    void requestDone(const nlohmann::json* reply, const NetworkError*) override {
        done = true;
        ok = reply != nullptr;
    }
    bool done = false;
    bool ok = false;
};

}  // namespace norvi

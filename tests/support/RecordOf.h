#pragma once

#include <nlohmann/json.hpp>

namespace norvi {

// A record filled from a reply dictionary, as a list reply would fill it.
template <typename T>
T record(const nlohmann::json& dict) {
    T r;
    r.setJson(dict);
    return r;
}

}  // namespace norvi

#pragma once

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// Told the reply of a merchant lookup made by scanning a shop's code.
class MyZBarDelegate {
public:
    virtual ~MyZBarDelegate() = default;
    // The whole reply of the lookup.
    virtual void autoOrder(const nlohmann::json& reply) = 0;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A sort option; its code goes back to the server unchanged as `order_type`.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class GoodsSorting {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& code() const { return code_; }
    void setCode(std::string v) { code_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string name_;
    std::string code_;
};

}  // namespace norvi

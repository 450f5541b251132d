#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// An area. No screen reads one yet.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class Quan {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t quan_id() const { return quan_id_; }
    void setQuan_id(std::int32_t v) { quan_id_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t quan_id_ = 0;
    std::string name_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One service tag of a goods (free reservation, refund at any time, ...). type 0 to 9 picks the tag's icon;
// name is its label. Filled by setJson from one reply dictionary; a missing or null entry gives "" or 0.
class GoodsOther {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }
    const std::string& ico() const { return ico_; }
    void setIco(std::string v) { ico_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t type_ = 0;
    std::string ico_;
    std::string name_;
};

}  // namespace norvi

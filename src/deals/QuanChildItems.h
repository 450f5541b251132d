#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A sub-area of a business-area filter entry (its parent's id comes from `pid`).
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class QuanChildItems {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t smallquan_id() const { return smallquan_id_; }
    void setSmallquan_id(std::int32_t v) { smallquan_id_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    std::int32_t city_id() const { return city_id_; }
    void setCity_id(std::int32_t v) { city_id_ = v; }
    std::int32_t sort() const { return sort_; }
    void setSort(std::int32_t v) { sort_ = v; }
    std::int32_t bigquan_id() const { return bigquan_id_; }
    void setBigquan_id(std::int32_t v) { bigquan_id_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t smallquan_id_ = 0;
    std::string name_;
    std::int32_t city_id_ = 0;
    std::int32_t sort_ = 0;
    std::int32_t bigquan_id_ = 0;
};

}  // namespace norvi

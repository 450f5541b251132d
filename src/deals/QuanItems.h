#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "deals/QuanChildItems.h"

namespace norvi {

// A business-area filter entry with its sub-areas, in reply order.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
// The sub-list is read afresh by every fill.
class QuanItems {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t bigquan_id() const { return bigquan_id_; }
    void setBigquan_id(std::int32_t v) { bigquan_id_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    std::int32_t city_id() const { return city_id_; }
    void setCity_id(std::int32_t v) { city_id_ = v; }
    std::int32_t sort() const { return sort_; }
    void setSort(std::int32_t v) { sort_ = v; }
    std::int32_t pid() const { return pid_; }
    void setPid(std::int32_t v) { pid_ = v; }
    const std::vector<QuanChildItems>& quan_sub() const { return quan_sub_; }
    void setQuan_sub(std::vector<QuanChildItems> v) { quan_sub_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t bigquan_id_ = 0;
    std::string name_;
    std::int32_t city_id_ = 0;
    std::int32_t sort_ = 0;
    std::int32_t pid_ = 0;
    std::vector<QuanChildItems> quan_sub_;
};

}  // namespace norvi

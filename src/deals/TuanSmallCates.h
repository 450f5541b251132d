#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A sub-category of a category filter entry (its parent's id comes from `cate_id`).
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class TuanSmallCates {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t bigcates_id() const { return bigcates_id_; }
    void setBigcates_id(std::int32_t v) { bigcates_id_ = v; }
    std::int32_t smallcates_id() const { return smallcates_id_; }
    void setSmallcates_id(std::int32_t v) { smallcates_id_ = v; }
    const std::string& smallcates_name() const { return smallcates_name_; }
    void setSmallcates_name(std::string v) { smallcates_name_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t bigcates_id_ = 0;
    std::int32_t smallcates_id_ = 0;
    std::string smallcates_name_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A one-level filter entry: an event category or a brand.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class ListCate {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t cate_id() const { return cate_id_; }
    void setCate_id(std::int32_t v) { cate_id_ = v; }
    const std::string& cate_name() const { return cate_name_; }
    void setCate_name(std::string v) { cate_name_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t cate_id_ = 0;
    std::string cate_name_;
};

}  // namespace norvi

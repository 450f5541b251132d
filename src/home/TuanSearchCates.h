#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A category of the deal search form. Filled once by setJson from a reply dictionary;
// a missing or null entry gives the empty text or 0.
class TuanSearchCates {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t smallcate_id() const { return smallcate_id_; }
    void setSmallcate_id(std::int32_t v) { smallcate_id_ = v; }
    const std::string& smallcate_name() const { return smallcate_name_; }
    void setSmallcate_name(std::string v) { smallcate_name_ = std::move(v); }
    std::int32_t bigcate_id() const { return bigcate_id_; }
    void setBigcate_id(std::int32_t v) { bigcate_id_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t smallcate_id_ = 0;
    std::string smallcate_name_;
    std::int32_t bigcate_id_ = 0;
};

}  // namespace norvi

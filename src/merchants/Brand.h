#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A brand one can subscribe to (is_checked non-zero: subscribed), with its subscriber count.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class Brand {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t brand_id() const { return brand_id_; }
    void setBrand_id(std::int32_t v) { brand_id_ = v; }
    std::int32_t is_checked() const { return is_checked_; }
    void setIs_checked(std::int32_t v) { is_checked_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& logo() const { return logo_; }
    void setLogo(std::string v) { logo_ = std::move(v); }
    std::int32_t dy_count() const { return dy_count_; }
    void setDy_count(std::int32_t v) { dy_count_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t brand_id_ = 0;
    std::int32_t is_checked_ = 0;
    std::string name_;
    std::string logo_;
    std::int32_t dy_count_ = 0;
};

}  // namespace norvi

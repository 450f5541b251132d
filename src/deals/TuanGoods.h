#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A deal or goods tile. Filled once by setJson from a reply dictionary;
// a missing or null entry gives the empty text or 0.
class TuanGoods {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t goods_id() const { return goods_id_; }
    void setGoods_id(std::int32_t v) { goods_id_ = v; }
    const std::string& icon() const { return icon_; }
    void setIcon(std::string v) { icon_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    float current_price() const { return current_price_; }
    void setCurrent_price(float v) { current_price_ = v; }
    std::int32_t buy_count() const { return buy_count_; }
    void setBuy_count(std::int32_t v) { buy_count_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t goods_id_ = 0;
    std::string icon_;
    std::string name_;
    float current_price_ = 0;
    std::int32_t buy_count_ = 0;
};

}  // namespace norvi

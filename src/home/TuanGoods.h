#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One deal, goods or score-goods tile, as every list and section that shows one reads it.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
// is_lottery comes from no reply key: nothing but its setter changes it.
class TuanGoods {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t goods_id() const { return goods_id_; }
    void setGoods_id(std::int32_t v) { goods_id_ = v; }
    const std::string& deal_id() const { return deal_id_; }
    void setDeal_id(std::string v) { deal_id_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& sub_name() const { return sub_name_; }
    void setSub_name(std::string v) { sub_name_ = std::move(v); }
    float distance() const { return distance_; }
    void setDistance(float v) { distance_ = v; }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }
    const std::string& brief() const { return brief_; }
    void setBrief(std::string v) { brief_ = std::move(v); }
    const std::string& icon() const { return icon_; }
    void setIcon(std::string v) { icon_ = std::move(v); }
    std::int32_t buy_count() const { return buy_count_; }
    void setBuy_count(std::int32_t v) { buy_count_ = v; }
    // Prices are the server's decimal texts (toMoney), shown through MoneyText.
    const std::string& origin_price() const { return origin_price_; }
    void setOrigin_price(std::string v) { origin_price_ = std::move(v); }
    const std::string& current_price() const { return current_price_; }
    void setCurrent_price(std::string v) { current_price_ = std::move(v); }
    std::int32_t auto_order() const { return auto_order_; }
    void setAuto_order(std::int32_t v) { auto_order_ = v; }
    std::int32_t is_today() const { return is_today_; }
    void setIs_today(std::int32_t v) { is_today_ = v; }
    std::int32_t is_hot() const { return is_hot_; }
    void setIs_hot(std::int32_t v) { is_hot_ = v; }
    std::int32_t is_lottery() const { return is_lottery_; }
    void setIs_lottery(std::int32_t v) { is_lottery_ = v; }
    std::int32_t deal_score() const { return deal_score_; }
    void setDeal_score(std::int32_t v) { deal_score_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t goods_id_ = 0;
    std::string deal_id_;
    std::string name_;
    std::string sub_name_;
    float distance_ = 0;
    float xpoint_ = 0;
    float ypoint_ = 0;
    std::string brief_;
    std::string icon_;
    std::int32_t buy_count_ = 0;
    std::string origin_price_;
    std::string current_price_;
    std::int32_t auto_order_ = 0;
    std::int32_t is_today_ = 0;
    std::int32_t is_hot_ = 0;
    std::int32_t is_lottery_ = 0;
    std::int32_t deal_score_ = 0;
};

}  // namespace norvi

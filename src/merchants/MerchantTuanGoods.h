#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A deal of a store in the shape the store replies give it; its id stays text.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class MerchantTuanGoods {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& goods_id() const { return goods_id_; }
    void setGoods_id(std::string v) { goods_id_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& sub_name() const { return sub_name_; }
    void setSub_name(std::string v) { sub_name_ = std::move(v); }
    float origin_price() const { return origin_price_; }
    void setOrigin_price(float v) { origin_price_ = v; }
    float current_price() const { return current_price_; }
    void setCurrent_price(float v) { current_price_ = v; }
    float discount() const { return discount_; }
    void setDiscount(float v) { discount_ = v; }
    float save_price() const { return save_price_; }
    void setSave_price(float v) { save_price_ = v; }
    const std::string& img() const { return img_; }
    void setImg(std::string v) { img_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string goods_id_;
    std::string name_;
    std::string sub_name_;
    float origin_price_ = 0;
    float current_price_ = 0;
    float discount_ = 0;
    float save_price_ = 0;
    std::string img_;
};

}  // namespace norvi

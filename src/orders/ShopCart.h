#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One line of the server's cart: a goods item with its chosen attributes, quantity and prices, as the cart,
// checkout and unpaid-order replies report it. A plain value holder: only the cart line cell changes it
// afterwards (its quantity, in place, so every holder of the shared record sees the change). Prices carry no
// currency sign; screens format them.
class ShopCart {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // Id of the cart line (not of a shop): the key of the cart's quantity map and the id a delete sends.
    std::int32_t shop_id() const { return shop_id_; }
    void setShop_id(std::int32_t v) { shop_id_ = v; }
    std::int32_t return_score() const { return return_score_; }
    void setReturn_score(std::int32_t v) { return_score_ = v; }
    std::int32_t return_total_score() const { return return_total_score_; }
    void setReturn_total_score(std::int32_t v) { return_total_score_ = v; }
    float unit_price() const { return unit_price_; }
    void setUnit_price(float v) { unit_price_ = v; }
    float total_price() const { return total_price_; }
    void setTotal_price(float v) { total_price_ = v; }
    // The prices as the server wrote them (empty when not sent as a number or text): what the rows show.
    const std::string& unitPriceText() const { return unitPriceText_; }
    const std::string& totalPriceText() const { return totalPriceText_; }
    std::int32_t number() const { return number_; }
    void setNumber(std::int32_t v) { number_ = v; }
    std::int32_t deal_id() const { return deal_id_; }
    void setDeal_id(std::int32_t v) { deal_id_ = v; }
    const std::string& attr() const { return attr_; }
    void setAttr(std::string v) { attr_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    // The text every screen shows as the line's title.
    const std::string& sub_name() const { return sub_name_; }
    void setSub_name(std::string v) { sub_name_ = std::move(v); }
    // The largest quantity the line may take (0: it can never be raised).
    std::int32_t max() const { return max_; }
    void setMax(std::int32_t v) { max_ = v; }
    const std::string& icon_url() const { return icon_url_; }
    void setIcon_url(std::string v) { icon_url_ = std::move(v); }

private:
    static constexpr auto fields();

    std::int32_t shop_id_ = 0;
    std::int32_t return_score_ = 0;
    std::int32_t return_total_score_ = 0;
    float unit_price_ = 0;
    std::string unitPriceText_;
    float total_price_ = 0;
    std::string totalPriceText_;
    std::int32_t number_ = 0;
    std::int32_t deal_id_ = 0;
    std::string attr_;
    std::string name_;
    std::string sub_name_;
    std::int32_t max_ = 0;
    std::string icon_url_;
};

}  // namespace norvi

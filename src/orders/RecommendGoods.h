#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One goods item the server suggests under the cart ("猜你喜欢"): one element of the cart reply's `like`.
class RecommendGoods {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // The goods id; a tap on the tile opens its detail.
    std::int32_t re_id() const { return re_id_; }
    void setRe_id(std::int32_t v) { re_id_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& icon() const { return icon_; }
    void setIcon(std::string v) { icon_ = std::move(v); }
    // The price as a number; no screen shows it.
    float current_price() const { return current_price_; }
    void setCurrent_price(float v) { current_price_ = v; }
    // The price as the tile shows it: a text as the server worded it, a number in its own decimal digits
    // ("139.5"), never cut to its whole part.
    const std::string& current_price_format() const { return current_price_format_; }
    void setCurrent_price_format(std::string v) { current_price_format_ = std::move(v); }

private:
    static constexpr auto fields();

    std::int32_t re_id_ = 0;
    std::string name_;
    std::string icon_;
    float current_price_ = 0;
    std::string current_price_format_;
};

}  // namespace norvi

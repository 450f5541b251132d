#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One option of a goods attribute (a colour, a size) with the amount in yuan it adds to the goods' price.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class GoodsAttrList {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t attr_list_id() const { return attr_list_id_; }
    void setAttr_list_id(std::int32_t v) { attr_list_id_ = v; }
    const std::string& attr_list_name() const { return attr_list_name_; }
    void setAttr_list_name(std::string v) { attr_list_name_ = std::move(v); }
    // The server's decimal text (toMoney), added to the goods' price through MoneyText.
    const std::string& attr_list_price() const { return attr_list_price_; }
    void setAttr_list_price(std::string v) { attr_list_price_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t attr_list_id_ = 0;
    std::string attr_list_name_;
    std::string attr_list_price_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class GoodsAttrList;

// One attribute the buyer chooses before buying a goods (colour, size), with its options in reply order.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0, and
// "attr_list" that is missing or no list gives no options. isSelected and selectedIndex come from no reply key.
class GoodsAttr {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t attr_id() const { return attr_id_; }
    void setAttr_id(std::int32_t v) { attr_id_ = v; }
    const std::string& attr_name() const { return attr_name_; }
    void setAttr_name(std::string v) { attr_name_ = std::move(v); }
    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool v) { isSelected_ = v; }
    std::int32_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::int32_t v) { selectedIndex_ = v; }
    const std::vector<std::shared_ptr<GoodsAttrList>>& goodsAttrList() const { return goodsAttrList_; }
    void setGoodsAttrList(std::vector<std::shared_ptr<GoodsAttrList>> v) { goodsAttrList_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t attr_id_ = 0;
    std::string attr_name_;
    bool isSelected_ = false;
    std::int32_t selectedIndex_ = 0;
    std::vector<std::shared_ptr<GoodsAttrList>> goodsAttrList_;
};

}  // namespace norvi

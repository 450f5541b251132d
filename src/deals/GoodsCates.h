#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "deals/TuanSmallCates.h"

namespace norvi {

// A category filter entry with its sub-categories, in reply order.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
// The sub-list is read afresh by every fill: filling the same entry twice never doubles it.
class GoodsCates {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t cates_id() const { return cates_id_; }
    void setCates_id(std::int32_t v) { cates_id_ = v; }
    const std::string& cates_name() const { return cates_name_; }
    void setCates_name(std::string v) { cates_name_ = std::move(v); }
    const std::string& icon_img() const { return icon_img_; }
    void setIcon_img(std::string v) { icon_img_ = std::move(v); }
    const std::vector<TuanSmallCates>& bcate_type() const { return bcate_type_; }
    void setBcate_type(std::vector<TuanSmallCates> v) { bcate_type_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t cates_id_ = 0;
    std::string cates_name_;
    std::string icon_img_;
    std::vector<TuanSmallCates> bcate_type_;
};

}  // namespace norvi

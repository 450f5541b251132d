#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A top-level category. No screen reads one yet.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class TuanBigCates {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t bigcate_id() const { return bigcate_id_; }
    void setBigcate_id(std::int32_t v) { bigcate_id_ = v; }
    const std::string& bigcate_name() const { return bigcate_name_; }
    void setBigcate_name(std::string v) { bigcate_name_ = std::move(v); }
    const std::string& icon_img() const { return icon_img_; }
    void setIcon_img(std::string v) { icon_img_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t bigcate_id_ = 0;
    std::string bigcate_name_;
    std::string icon_img_;
};

}  // namespace norvi

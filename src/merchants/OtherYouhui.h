#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A discount coupon of a store in the shape the store replies give it.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class OtherYouhui {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t youhui_id() const { return youhui_id_; }
    void setYouhui_id(std::int32_t v) { youhui_id_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& list_brief() const { return list_brief_; }
    void setList_brief(std::string v) { list_brief_ = std::move(v); }
    const std::string& icon() const { return icon_; }
    void setIcon(std::string v) { icon_ = std::move(v); }
    std::int32_t down_count() const { return down_count_; }
    void setDown_count(std::int32_t v) { down_count_ = v; }
    const std::string& begin_time() const { return begin_time_; }
    void setBegin_time(std::string v) { begin_time_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t youhui_id_ = 0;
    std::string name_;
    std::string list_brief_;
    std::string icon_;
    std::int32_t down_count_ = 0;
    std::string begin_time_;
};

}  // namespace norvi

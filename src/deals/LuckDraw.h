#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One of the member's lucky-draw entries: the prize, the member's number and when the entry was made.
class LuckDraw {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& lottery_sn() const { return lottery_sn_; }
    void setLottery_sn(std::string v) { lottery_sn_ = std::move(v); }
    // Display text, shown as it comes.
    const std::string& create_time() const { return create_time_; }
    void setCreate_time(std::string v) { create_time_ = std::move(v); }
    const std::string& icon() const { return icon_; }
    void setIcon(std::string v) { icon_ = std::move(v); }

private:
    static constexpr auto fields();

    std::string name_;
    std::string lottery_sn_;
    std::string create_time_;
    std::string icon_;
};

}  // namespace norvi

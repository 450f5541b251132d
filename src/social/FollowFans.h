#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One member row of the member lists (follows, fans, experts, members nearby). Missing or null keys read as
// "" and 0.
class FollowFans {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    const std::string& user_avatar() const { return user_avatar_; }
    void setUser_avatar(std::string v) { user_avatar_ = std::move(v); }
    const std::string& introduce() const { return introduce_; }
    void setIntroduce(std::string v) { introduce_ = std::move(v); }
    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    // 1 the signed-in member follows this member, 0 not, -1 this is the signed-in member.
    std::int32_t is_follow() const { return is_follow_; }
    void setIs_follow(std::int32_t v) { is_follow_ = v; }
    std::int32_t fans() const { return fans_; }
    void setFans(std::int32_t v) { fans_ = v; }
    // 0 or 1 picks the row's icon.
    std::int32_t sex() const { return sex_; }
    void setSex(std::int32_t v) { sex_ = v; }
    // Metres from the phone.
    std::int32_t distance() const { return distance_; }
    void setDistance(std::int32_t v) { distance_ = v; }
    // When the member was last located, as the server wrote it.
    const std::string& locate_time_format() const { return locate_time_format_; }
    void setLocate_time_format(std::string v) { locate_time_format_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string user_name_;
    std::string user_avatar_;
    std::string introduce_;
    std::int32_t uid_ = 0;
    std::int32_t is_follow_ = 0;
    std::int32_t fans_ = 0;
    std::int32_t sex_ = 0;
    std::int32_t distance_ = 0;
    std::string locate_time_format_;
};

}  // namespace norvi

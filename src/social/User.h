#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A member with the counts the social screens show (the reply's "home_user"). Missing or null keys
// read as "" and 0; goods and collects are carried but shown nowhere.
class User {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    const std::string& user_avatar() const { return user_avatar_; }
    void setUser_avatar(std::string v) { user_avatar_ = std::move(v); }
    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    // 1 when the signed-in member follows this member.
    std::int32_t is_follow() const { return is_follow_; }
    void setIs_follow(std::int32_t v) { is_follow_ = v; }
    // Members who follow this member.
    std::int32_t fans() const { return fans_; }
    void setFans(std::int32_t v) { fans_ = v; }
    std::int32_t goods() const { return goods_; }
    void setGoods(std::int32_t v) { goods_ = v; }
    // Photos in the member's album.
    std::int32_t photos() const { return photos_; }
    void setPhotos(std::int32_t v) { photos_ = v; }
    std::int32_t collects() const { return collects_; }
    void setCollects(std::int32_t v) { collects_ = v; }
    // Members this member follows.
    std::int32_t follows() const { return follows_; }
    void setFollows(std::int32_t v) { follows_ = v; }
    // Shares this member liked.
    std::int32_t favs() const { return favs_; }
    void setFavs(std::int32_t v) { favs_ = v; }
    // Likes this member's shares received.
    std::int32_t bfavs() const { return bfavs_; }
    void setBfavs(std::int32_t v) { bfavs_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string user_name_;
    std::string user_avatar_;
    std::int32_t uid_ = 0;
    std::int32_t is_follow_ = 0;
    std::int32_t fans_ = 0;
    std::int32_t goods_ = 0;
    std::int32_t photos_ = 0;
    std::int32_t collects_ = 0;
    std::int32_t follows_ = 0;
    std::int32_t favs_ = 0;
    std::int32_t bfavs_ = 0;
};

}  // namespace norvi

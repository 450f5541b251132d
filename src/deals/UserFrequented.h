#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A place the server keeps for the member: a titled address with its map point, the map region around it
// (the bounds the nearby map sends) and a zoom level.
class UserFrequented {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t user_frequented_id() const { return user_frequented_id_; }
    void setUser_frequented_id(std::int32_t v) { user_frequented_id_ = v; }
    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    std::int32_t zoom_level() const { return zoom_level_; }
    void setZoom_level(std::int32_t v) { zoom_level_ = v; }
    const std::string& title() const { return title_; }
    void setTitle(std::string v) { title_ = std::move(v); }
    const std::string& addr() const { return addr_; }
    void setAddr(std::string v) { addr_ = std::move(v); }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }
    float latitude_top() const { return latitude_top_; }
    void setLatitude_top(float v) { latitude_top_ = v; }
    float latitude_bottom() const { return latitude_bottom_; }
    void setLatitude_bottom(float v) { latitude_bottom_ = v; }
    float longitude_left() const { return longitude_left_; }
    void setLongitude_left(float v) { longitude_left_ = v; }
    float longitude_right() const { return longitude_right_; }
    void setLongitude_right(float v) { longitude_right_ = v; }

private:
    static constexpr auto fields();

    std::int32_t user_frequented_id_ = 0;
    std::int32_t uid_ = 0;
    std::int32_t zoom_level_ = 0;
    std::string title_;
    std::string addr_;
    float xpoint_ = 0;
    float ypoint_ = 0;
    float latitude_top_ = 0;
    float latitude_bottom_ = 0;
    float longitude_left_ = 0;
    float longitude_right_ = 0;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One member who liked a share: an element of a share's "collects" list.
class Collect {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    const std::string& user_avatar() const { return user_avatar_; }
    void setUser_avatar(std::string v) { user_avatar_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t uid_ = 0;
    std::string user_name_;
    std::string user_avatar_;
};

}  // namespace norvi

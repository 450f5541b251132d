#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// What an external-account sync reports to the registry that made it. A missing dictionary or list is a
// null pointer.
class UserSyncBaseDelegate {
public:
    virtual ~UserSyncBaseDelegate() = default;
    virtual void didBaseLogin(const std::string& loginType, std::int32_t status) = 0;
    virtual void didBaseGetUser(const std::string& loginType, const nlohmann::json* info) = 0;
    virtual void didBaseAddShare(const std::string& loginType, std::int32_t status, const std::string& msg) = 0;
    // One page of the account's followers or friends (type "Followers" or "Friends").
    virtual void didBaseGetFriendships(const std::string& loginType, const nlohmann::json* list,
                                       const std::string& type, bool isNext) = 0;
};

}  // namespace norvi

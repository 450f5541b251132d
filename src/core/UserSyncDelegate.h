#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// What the account-sync registry relays to its user. Every operation is optional: one the delegate does not
// take does nothing. A missing dictionary or list is a null pointer.
class UserSyncDelegate {
public:
    virtual ~UserSyncDelegate() = default;
    virtual void didUserSyncLogin(const std::string& /*loginType*/, std::int32_t /*status*/) {}
    virtual void didUserSyncGetUser(const std::string& /*loginType*/, const nlohmann::json* /*info*/) {}
    virtual void didUserSyncAddShare(const std::string& /*loginType*/, std::int32_t /*status*/,
                                     const std::string& /*msg*/) {}
    virtual void didUserSyncGetFollowers(const std::string& /*loginType*/, const nlohmann::json* /*list*/,
                                         bool /*isNext*/) {}
    virtual void didUserSyncGetFriends(const std::string& /*loginType*/, const nlohmann::json* /*list*/,
                                       bool /*isNext*/) {}
    // The followers and then the friends of one page, joined.
    virtual void didUserSyncGetFriendships(const std::string& /*loginType*/, const nlohmann::json& /*list*/,
                                           bool /*isNext*/) {}
};

}  // namespace norvi

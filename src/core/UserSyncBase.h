#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/UserSyncBaseDelegate.h"

namespace norvi {

class Image;

// One external account's sync (bind information, sign-in, user details, sharing, friend lists), for the
// login type it is registered under. This base does nothing; a sync for a login type overrides what it
// offers and reports to its registry through the delegate.
class UserSyncBase {
public:
    // Made by the registry, which it reports to.
    explicit UserSyncBase(std::weak_ptr<UserSyncBaseDelegate> delegate = {});
    virtual ~UserSyncBase();
    UserSyncBase(const UserSyncBase&) = delete;
    UserSyncBase& operator=(const UserSyncBase&) = delete;

    std::int32_t loginStatus() const { return loginStatus_; }
    // The external user's details (an object).
    nlohmann::json& user() { return user_; }
    const nlohmann::json& user() const { return user_; }
    std::shared_ptr<UserSyncBaseDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UserSyncBaseDelegate> delegate) { delegate_ = std::move(delegate); }

    virtual void bind(const nlohmann::json& bindInfo);
    // None when not bound.
    virtual std::optional<nlohmann::json> getBindInfo() const;
    virtual bool getIsBind() const;
    virtual void login();
    virtual void logout();
    virtual void getUser();
    virtual void addShare(const std::string& text, const std::shared_ptr<Image>& image);
    virtual void getFriends(std::int32_t page);
    virtual void getFollowers(std::int32_t page);

protected:
    void setLoginStatus(std::int32_t status) { loginStatus_ = status; }

private:
    std::int32_t loginStatus_ = 0;
    nlohmann::json user_ = nlohmann::json::object();
    std::weak_ptr<UserSyncBaseDelegate> delegate_;
};

}  // namespace norvi

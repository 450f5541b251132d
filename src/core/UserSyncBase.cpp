/*
 * Gives every sync operation an empty default. A sync that overrides nothing reports itself
 * unbound, has no bind information and never calls its delegate.
 */
#include "core/UserSyncBase.h"

namespace norvi {

// Only a weak reference is kept, so the sync never keeps its registry alive.
UserSyncBase::UserSyncBase(std::weak_ptr<UserSyncBaseDelegate> delegate) : delegate_(std::move(delegate)) {}
UserSyncBase::~UserSyncBase() = default;

void UserSyncBase::bind(const nlohmann::json&) {}
std::optional<nlohmann::json> UserSyncBase::getBindInfo() const { return std::nullopt; }
bool UserSyncBase::getIsBind() const { return false; }
void UserSyncBase::login() {}
void UserSyncBase::logout() {}
void UserSyncBase::getUser() {}
void UserSyncBase::addShare(const std::string&, const std::shared_ptr<Image>&) {}
void UserSyncBase::getFriends(std::int32_t) {}
void UserSyncBase::getFollowers(std::int32_t) {}

}  // namespace norvi

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/UserSyncBaseDelegate.h"

namespace norvi {

class Image;
class UserSyncBase;
class UserSyncDelegate;

// The account-sync registry: external-account syncs keyed by login type, made on demand from the sync kind
// registered under that login type, and the relay of their results to one delegate. It also joins a page of
// followers and a page of friends into one list (getFriendships). Main thread only. Made with make_shared:
// its syncs report to it through a weak reference.
class UserSyncUtil : public UserSyncBaseDelegate, public std::enable_shared_from_this<UserSyncUtil> {
public:
    // Makes the sync of one login type, reporting to the registry given.
    using SyncFactory = std::function<std::shared_ptr<UserSyncBase>(std::weak_ptr<UserSyncBaseDelegate>)>;

    UserSyncUtil();
    ~UserSyncUtil() override;

    // The sync kind of a login type (an empty factory removes it). No kind is registered by default.
    static void registerSyncClass(const std::string& loginType, SyncFactory factory);
    static void resetSyncClassesForTesting();

    // The text's length in bytes in the GB 18030 encoding, also written to the console. A byte that is no
    // part of a UTF-8 character counts as the replacement character.
    static std::int32_t getStringLength(std::string_view text);

    const std::map<std::string, std::shared_ptr<UserSyncBase>>& syncs() const { return syncs_; }
    // The partial result of a combined friend list; none outside one.
    const std::optional<nlohmann::json>& temps() const { return temps_; }
    std::shared_ptr<UserSyncDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UserSyncDelegate> delegate) { delegate_ = std::move(delegate); }

    bool getIsSync(const std::string& loginType) const;
    // False when no sync is registered (none is made).
    bool getIsBind(const std::string& loginType) const;
    // The registered sync, else a new one of the login type's kind, registered; none when the login type has
    // no kind.
    std::shared_ptr<UserSyncBase> getSync(const std::string& loginType);
    // Binds a sync for each bind-information dictionary by its "login_type"; anything but a list does nothing,
    // and entries that are not dictionaries are passed over.
    void setSyncs(const nlohmann::json& bindInfos);
    void removeSync(const std::string& loginType);
    void clearSync();
    // None when no sync is registered (none is made).
    std::optional<nlohmann::json> getSyncInfo(const std::string& loginType) const;
    // The bind information of every registered sync that has some.
    nlohmann::json getSyncList() const;

    void login(const std::string& loginType);
    void getUser(const std::string& loginType);
    // Only through a bound sync.
    void addShare(const std::string& loginType, const std::string& content, const std::shared_ptr<Image>& image);
    void getFriends(const std::string& loginType, std::int32_t page);
    void getFollowers(const std::string& loginType, std::int32_t page);
    // One page of followers and then friends, relayed joined.
    void getFriendships(const std::string& loginType, std::int32_t page);

    void didBaseLogin(const std::string& loginType, std::int32_t status) override;
    void didBaseGetUser(const std::string& loginType, const nlohmann::json* info) override;
    void didBaseAddShare(const std::string& loginType, std::int32_t status, const std::string& msg) override;
    void didBaseGetFriendships(const std::string& loginType, const nlohmann::json* list, const std::string& type,
                               bool isNext) override;

private:
    std::shared_ptr<UserSyncBase> registered(const std::string& loginType) const;

    std::map<std::string, std::shared_ptr<UserSyncBase>> syncs_;
    std::optional<nlohmann::json> temps_;
    std::weak_ptr<UserSyncDelegate> delegate_;
};

}  // namespace norvi

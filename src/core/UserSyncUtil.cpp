/*
 * Keeps one external-account sync per login type and relays their replies to a single delegate.
 * getSync builds a missing sync from the factory registered for its login type and stores it.
 * registered only looks a sync up and never makes one. getFriendships sets temps_; while temps_ is
 * set, the follower and friend replies are collected and joined before they are relayed.
 * getFriends and getFollowers clear temps_, so their replies are relayed one by one.
 */
#include "core/UserSyncUtil.h"

#include <cerrno>
#include <string>

#include <iconv.h>

#include "core/DictionaryUtil.h"
#include "core/UserSyncBase.h"
#include "core/UserSyncDelegate.h"
#include "platform/foundation/Log.h"

namespace norvi {

namespace {

constexpr const char* kSyncFollowers = "Followers";
constexpr const char* kSyncFriends = "Friends";

// The map is a function-local static, so it is built on first use whatever the order of static
// initialisation.
std::map<std::string, UserSyncUtil::SyncFactory>& syncClasses() {
    static std::map<std::string, UserSyncUtil::SyncFactory> classes;
    return classes;
}

// Bytes of the text in GB 18030, which encodes every character: 1, 2 or 4 bytes each.
std::size_t gb18030Length(std::string_view text) {
    iconv_t cd = ::iconv_open("GB18030", "UTF-8");
    // If the converter cannot be opened, the UTF-8 byte count is returned instead.
    if (cd == reinterpret_cast<iconv_t>(-1)) return text.size();
    constexpr std::size_t kReplacementBytes = 4;  // U+FFFD
    std::size_t total = 0;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char chunk[256];
    while (inLeft > 0) {
        char* out = chunk;
        std::size_t outLeft = sizeof chunk;
        const std::size_t rc = ::iconv(cd, &in, &inLeft, &out, &outLeft);
        total += sizeof chunk - outLeft;
        // When no error occurred, all input is converted and the loop ends. E2BIG only means the
        // chunk filled up, so the loop goes round again with an empty chunk. For example "a中"
        // counts 1 + 2 = 3.
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // An invalid or cut-off sequence: one byte stands for a replacement character.
        ++in;
        --inLeft;
        total += kReplacementBytes;
    }
    ::iconv_close(cd);
    return total;
}

}  // namespace

UserSyncUtil::UserSyncUtil() = default;
UserSyncUtil::~UserSyncUtil() = default;

void UserSyncUtil::registerSyncClass(const std::string& loginType, SyncFactory factory) {
    if (factory)
        syncClasses()[loginType] = std::move(factory);
    else
        syncClasses().erase(loginType);
}

void UserSyncUtil::resetSyncClassesForTesting() { syncClasses().clear(); }

std::int32_t UserSyncUtil::getStringLength(std::string_view text) {
    // The count is cast to 32 bits, so a text whose encoding exceeds that range does not fit the
    // result.
    const auto length = static_cast<std::int32_t>(gb18030Length(text));
    log(std::to_string(length));
    return length;
}

std::shared_ptr<UserSyncBase> UserSyncUtil::registered(const std::string& loginType) const {
    const auto it = syncs_.find(loginType);
    return it == syncs_.end() ? nullptr : it->second;
}

bool UserSyncUtil::getIsSync(const std::string& loginType) const { return registered(loginType) != nullptr; }

bool UserSyncUtil::getIsBind(const std::string& loginType) const {
    const auto sync = registered(loginType);
    return sync && sync->getIsBind();
}

std::shared_ptr<UserSyncBase> UserSyncUtil::getSync(const std::string& loginType) {
    if (auto sync = registered(loginType)) return sync;
    const auto kind = syncClasses().find(loginType);
    if (kind == syncClasses().end()) return nullptr;
    // The new sync gets a weak reference to this registry, which is empty unless a shared_ptr owns
    // the registry.
    auto sync = kind->second(weak_from_this());
    if (sync) syncs_[loginType] = sync;
    return sync;
}

void UserSyncUtil::setSyncs(const nlohmann::json& bindInfos) {
    if (!bindInfos.is_array()) return;
    for (const auto& info : bindInfos) {
        if (!info.is_object()) continue;
        const std::string loginType = toString(info, "login_type");
        // A login type with no registered factory is skipped. The bind information of an existing
        // sync is replaced through bind.
        auto sync = getSync(loginType);
        if (!sync) continue;
        sync->bind(info);
        syncs_[loginType] = sync;
    }
}

void UserSyncUtil::removeSync(const std::string& loginType) { syncs_.erase(loginType); }

void UserSyncUtil::clearSync() { syncs_.clear(); }

std::optional<nlohmann::json> UserSyncUtil::getSyncInfo(const std::string& loginType) const {
    const auto sync = registered(loginType);
    if (!sync) return std::nullopt;
    return sync->getBindInfo();
}

nlohmann::json UserSyncUtil::getSyncList() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [loginType, sync] : syncs_)
        if (auto info = sync->getBindInfo()) list.push_back(std::move(*info));
    return list;
}

void UserSyncUtil::login(const std::string& loginType) {
    if (auto sync = getSync(loginType)) sync->login();
}

void UserSyncUtil::getUser(const std::string& loginType) {
    if (auto sync = getSync(loginType)) sync->getUser();
}

void UserSyncUtil::addShare(const std::string& loginType, const std::string& content,
                            const std::shared_ptr<Image>& image) {
    // Goes through registered, so no unbound sync is ever created here.
    if (!getIsBind(loginType)) return;
    registered(loginType)->addShare(content, image);
}

void UserSyncUtil::getFriends(const std::string& loginType, std::int32_t page) {
    // Clearing temps_ makes the reply relayed on its own, even if a join was in progress.
    temps_.reset();
    if (auto sync = getSync(loginType)) sync->getFriends(page);
}

void UserSyncUtil::getFollowers(const std::string& loginType, std::int32_t page) {
    temps_.reset();
    if (auto sync = getSync(loginType)) sync->getFollowers(page);
}

void UserSyncUtil::getFriendships(const std::string& loginType, std::int32_t page) {
    // The join always starts with followers. didBaseGetFriendships asks for the friends once
    // followers have arrived.
    temps_ = nlohmann::json{{"page", page}};
    if (auto sync = getSync(loginType)) sync->getFollowers(page);
}

void UserSyncUtil::didBaseLogin(const std::string& loginType, std::int32_t status) {
    if (auto delegate = delegate_.lock()) delegate->didUserSyncLogin(loginType, status);
}

void UserSyncUtil::didBaseGetUser(const std::string& loginType, const nlohmann::json* info) {
    // On a null reply the sync is signed out and removed, and the delegate is still told, with
    // null.
    if (!info) {
        // The account could not be read: the sync signs out and goes.
        if (auto sync = registered(loginType)) sync->logout();
        removeSync(loginType);
    }
    if (auto delegate = delegate_.lock()) delegate->didUserSyncGetUser(loginType, info);
}

void UserSyncUtil::didBaseAddShare(const std::string& loginType, std::int32_t status, const std::string& msg) {
    if (auto delegate = delegate_.lock()) delegate->didUserSyncAddShare(loginType, status, msg);
}

void UserSyncUtil::didBaseGetFriendships(const std::string& loginType, const nlohmann::json* list,
                                         const std::string& type, bool isNext) {
    auto delegate = delegate_.lock();
    // Outside a join, a reply is relayed only for the types "Followers" and "Friends"; any other
    // type is dropped.
    if (!temps_) {
        if (!delegate) return;
        if (type == kSyncFollowers)
            delegate->didUserSyncGetFollowers(loginType, list, isNext);
        else if (type == kSyncFriends)
            delegate->didUserSyncGetFriends(loginType, list, isNext);
        return;
    }

    (*temps_)[type] = list ? *list : nlohmann::json();
    // isNext is only ever set during a join, never cleared, so the joined result is marked when
    // either part had more.
    if (isNext) (*temps_)["isNext"] = "YES";
    const bool haveFollowers = temps_->contains(kSyncFollowers);
    const bool haveFriends = temps_->contains(kSyncFriends);
    if (!haveFollowers || !haveFriends) {
        // Ask for the list still missing, so a sync that answers out of order cannot keep the join waiting.
        const std::int32_t page = toInt(*temps_, "page");
        if (auto sync = getSync(loginType)) {
            if (!haveFollowers)
                sync->getFollowers(page);
            else
                sync->getFriends(page);
        }
        return;
    }

    // Trace for page 2: the followers [a] arrive and the friends are requested. Then the friends
    // [b,c] arrive with isNext, and the delegate gets [a,b,c] with next true.
    nlohmann::json joined = nlohmann::json::array();
    for (const char* part : {kSyncFollowers, kSyncFriends}) {
        const nlohmann::json& entries = (*temps_)[part];
        if (entries.is_array()) joined.insert(joined.end(), entries.begin(), entries.end());
    }
    const bool next = temps_->contains("isNext");
    // temps_ is cleared before the delegate is called, so a new getFriendships started from inside
    // that call keeps its own state.
    temps_.reset();
    if (delegate) delegate->didUserSyncGetFriendships(loginType, joined, next);
}

}  // namespace norvi

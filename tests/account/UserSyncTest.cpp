/*
 * Tests the registry that makes one sync object per login type from a registered factory, binds
 * syncs from server dictionaries and forwards calls to them. RecordingSync writes down each call
 * it gets and keeps whatever bind() gives it. RecordingSyncDelegate turns each relayed result into
 * a string. Results come back through the registry's didBase* methods, which pass them on to its
 * delegate. For getFriendships the registry keeps the page in temps() until both the followers
 * list and the friends list have arrived, then relays them joined and clears temps(). The last
 * test checks getStringLength and its console line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/UserSyncBase.h"
#include "core/UserSyncDelegate.h"
#include "core/UserSyncUtil.h"
#include "platform/foundation/Log.h"

namespace norvi {
namespace {

using nlohmann::json;

// A sync that keeps its bind information and writes down what it was asked.
class RecordingSync : public UserSyncBase {
public:
    // The registry is handed over as a weak delegate, so the sync reports results back to the
    // registry without owning it.
    explicit RecordingSync(std::weak_ptr<UserSyncBaseDelegate> registry) : UserSyncBase(std::move(registry)) {}
    void bind(const json& info) override { bindInfo_ = info; }
    std::optional<json> getBindInfo() const override {
        // A null bindInfo_ means unbound: getBindInfo gives nothing and getIsBind gives false
        // until bind() stores a value.
        if (bindInfo_.is_null()) return std::nullopt;
        return bindInfo_;
    }
    bool getIsBind() const override { return !bindInfo_.is_null(); }
    void login() override { asked.push_back("login"); }
    void logout() override { asked.push_back("logout"); }
    void getUser() override { asked.push_back("getUser"); }
    void addShare(const std::string& text, const std::shared_ptr<Image>&) override { asked.push_back("share " + text); }
    void getFriends(std::int32_t page) override { asked.push_back("friends " + std::to_string(page)); }
    void getFollowers(std::int32_t page) override { asked.push_back("followers " + std::to_string(page)); }

    // Each forwarded call in the order it came, with its text or page number appended.
    std::vector<std::string> asked;

private:
    json bindInfo_;
};

class RecordingSyncDelegate : public UserSyncDelegate {
public:
    void didUserSyncLogin(const std::string& type, std::int32_t status) override {
        heard.push_back("login " + type + " " + std::to_string(status));
    }
    // A null pointer is written as "nil", which lets the tests tell a missing result from an empty
    // one.
    void didUserSyncGetUser(const std::string& type, const json* info) override {
        heard.push_back("user " + type + " " + (info ? info->dump() : "nil"));
    }
    void didUserSyncAddShare(const std::string& type, std::int32_t status, const std::string& msg) override {
        heard.push_back("share " + type + " " + std::to_string(status) + " " + msg);
    }
    void didUserSyncGetFollowers(const std::string& type, const json* list, bool isNext) override {
        heard.push_back("followers " + type + " " + (list ? list->dump() : "nil") + (isNext ? " next" : ""));
    }
    void didUserSyncGetFriends(const std::string& type, const json* list, bool isNext) override {
        heard.push_back("friends " + type + " " + (list ? list->dump() : "nil") + (isNext ? " next" : ""));
    }
    void didUserSyncGetFriendships(const std::string& type, const json& list, bool isNext) override {
        heard.push_back("friendships " + type + " " + list.dump() + (isNext ? " next" : ""));
    }
    // Every relayed result as one string, in the order heard.
    std::vector<std::string> heard;
};

class UserSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering a sync kind is a static, class-wide call, so TearDown must reset the
        // registered kinds or "Qq" would leak into other tests.
        UserSyncUtil::registerSyncClass("Qq", [](std::weak_ptr<UserSyncBaseDelegate> registry) {
            return std::make_shared<RecordingSync>(std::move(registry));
        });
        registry->setDelegate(listener);
    }
    void TearDown() override { UserSyncUtil::resetSyncClassesForTesting(); }

    // getSync makes the Qq sync the first time it is asked for, so calling qq() also creates it.
    std::shared_ptr<RecordingSync> qq() { return std::dynamic_pointer_cast<RecordingSync>(registry->getSync("Qq")); }

    std::shared_ptr<UserSyncUtil> registry = std::make_shared<UserSyncUtil>();
    std::shared_ptr<RecordingSyncDelegate> listener = std::make_shared<RecordingSyncDelegate>();
};

TEST(UserSyncBaseTest, TheBaseStartsEmptyAndDoesNothing) {
    // A plain base sync starts with status 0 and an empty user, ignores bind(), and its login and
    // logout do nothing.
    UserSyncBase sync;
    EXPECT_EQ(sync.loginStatus(), 0);
    EXPECT_EQ(sync.user(), json::object());
    sync.bind({{"login_type", "Qq"}});
    EXPECT_FALSE(sync.getBindInfo());
    EXPECT_FALSE(sync.getIsBind());
    // user() returns a reference, so the name written here is still there after login and logout.
    sync.user()["name"] = "amy";
    sync.login();
    sync.logout();
    EXPECT_EQ(sync.user(), (json{{"name", "amy"}})) << "kept for the sync's lifetime";
}

// Asking about a login type never makes its sync; getSync makes it once and registers it.
TEST_F(UserSyncTest, QuestionsMakeNoSyncAndGetSyncMakesOne) {
    // None of these queries may create a sync, so syncs() stays empty and no page record exists.
    EXPECT_FALSE(registry->getIsSync("Qq"));
    EXPECT_FALSE(registry->getIsBind("Qq"));
    EXPECT_FALSE(registry->getSyncInfo("Qq"));
    EXPECT_TRUE(registry->syncs().empty());
    EXPECT_FALSE(registry->temps());

    auto first = registry->getSync("Qq");
    ASSERT_TRUE(first);
    // A second getSync returns the same object instead of making a new one.
    EXPECT_EQ(registry->getSync("Qq"), first);
    EXPECT_TRUE(registry->getIsSync("Qq"));
    EXPECT_EQ(first->delegate().get(), registry.get()) << "reports to the registry";

    // Sina has no registered kind and the empty type matches nothing, so neither adds a sync;
    // login and removeSync on Sina must simply do nothing.
    EXPECT_FALSE(registry->getSync("Sina")) << "no sync kind for it";
    EXPECT_FALSE(registry->getSync(""));
    EXPECT_EQ(registry->syncs().size(), 1u);
    registry->login("Sina");
    registry->removeSync("Sina");

    registry->removeSync("Qq");
    EXPECT_FALSE(registry->getIsSync("Qq"));
    registry->getSync("Qq");
    // clearSync drops every made sync at once, while removeSync drops only one type.
    registry->clearSync();
    EXPECT_TRUE(registry->syncs().empty());
}

TEST_F(UserSyncTest, SetSyncsBindsEachDictionaryByItsLoginType) {
    // Null, an object and a plain string are not arrays and bind nothing.
    registry->setSyncs(json());
    registry->setSyncs(json::object());
    registry->setSyncs("Qq");
    EXPECT_TRUE(registry->syncs().empty());

    const json qqInfo{{"login_type", "Qq"}, {"id", 5}};
    // Only dictionaries whose login_type has a registered kind are bound; the string, the Weixin
    // dictionary and the 7 are skipped.
    registry->setSyncs(json::array({qqInfo, "not a dictionary", {{"login_type", "Weixin"}}, 7}));
    EXPECT_TRUE(registry->getIsBind("Qq"));
    EXPECT_EQ(registry->getSyncInfo("Qq"), qqInfo);
    EXPECT_FALSE(registry->getIsSync("Weixin"));
    // The list holds the bind info of bound syncs only, in the same form it arrived.
    EXPECT_EQ(registry->getSyncList(), json::array({qqInfo}));

    // A registered but unbound sync is left out of the list.
    UserSyncUtil::registerSyncClass(
        "Sina", [](std::weak_ptr<UserSyncBaseDelegate> r) { return std::make_shared<RecordingSync>(std::move(r)); });
    registry->getSync("Sina");
    EXPECT_EQ(registry->getSyncList(), json::array({qqInfo}));
    EXPECT_FALSE(registry->getIsBind("Sina"));
}

TEST_F(UserSyncTest, CallsReachTheSyncAndSharingNeedsABinding) {
    registry->login("Qq");
    registry->getUser("Qq");
    // Sharing reaches the sync only once it is bound, so "unbound" never appears while login and
    // getUser pass straight through.
    registry->addShare("Qq", "unbound", nullptr);
    registry->setSyncs(json::array({{{"login_type", "Qq"}}}));
    registry->addShare("Qq", "bound", nullptr);
    EXPECT_EQ(qq()->asked, (std::vector<std::string>{"login", "getUser", "share bound"}));
}

TEST_F(UserSyncTest, ResultsAreRelayedAndAMissingUserEndsTheSync) {
    auto sync = qq();
    registry->didBaseLogin("Qq", 1);
    registry->didBaseAddShare("Qq", 0, "失败");
    const json user{{"name", "amy"}};
    // A user dictionary is relayed and keeps the sync; a null user makes the registry call logout
    // and then remove the sync.
    registry->didBaseGetUser("Qq", &user);
    EXPECT_TRUE(registry->getIsSync("Qq"));
    registry->didBaseGetUser("Qq", nullptr);
    EXPECT_FALSE(registry->getIsSync("Qq"));
    EXPECT_EQ(sync->asked, std::vector<std::string>{"logout"});
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"login Qq 1", "share Qq 0 失败", R"(user Qq {"name":"amy"})", "user Qq nil"}));

    // Without a delegate, or with one that takes nothing, nothing is relayed and nothing breaks.
    registry->setDelegate(std::make_shared<UserSyncDelegate>());
    registry->didBaseLogin("Qq", 1);
    registry->setDelegate({});
    registry->didBaseGetFriendships("Qq", nullptr, "Followers", true);
    EXPECT_EQ(listener->heard.size(), 4u);
}

TEST_F(UserSyncTest, PlainFriendListsAreRelayedAsTheyCome) {
    const json list = json::array({"a"});
    // With no combined request open, each list is relayed on its own as it comes; the "Others"
    // type is dropped, and a null list is relayed as nil.
    registry->getFollowers("Qq", 2);
    registry->didBaseGetFriendships("Qq", &list, "Followers", true);
    registry->getFriends("Qq", 3);
    registry->didBaseGetFriendships("Qq", nullptr, "Friends", false);
    registry->didBaseGetFriendships("Qq", &list, "Others", false);
    EXPECT_EQ(qq()->asked, (std::vector<std::string>{"followers 2", "friends 3"}));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{R"(followers Qq ["a"] next)", "friends Qq nil"}));
}

// The combined list asks for followers, then friends, and relays both joined, followers first.
TEST_F(UserSyncTest, FriendshipsJoinFollowersAndFriends) {
    // Each case gives the followers, the friends and their isNext flags; a missing list joins as
    // empty, and isNext is relayed when either side has more.
    struct Case {
        const char* name;
        std::optional<json> followers, friends;
        bool followersNext, friendsNext;
        std::string heard;
    };
    const std::vector<Case> cases{
        {"both", json::array({"f1", "f2"}), json::array({"g1"}), false, false, R"(friendships Qq ["f1","f2","g1"])"},
        {"no followers", std::nullopt, json::array({"g1"}), false, false, R"(friendships Qq ["g1"])"},
        {"nothing", std::nullopt, std::nullopt, false, false, "friendships Qq []"},
        {"more followers", json::array({"f1"}), json::array(), true, false, R"(friendships Qq ["f1"] next)"},
        {"more friends", json::array(), json::array({"g1"}), false, true, R"(friendships Qq ["g1"] next)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener->heard.clear();
        qq()->asked.clear();
        // getFriendships asks for followers and friends of page 4 and stores {"page": 4} until
        // both answers have come.
        registry->getFriendships("Qq", 4);
        EXPECT_EQ(registry->temps(), (json{{"page", 4}}));
        // After only the followers, nothing is heard yet: the registry keeps them and waits for
        // the friends.
        registry->didBaseGetFriendships("Qq", c.followers ? &*c.followers : nullptr, "Followers", c.followersNext);
        EXPECT_TRUE(listener->heard.empty()) << "waits for the friends";
        registry->didBaseGetFriendships("Qq", c.friends ? &*c.friends : nullptr, "Friends", c.friendsNext);
        EXPECT_EQ(qq()->asked, (std::vector<std::string>{"followers 4", "friends 4"}));
        EXPECT_EQ(listener->heard, std::vector<std::string>{c.heard});
        EXPECT_FALSE(registry->temps());
    }
}

// A sync that answers with its friends first is asked for the followers still missing, not for friends again.
TEST_F(UserSyncTest, FriendshipsAskForTheListStillMissing) {
    // Here the friends come first; the registry then asks for page 1's followers again, which is
    // why "followers 1" shows twice.
    const json friends = json::array({"g1"});
    const json followers = json::array({"f1"});
    registry->getFriendships("Qq", 1);
    registry->didBaseGetFriendships("Qq", &friends, "Friends", false);
    EXPECT_EQ(qq()->asked, (std::vector<std::string>{"followers 1", "followers 1"}));
    registry->didBaseGetFriendships("Qq", &followers, "Followers", false);
    // The joined list still puts followers before friends, whichever came first.
    EXPECT_EQ(listener->heard, std::vector<std::string>{R"(friendships Qq ["f1","g1"])"});
}

// The length in GB 18030 bytes: 1 for ASCII, 2 for common Chinese, 4 beyond; the console hears it.
TEST(UserSyncLengthTest, GetStringLengthCountsGb18030Bytes) {
    std::vector<std::string> lines;
    // Collects every console line so the test can count one line per call.
    setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
    struct Case {
        std::string text;
        std::int32_t bytes;
    };
    const std::vector<Case> cases{
        {"", 0}, {"abc", 3}, {"中文", 4}, {"a中b", 4}, {"😀", 4}, {"€", 2}, {"\xff", 4}, {"a\xe4\xb8", 9},
    };
    for (const Case& c : cases) EXPECT_EQ(UserSyncUtil::getStringLength(c.text), c.bytes) << c.text;
    setLogSinkForTesting(nullptr);
    ASSERT_EQ(lines.size(), cases.size());
    // The third case, two common Chinese characters, must log its length "4".
    EXPECT_EQ(lines[2], "4");
}

}  // namespace
}  // namespace norvi

// The sign-in status as the account screens apply it inline, and the stored user of a sign-in reply.

#include <gtest/gtest.h>

#include "account/LoginFixture.h"
#include "core/DB.h"
#include "core/UserSyncBase.h"
#include "core/UserSyncUtil.h"

namespace norvi::signin {
namespace {

using InlineSignInTest = LoginFixture;

// applyTellingInfo maps status 1 to nothing shown, 2 to a revalidation sign-in that keeps the
// user, 0 or a missing status to the alerted info plus sign-out and a sign-in screen, and any
// other value to Ignored.
TEST_F(InlineSignInTest, StatusTellsInfoBeforeSigningOutAndPresenting) {
    enum class Shown { Nothing, Revalidation, SignIn };
    struct Case {
        const char* name;
        json reply;
        NorviLoginState::Outcome outcome;
        Shown shown;
        const char* alert;
        bool keepsUser;
    } cases[] = {
        {"signed in",
         {{"user_login_status", 1}, {"info", "i"}},
         NorviLoginState::Outcome::SignedIn,
         Shown::Nothing,
         "",
         true},
        {"re-validate",
         {{"user_login_status", 2}, {"info", "i"}},
         NorviLoginState::Outcome::Revalidate,
         Shown::Revalidation,
         "",
         true},
        {"signed out",
         {{"user_login_status", 0}, {"info", "登录超时"}},
         NorviLoginState::Outcome::SignedOut,
         Shown::SignIn,
         "登录超时",
         false},
        {"missing", {{"info", "请登录"}}, NorviLoginState::Outcome::SignedOut, Shown::SignIn, "请登录", false},
        {"other",
         {{"user_login_status", 5}, {"info", "i"}},
         NorviLoginState::Outcome::Ignored,
         Shown::Nothing,
         "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row restarts and signs in afresh, so a row that signs out cannot leak into the
        // next.
        restart();
        signIn();
        EXPECT_EQ(NorviLoginState::applyTellingInfo(c.reply, base), c.outcome);
        EXPECT_EQ(alert(), c.alert);
        EXPECT_EQ(app().is_login(), c.keepsUser);
        EXPECT_EQ(app().session_id().value_or(""), c.keepsUser ? "s1" : "");
        // Both casts give null unless a navigation stack rooted at a LoginController was
        // presented, so a null result means nothing was shown.
        auto stack = std::dynamic_pointer_cast<NavigationController>(base->presentedViewController());
        auto shown = stack ? std::dynamic_pointer_cast<LoginController>(stack->viewControllers().front()) : nullptr;
        ASSERT_EQ(static_cast<bool>(shown), c.shown != Shown::Nothing);
        if (shown) {
            EXPECT_EQ(shown->isRevalidation(), c.shown == Shown::Revalidation);
            // The presented sign-in never offers a back button.
            EXPECT_FALSE(shown->isShowBack());
        }
        closeAlerts();
    }
}

// signIn leaves id "7" and password "pw"; every rejected reply must leave them, and is_tmp "0",
// untouched.
TEST_F(InlineSignInTest, AReplyWithoutAUserIdStoresNothing) {
    signIn();
    app().setUserIsTmp("0");
    for (const json& reply : {json{{"id", "0"}, {"is_tmp", 1}, {"user_pwd", "x"}}, json{{"id", nullptr}, {"is_tmp", 1}},
                              json{{"id", "abc"}}, json::array(), json("text")}) {
        SCOPED_TRACE(reply.dump());
        EXPECT_FALSE(app().storeSignedInUser(reply));
        EXPECT_EQ(app().user_id(), "7");
        EXPECT_EQ(app().user_pwd(), "pw");
        EXPECT_EQ(app().user_is_tmp(), "0");
    }
    // A numeric id is accepted, and fields the reply leaves out are cleared to "", as user_name
    // shows.
    EXPECT_TRUE(app().storeSignedInUser(json{{"id", 9}, {"is_tmp", "1"}}));
    EXPECT_EQ(app().user_id(), "9") << "a numeric id is stored as its text";
    EXPECT_EQ(app().user_is_tmp(), "1");
    EXPECT_EQ(app().user_name(), "");
}

// A sync that keeps the bind information it is given.
class StoredBindSync : public UserSyncBase {
public:
    using UserSyncBase::UserSyncBase;
    // Keeping whatever bind receives lets getBindInfo hand it back unchanged.
    void bind(const json& info) override { info_ = info; }
    std::optional<json> getBindInfo() const override { return info_; }

private:
    json info_;
};

TEST_F(InlineSignInTest, SaveUserSyncsStoresTheSyncListAsJsonText) {
    // Each call reopens the database and reads the sys_conf row named 'syncs'; an empty result
    // means no row.
    auto storedSyncs = [] {
        return DB::initNorviDb(false)->stringForQuery("select val from sys_conf where name = 'syncs'");
    };
    app().saveUserSyncs();
    EXPECT_FALSE(storedSyncs()) << "no registry, nothing stored";
    // The "Sina" class must be registered before setSyncs, and the registry is reset after saving
    // so later tests start without it.
    UserSyncUtil::registerSyncClass("Sina", [](std::weak_ptr<UserSyncBaseDelegate> registry) {
        return std::make_shared<StoredBindSync>(std::move(registry));
    });
    auto registry = std::make_shared<UserSyncUtil>();
    registry->setSyncs(json::array({json{{"login_type", "Sina"}, {"name", "微博"}}}));
    app().setUsUtil(registry);
    app().saveUserSyncs();
    UserSyncUtil::resetSyncClassesForTesting();
    const auto stored = storedSyncs();
    ASSERT_TRUE(stored);
    EXPECT_EQ(json::parse(*stored), json::array({json{{"login_type", "Sina"}, {"name", "微博"}}}));
    // The same JSON text is also kept in the app's config under "syncs".
    EXPECT_EQ(app().config().value("syncs", ""), *stored);
}

}  // namespace
}  // namespace norvi::signin

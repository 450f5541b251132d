// Signing in with a QQ or Sina account: the social service's sign-in over the sign-in screen, then
// `synclogin` with the account's identifiers and the reply by its status.

#include <gtest/gtest.h>

#include "account/LoginFixture.h"
#include "core/SysConfig.h"
#include "platform/ui/Button.h"

namespace norvi::signin {
namespace {

// Fixture that turns on both social settings and then pushes the sign-in screen, so each test
// starts with the QQ and Sina buttons' screen on top.
class SocialSignInTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // Both settings are set before push(), so the screen pushed afterwards is built with them
        // already on.
        app().sysCfg().setApi_qq(1);
        app().sysCfg().setApi_sina(1);
        push();
    }
    // One fixed account whose id "uid-77", token "tok-abc" and nickname are the values the request
    // checks below expect to find under each platform's keys.
    static SocialAccount account() { return SocialAccount{"uid-77", "tok-abc", "小明"}; }
};

// Each case names the keys that must match in the synclogin request and the keys that must be
// missing: Sina sends its id under sina_id and no nickname, while QQ sends qqv2_id and the
// nickname.
TEST_F(SocialSignInTest, EachPlatformSendsItsOwnKeys) {
    struct Case {
        const char* platform;
        json expected;
        std::vector<std::string> absent;
    } cases[] = {
        {"sina",
         {{"ctl", "synclogin"}, {"login_type", "Sina"}, {"sina_id", "uid-77"}, {"access_token", "tok-abc"}},
         {"nickname", "qqv2_id", "act"}},
        {"qq",
         {{"ctl", "synclogin"},
          {"login_type", "Qq"},
          {"qqv2_id", "uid-77"},
          {"access_token", "tok-abc"},
          {"nickname", "小明"}},
         {"sina_id", "act"}},
    };
    // One status-2 reply serves both cases; the loop expects it to raise no alert and to leave the
    // sign-in screen on top.
    server.reply("synclogin", "*", {{"status", 2}});
    // Counts synclogin requests across both cases, so answered() waits for the first and then the
    // second reply.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        (std::string(c.platform) == "qq" ? form().qqloginBtn : form().sinaloginBtn)->tap();
        ASSERT_TRUE(ShareService::shared().isSignInOpen());
        EXPECT_EQ(ShareService::shared().signIns().back().platform, c.platform);
        // The sign-in keeps its presenter as a weak pointer; lock() must give back the very
        // sign-in screen that tapped.
        EXPECT_EQ(ShareService::shared().signIns().back().presenter.lock(), login);
        ShareService::shared().finishSignIn(ShareResponse::kSuccess, account());
        // The progress overlay must already stand over the sign-in screen when the account
        // arrives, before the sync reply is handled.
        auto hud = ProgressHUD::HUDForView(login->view());
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->labelText(), "同步帐户中...");
        answered(++sent);
        const json request = server.lastRequest().dict();
        // value(key, "") turns a missing key into "", so a missing key fails the comparison with
        // the key's name instead of throwing.
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(request.value(key, ""), value) << key;
        for (const auto& key : c.absent) EXPECT_FALSE(request.contains(key)) << key;
        EXPECT_EQ(alert(), "") << "status 2 shows nothing";
        EXPECT_EQ(nav->topViewController(), login);
    }
}

// Cancelled, failed and 0 are each finished with a full account, and then a success with no
// account; none of these may reach the server.
TEST_F(SocialSignInTest, OnlyCode200GoesOn) {
    for (int code : {ShareResponse::kCancelled, ShareResponse::kFailed, 0}) {
        SCOPED_TRACE(code);
        form().qqloginBtn->tap();
        ShareService::shared().finishSignIn(code, account());
    }
    // A success that left no account behind sends nothing either.
    form().sinaloginBtn->tap();
    ShareService::shared().finishSignIn(ShareResponse::kSuccess);
    // Lets anything that would have been sent go out before the count is read; all four attempts
    // together must give zero requests, no alert and no overlay.
    settle();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(alert(), "");
    EXPECT_FALSE(ProgressHUD::HUDForView(login->view()));
    EXPECT_EQ(nav->topViewController(), login);
}

// A null reply is served as a hostile bad-base64 answer, which must end in the generic failure
// alert and no sign-in.
TEST_F(SocialSignInTest, SyncLoginRepliesByStatus) {
    struct Case {
        const char* name;
        json reply;  // null: no reply
        const char* alert;
        bool signedIn;
    } cases[] = {
        {"signed in", user({{"is_tmp", 1}}), "", true},
        {"refused", {{"status", 0}, {"info", "账号已停用"}}, "账号已停用", false},
        {"other status", {{"status", 3}, {"info", "x"}}, "", false},
        {"no reply", nullptr, "服务器访问失败", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored user is cleared and the app restarted before the screen is pushed, so each
        // case starts signed out on a fresh sign-in screen.
        app().setUserInfo("", "", "", "", "", "");
        restart();
        push();
        if (c.reply.is_null())
            server.hostile("synclogin", "*", HostileReply::Kind::BadBase64);
        else
            server.reply("synclogin", "*", c.reply);
        // Requests pile up across cases, so the wait targets one more than were seen before this
        // tap.
        const std::size_t before = server.requestCount();
        form().qqloginBtn->tap();
        ShareService::shared().finishSignIn(ShareResponse::kSuccess, account());
        answered(before + 1);
        EXPECT_EQ(alert(), c.alert);
        EXPECT_EQ(app().is_login(), c.signedIn);
        if (c.signedIn) {
            EXPECT_EQ(app().user_is_tmp(), "1");
        }
        // An unset flag counts as "0" through value_or, so a social sign-in must neither set it
        // nor turn it on.
        EXPECT_EQ(app().is_third_login().value_or("0"), "0") << "an external sign-in leaves is_third_login alone";
        // Half a second later the sign-in screen is gone only when the sign-in succeeded.
        advance(0.5);
        EXPECT_EQ(nav->topViewController() == login, !c.signedIn);
        // Alerts are closed and two more seconds pass so that nothing left over from this case
        // reaches the next one.
        closeAlerts();
        advance(2);
    }
}

// "wechat" is refused and opens nothing; a cancelled QQ sign-in keeps no account; a successful one
// keeps the token under "qq" only; finishing with nothing open returns false.
TEST_F(SocialSignInTest, TheStandInKeepsTheAccountOnlyOnSuccess) {
    auto& service = ShareService::shared();
    EXPECT_FALSE(service.signIn("wechat", login, {})) << "only qq and sina sign in";
    EXPECT_FALSE(service.isSignInOpen());
    ASSERT_TRUE(service.signIn("qq", login, {}));
    service.finishSignIn(ShareResponse::kCancelled, account());
    EXPECT_FALSE(service.account("qq"));
    ASSERT_TRUE(service.signIn("qq", login, {}));
    service.finishSignIn(ShareResponse::kSuccess, account());
    ASSERT_TRUE(service.account("qq"));
    EXPECT_EQ(service.account("qq")->accessToken, "tok-abc");
    EXPECT_FALSE(service.account("sina"));
    EXPECT_FALSE(service.finishSignIn(ShareResponse::kSuccess)) << "nothing open";
}

}  // namespace
}  // namespace norvi::signin

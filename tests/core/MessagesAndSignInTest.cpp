/*
 * Tests the app's user-facing messages and how it reacts to the sign-in status in server replies.
 * MessagesTest gives each test a fresh ViewController shown in navigation, then checks the plain
 * alert, the timed text note and the queued yes/no confirmations made through NorviMessage.
 * SignInStateTest adds a signed-in user and session. It feeds replies to NorviLoginState::apply
 * and checks the globals, the stored sys_conf rows, the state after a restart and which sign-in
 * screen is presented. SignInOverTheWireTest runs the same rule on a real request's reply from the
 * test server.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "core/HttpDelegate.h"
#include "core/MyNaController.h"
#include "core/NetworkManager.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "platform/storage/SecretStore.h"
#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewAnimation.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

class MessagesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The screen is shown inside navigation so its view can host notes and it can present a
        // sign-in stack.
        screen = std::make_shared<ViewController>();
        showInNavigation(screen);
    }
    void TearDown() override {
        // The test's own reference to the screen is dropped before the base teardown runs.
        screen.reset();
        AppFixture::TearDown();
    }
    std::shared_ptr<ViewController> screen;
};

// A plain alert has a fixed title, the given message and one button. It has no delegate, so the
// tap only closes it and leaves no visible alert.
TEST_F(MessagesTest, AlertHasTheFixedTitleAndOneClosingButton) {
    NorviMessage::alert("服务器访问失败");
    auto alert = AlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "温馨提示");
    EXPECT_EQ(alert->message(), "服务器访问失败");
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "知道了");
    EXPECT_FALSE(alert->delegate());
    alert->tapButton(0);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(MessagesTest, NoteHidesItselfAfterItsDelay) {
    // Each case pairs a delay argument with the time the note must be gone. No argument means 2 s.
    // A delay of 0 or below leaves no note even right after the call.
    struct Case {
        std::optional<int> delay;
        double hiddenAfter;
    } cases[] = {{std::nullopt, 2.0}, {5, 5.0}, {0, 0.0}, {-3, 0.0}};
    for (const auto& c : cases) {
        // -100 labels the no-argument case in the trace, since no real case uses that value.
        SCOPED_TRACE(c.delay.value_or(-100));
        if (c.delay)
            NorviMessage::alertMesssageNoBtn("已收藏", screen->view(), *c.delay);
        else
            NorviMessage::alertMesssageNoBtn("已收藏", screen->view());
        // Only positive delays are checked while visible. The note is a text-mode HUD covering the
        // screen's bounds with a margin of 12. For delay 5 the clock goes to 4.99, where it must
        // still be there, then to 5.01, where it must be gone.
        if (c.hiddenAfter > 0) {
            auto hud = ProgressHUD::HUDForView(screen->view());
            ASSERT_TRUE(hud);
            EXPECT_EQ(hud->mode(), ProgressHUD::Mode::Text);
            EXPECT_EQ(hud->labelText(), "已收藏");
            EXPECT_EQ(hud->margin(), 12);
            EXPECT_EQ(hud->frame(), screen->view()->bounds());
            advance(c.hiddenAfter - 0.01);
            EXPECT_TRUE(ProgressHUD::HUDForView(screen->view())) << "hidden too early";
            advance(0.02);
        }
        EXPECT_FALSE(ProgressHUD::HUDForView(screen->view()));
        advance(1);  // the fade-out animation's own bookkeeping
    }
    // A null view is allowed. The call must simply return, and nothing is asserted.
    NorviMessage::alertMesssageNoBtn("无视图", nullptr);
}

// Closing the screen before a 10 s note expires must also drop the note's hide timer, so no timer
// is left pending on the main loop.
TEST_F(MessagesTest, ANoteOnAClosedScreenLeavesNoTimer) {
    NorviMessage::alertMesssageNoBtn("提交成功", screen->view(), 10);
    screen.reset();
    closeAll();
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

// Confirmations are queued in AlertQueue, and only one is visible at a time. The next one appears
// once the current one is answered. Confirm runs the first handler and cancel the second, so only
// yes1 and no2 are recorded. The third prompt has null handlers, so tapping it adds nothing.
TEST_F(MessagesTest, ConfirmationsQueueAndRunTheirHandlers) {
    std::vector<std::string> ran;
    NorviMessage::alertYesAndNO(
        "确定删除吗？", [&] { ran.push_back("yes1"); }, [&] { ran.push_back("no1"); });
    NorviMessage::alertYesAndNO(
        "确定退出吗？", [&] { ran.push_back("yes2"); }, [&] { ran.push_back("no2"); });
    NorviMessage::alertYesAndNO("没有处理", nullptr, nullptr);

    auto first = AlertQueue::shared().current();
    ASSERT_TRUE(first);
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u) << "the second waits for the first";
    EXPECT_EQ(first->message(), "确定删除吗？");
    EXPECT_EQ(first->frame().size, Size(300, 200));
    ASSERT_EQ(first->numberOfButtons(), 2);
    EXPECT_EQ(first->buttonTitleAtIndex(first->cancelButtonIndex()), "取消");
    // The confirm button is whichever index is not the cancel index, so the test holds whichever
    // order the two buttons are in.
    int ok = first->cancelButtonIndex() == 0 ? 1 : 0;
    EXPECT_EQ(first->buttonTitleAtIndex(ok), "确定");
    EXPECT_EQ(first->buttonKindAtIndex(ok), 2);
    first->tapButton(ok);

    auto second = AlertQueue::shared().current();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->message(), "确定退出吗？");
    second->tapButton(second->cancelButtonIndex());

    auto third = AlertQueue::shared().current();
    ASSERT_TRUE(third);
    // Taps the non-cancel button of the prompt with null handlers, which must not crash and must
    // empty the queue.
    third->tapButton(third->cancelButtonIndex() == 0 ? 1 : 0);
    EXPECT_FALSE(AlertQueue::shared().current());
    EXPECT_EQ(ran, (std::vector<std::string>{"yes1", "no2"}));
}

// A one-button alert from the queue has a single confirm button and a negative cancel index, and
// tapping it closes it.
TEST_F(MessagesTest, OneButtonAlertOnlyCloses) {
    NorviMessage::alertOneBtn("已复制");
    auto alert = AlertQueue::shared().current();
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(alert->buttonKindAtIndex(0), 2);
    EXPECT_LT(alert->cancelButtonIndex(), 0);
    alert->tapButton(0);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

// Every test starts signed in with a full user record and a session, so each outcome can be
// compared with what was there before.
class SignInStateTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        auto& app = GlobalVariables::sharedInstance();
        app.setUserInfo("42", "lin", "secret", "lin@example.test", "13800000000", "http://pic.test/a.png");
        app.setSessionId("sess-9");
    }
    // Reads every name/val pair of sys_conf. A null column becomes an empty string, and a repeated
    // name keeps the last row read.
    std::map<std::string, std::string> stored() {
        std::map<std::string, std::string> out;
        auto db = DB::initNorviDb(false);
        auto rows = db->executeQuery("select name,val from sys_conf");
        while (rows && rows->next())
            out[rows->stringForColumn("name").value_or("")] = rows->stringForColumn("val").value_or("");
        return out;
    }
    // Signed out is checked in three places. Each in-memory field must be present and empty, since
    // value_or("x") turns an unset field into a failure. Each stored row must exist and read as
    // empty. After a restart the app is not logged in and shows a normal sign-in screen, not a
    // revalidation.
    void expectSignedOut() {
        auto& app = GlobalVariables::sharedInstance();
        for (auto* field : {&app.user_id(), &app.user_name(), &app.user_pwd(), &app.user_email(), &app.user_mobile(),
                            &app.user_avatar(), &app.session_id()})
            EXPECT_EQ(field->value_or("x"), "");
        auto rows = stored();
        for (const char* name :
             {"user_id", "user_name", "user_pwd", "user_email", "user_mobile", "user_avatar", "session_id"}) {
            ASSERT_TRUE(rows.count(name)) << name;
            // A stored value may be sealed or plain, and unsealOrPlain reads either, so the check
            // holds both ways.
            EXPECT_EQ(SecretStore::shared().unsealOrPlain(rows[name]), "") << name;
        }
        env().restart();
        EXPECT_FALSE(GlobalVariables::sharedInstance().is_login());
        EXPECT_EQ(GlobalVariables::sharedInstance().session_id().value_or(""), "");
        auto login = presentedLogin();
        ASSERT_TRUE(login);
        EXPECT_FALSE(login->isRevalidation());
    }
    // Returns the root of the MyNaController stack presented over the screen as a LoginController.
    // It returns null when no such stack is presented or its root is another type. It also expects
    // that stack to have no navigation delegate.
    std::shared_ptr<LoginController> presentedLogin() {
        auto nav = std::dynamic_pointer_cast<MyNaController>(screen->presentedViewController());
        if (!nav) return nullptr;
        EXPECT_FALSE(nav->delegate()) << "modal stacks have no navigation delegate";
        return std::dynamic_pointer_cast<LoginController>(nav->viewControllers().front());
    }
};

TEST_F(SignInStateTest, SignedOutReplyClearsUserAndSessionAndOpensSignIn) {
    EXPECT_EQ(NorviLoginState::apply(nlohmann::json::parse(R"({"user_login_status":0,"status":1})"), screen),
              NorviLoginState::Outcome::SignedOut);
    expectSignedOut();
}

// A reply with no user_login_status key is handled like status 0.
TEST_F(SignInStateTest, AMissingStatusCountsAsSignedOut) {
    EXPECT_EQ(NorviLoginState::apply(nlohmann::json::parse(R"({"status":1,"info":""})"), screen),
              NorviLoginState::Outcome::SignedOut);
    expectSignedOut();
}

// Status "2", given as a string, still selects Revalidate. The stored rows and the user and
// session globals stay as they were, and the sign-in screen opens in revalidation mode.
TEST_F(SignInStateTest, RevalidationKeepsEverything) {
    auto before = stored();
    EXPECT_EQ(NorviLoginState::apply(nlohmann::json{{"user_login_status", "2"}}, screen),
              NorviLoginState::Outcome::Revalidate);
    EXPECT_EQ(stored(), before);
    auto& app = GlobalVariables::sharedInstance();
    EXPECT_EQ(app.user_name(), "lin");
    EXPECT_EQ(app.user_pwd(), "secret");
    EXPECT_EQ(app.session_id(), "sess-9");
    auto login = presentedLogin();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isRevalidation());
}

// Status 1 means signed in and 5 is not recognised. Neither presents a screen or touches the
// session.
TEST_F(SignInStateTest, SignedInAndUnknownStatusesChangeNothing) {
    EXPECT_EQ(NorviLoginState::apply(nlohmann::json{{"user_login_status", 1}}, screen),
              NorviLoginState::Outcome::SignedIn);
    EXPECT_EQ(NorviLoginState::apply(nlohmann::json{{"user_login_status", 5}}, screen),
              NorviLoginState::Outcome::Ignored);
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_EQ(GlobalVariables::sharedInstance().session_id(), "sess-9");
}

}  // namespace
}  // namespace norvi

namespace norvi {
namespace {

// A screen that loads something and checks the sign-in status of its reply, as the account screens do.
class SignedInScreen : public ViewController, public HttpDelegate {
public:
    void load() {
        // The delegate is held through a weak pointer, so the manager does not keep the screen
        // alive. shared_from_this needs the screen to be owned by a shared_ptr before load is
        // called.
        manager.setDelegate(std::weak_ptr<HttpDelegate>(std::dynamic_pointer_cast<HttpDelegate>(shared_from_this())));
        nlohmann::json dict = {{"ctl", "uc_collect"}, {"act", "index"}};
        manager.startAsynchronous(dict, true, false);
    }
    void requestDone(const nlohmann::json* reply, const NetworkError*) override {
        // Every report is counted first, so tests can wait for failures as well as replies.
        ++replies;
        // A missing reply shows the server-failure alert and returns, so the sign-in rule runs
        // only on a reply that arrived.
        if (!reply) {
            NorviMessage::alert("服务器访问失败");
            return;
        }
        NorviLoginState::apply(*reply, shared_from_this());
    }
    NetworkManager manager;
    int replies = 0;
};

class SignInOverTheWireTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Points the app at the test server, then signs in with a session before the loading
        // screen is shown.
        useServer(server.domain(), {{"api", server.api()}});
        auto& app = GlobalVariables::sharedInstance();
        app.setUserInfo("42", "lin", "secret", "", "", "");
        app.setSessionId("sess-9");
        screen = std::make_shared<SignedInScreen>();
        showInNavigation(screen);
    }
    void TearDown() override {
        screen.reset();
        AppFixture::TearDown();
    }
    TestServer server;
    std::shared_ptr<SignedInScreen> screen;
};

// A reply with status 0 that arrives over the network clears the session and user name. It also
// presents a navigation stack whose root is the sign-in screen.
TEST_F(SignInOverTheWireTest, ASignedOutReplyClearsTheSessionAndOpensSignIn) {
    server.reply("uc_collect", "index", nlohmann::json{{"status", 1}, {"user_login_status", 0}});
    screen->load();
    ASSERT_TRUE(runUntil([&] { return screen->replies == 1; }));
    EXPECT_EQ(server.lastRequest().ctl, "uc_collect");
    EXPECT_EQ(GlobalVariables::sharedInstance().session_id().value_or("x"), "");
    EXPECT_EQ(GlobalVariables::sharedInstance().user_name().value_or("x"), "");
    auto nav = std::dynamic_pointer_cast<MyNaController>(screen->presentedViewController());
    ASSERT_TRUE(nav);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginController>(nav->viewControllers().front()));
}

// With the server stopped, the report has no reply. The failure alert shows, the session stays and
// no sign-in screen is presented.
TEST_F(SignInOverTheWireTest, AMissingReplyIsToldBeforeTheRule) {
    server.stop();
    screen->load();
    ASSERT_TRUE(runUntil([&] { return screen->replies == 1; }));
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message(), "服务器访问失败");
    EXPECT_EQ(GlobalVariables::sharedInstance().session_id(), "sess-9");
    EXPECT_FALSE(screen->presentedViewController());
}

}  // namespace
}  // namespace norvi

/*
 * Drives a probe screen through ScreenRequests and a ReplyRoutes table against a local test
 * server. The tests check which request names go out, how replies are matched to handlers, and
 * what each sign-in rule does to alerts, to pushed or presented sign-in screens, and to the stored
 * user and session. ProbeScreen counts every reply, records each handler it runs and keeps the
 * outcome of the last dispatch, so a test can wait on the count with runUntil and then compare the
 * handler list. Several tests call requestDone directly with built replies, skipping the network,
 * and clear alerts, presented screens and pushed screens between cases so each case starts from
 * the screen alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "core/HttpDelegate.h"
#include "core/ReplyRoutes.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "platform/storage/Database.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

using nlohmann::json;

// A read and an action on the same ctl: the tests below expect the read's reply to be stored and
// replayed, and the action's never to be.
constexpr auto kCart = ServerCall::read("cart", "index");
constexpr auto kAdd = ServerCall::action("cart", "add");

// A screen as the coming screens are written: declared calls, two request objects, one routes table.
class ProbeScreen : public ViewController, public HttpDelegate {
public:
    // One entry per handler run, as "<kind>:<tag of the reply>", where the tag is empty if the
    // reply has none.
    std::vector<std::string> handled;
    int replies = 0;
    ScreenRequests requests;
    ReplyRoutes<ProbeScreen>::Outcome lastOutcome{};

    // Set on load, before any test sends, so replies to the screen's requests reach requestDone.
    void viewDidLoad() override { requests.setDelegate(weakSelf<HttpDelegate>()); }
    void requestDone(const json* reply, const NetworkError*) override {
        // Built on the first reply and shared by every ProbeScreen. The specific entries sit above
        // those with an empty act, and the tests expect "index" and "set_default" to reach them.
        // "del" falls to the catch-all "cart" entry, and "save" falls to the catch-all
        // "uc_address" entry.
        static const ReplyRoutes<ProbeScreen> routes{
            {{"cart", "index", &ProbeScreen::applyCart, SignIn::Required},
             {"cart", "", &ProbeScreen::applyCartAction},
             {"", "sea", &ProbeScreen::applySearch},
             {"collect", "", &ProbeScreen::applySearch, SignIn::RequiredTellingInfo},
             {"fx", "", &ProbeScreen::applySearch, SignIn::RequiredPushingSignIn},
             {"uc_coupon", "", &ProbeScreen::applyList, SignIn::AlertOnly},
             {"uc_address", "set_default", &ProbeScreen::applyList, SignIn::TellingLoginInfo},
             {"uc_address", "", &ProbeScreen::applyList, SignIn::PushingSignIn}},
            NoReply::alert()};
        // Counted before dispatch, so runUntil also sees replies that reach no handler or end
        // signed out.
        ++replies;
        lastOutcome = routes.dispatch(*this, reply);
    }
    // value() gives "" for a missing tag, hence expectations such as "cart:".
    void applyCart(const json& reply) { handled.push_back("cart:" + reply.value("tag", std::string())); }
    void applyCartAction(const json& reply) { handled.push_back("action:" + reply.value("tag", std::string())); }
    void applySearch(const json&) { handled.push_back("search"); }
    void applyList(const json& reply) { handled.push_back("list:" + reply.value("tag", std::string())); }
};

class ScreenCallsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Points the app at this test's server, so every send below reaches it.
        useServer(server.domain());
        screen = std::make_shared<ProbeScreen>();
        nav = showInNavigation(screen);
    }
    void TearDown() override {
        screen.reset();
        nav.reset();
        AppFixture::TearDown();
    }
    // Gives -1 when the count query yields no value, which no expectation accepts.
    static long cachedReplies() {
        return DB::initNorviDb(false)->intForQuery("select count(*) from data_cached").value_or(-1);
    }

    TestServer server;
    std::shared_ptr<ProbeScreen> screen;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(ScreenCallsTest, TheDeclaredNamesWinOverArgumentsAndEmptyNamesAreNotSent) {
    server.reply("cart", "index", json{{"user_login_status", 1}});
    server.reply("", "sea", json{{"status", 1}});
    // The declared "cart"/"index" replace the "other" values passed as arguments, while page goes
    // out as given.
    screen->requests.send(kCart, {{"ctl", "other"}, {"act", "other"}, {"page", "2"}});
    ASSERT_TRUE(runUntil([&] { return screen->replies == 1; }));
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("ctl", ""), "cart");
    EXPECT_EQ(sent.value("act", ""), "index");
    EXPECT_EQ(sent.value("page", ""), "2");

    // With an empty ctl the request carries no ctl key at all, not an empty one.
    screen->requests.send(ServerCall::read("", "sea"));
    ASSERT_TRUE(runUntil([&] { return screen->replies == 2; }));
    EXPECT_FALSE(server.lastRequest().dict().contains("ctl")) << server.lastRequest().dict().dump();
    EXPECT_EQ(screen->handled, (std::vector<std::string>{"cart:", "search"}));
}

TEST_F(ScreenCallsTest, AnActionSurvivesAReloadAndIsNeverReplayedFromTheCache) {
    HostileReply slow;
    slow.kind = HostileReply::Kind::SlowDrip;
    slow.dripIntervalMs = 2;
    server.hostile("cart", "add", slow);
    server.reply("cart", "index", json{{"user_login_status", 1}, {"tag", "fresh"}});

    // The reload sent while the action is under way must not end it.
    screen->requests.send(kAdd, {{"id", 7}});
    // The read goes out while the slow-drip action is still answering. Two reports show the read
    // did not end the action.
    screen->requests.send(kCart);
    ASSERT_TRUE(runUntil([&] { return screen->replies == 2; }, 10));
    EXPECT_EQ(screen->handled.size(), 2u);
    // Only the read's reply is written to data_cached. The action's reply is never stored.
    EXPECT_EQ(cachedReplies(), 1) << "only the read's reply is stored";

    // With the server gone the read falls back on its stored reply; the action reports that nothing came.
    server.stop();
    screen->handled.clear();
    // With the server gone, the read reports the stored "fresh" reply from the first round.
    screen->requests.send(kCart);
    ASSERT_TRUE(runUntil([&] { return screen->replies == 3; }));
    EXPECT_EQ(screen->handled, (std::vector<std::string>{"cart:fresh"}));
    // The action has nothing stored to fall back on, so it reports no reply. No handler runs,
    // NoReply::alert() shows the failure message, and nothing stays in flight.
    screen->requests.send(kAdd);
    ASSERT_TRUE(runUntil([&] { return screen->replies == 4; }));
    EXPECT_EQ(screen->handled.size(), 1u);
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::visibleAlerts().front()->message(), "服务器访问失败");
    EXPECT_FALSE(screen->requests.isRequestInFlight());
}

TEST_F(ScreenCallsTest, RoutesFollowTheEchoedNamesAndTheSignInRule) {
    using Outcome = ReplyRoutes<ProbeScreen>::Outcome;
    struct Case {
        const char* name;
        json reply;
        Outcome outcome;
        std::vector<std::string> handled;
        bool signInShown;
    } cases[] = {
        {"signed in",
         json{{"ctl", "cart"}, {"act", "index"}, {"user_login_status", 1}, {"tag", "a"}},
         Outcome::Handled,
         {"cart:a"},
         false},
        {"status as text",
         json{{"ctl", "cart"}, {"act", "index"}, {"user_login_status", "1"}},
         Outcome::Handled,
         {"cart:"},
         false},
        {"signed out", json{{"ctl", "cart"}, {"act", "index"}, {"user_login_status", 0}}, Outcome::SignedOut, {}, true},
        {"no status", json{{"ctl", "cart"}, {"act", "index"}}, Outcome::SignedOut, {}, true},
        {"other act of the same ctl",
         json{{"ctl", "cart"}, {"act", "del"}, {"tag", "d"}},
         Outcome::Handled,
         {"action:d"},
         false},
        {"act alone", json{{"act", "sea"}}, Outcome::Handled, {"search"}, false},
        {"unknown", json{{"ctl", "user"}, {"act", "index"}}, Outcome::Unrouted, {}, false},
        {"not an object", json::array({1, 2}), Outcome::Unrouted, {}, false},
    };
    // "status as text" shows that "1" as a string counts as signed in. "no status" counts as
    // signed out for a Required route and presents sign-in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->handled.clear();
        // Called directly, so the route is picked from the reply's own ctl and act. "act alone"
        // matches the entry whose ctl is empty.
        screen->requestDone(&c.reply, nullptr);
        EXPECT_EQ(screen->lastOutcome, c.outcome);
        EXPECT_EQ(screen->handled, c.handled);
        EXPECT_EQ(static_cast<bool>(screen->presentedViewController()), c.signInShown);
        // Dismissed so the next case's presented-screen check starts with nothing shown.
        if (screen->presentedViewController()) screen->dismissViewController(false);
    }
    // A null reply matches no route. It ends as NoReply and shows the NoReply::alert() message.
    screen->requestDone(nullptr, nullptr);
    EXPECT_EQ(screen->lastOutcome, Outcome::NoReply);
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::visibleAlerts().front()->message(), "服务器访问失败");
}

// The ways a route can send a signed-out user to sign in: each clears the user and the session, and each says
// it its own way; a route that is signed in or asked to revalidate clears nothing.
TEST_F(ScreenCallsTest, SignedOutWaysOfTheSignInRoutes) {
    struct Case {
        const char* name;
        json reply;
        std::string alert;  // "" for none
        bool presented, pushed, cleared;
    } cases[] = {
        {"plain", json{{"ctl", "cart"}, {"act", "index"}, {"user_login_status", 0}, {"info", "x"}}, "", true, false,
         true},
        {"telling info", json{{"ctl", "collect"}, {"user_login_status", 0}, {"info", "登录超时"}}, "登录超时", true,
         false, true},
        {"pushing", json{{"ctl", "fx"}, {"user_login_status", "0"}, {"info", "x"}}, "请先登录账号", false, true, true},
        {"pushing, revalidate", json{{"ctl", "fx"}, {"user_login_status", 2}}, "", true, false, false},
        {"telling info, signed in", json{{"ctl", "collect"}, {"user_login_status", 1}}, "", false, false, false},
    };
    auto& app = GlobalVariables::sharedInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored before each case, because the signed-out cases clear it.
        app.setUserInfo("7", "amy", "pw", "", "", "");
        app.setSessionId("s1");
        screen->requestDone(&c.reply, nullptr);
        const auto alerts = AlertView::visibleAlerts();
        EXPECT_EQ(alerts.empty() ? "" : alerts.front()->message(), c.alert);
        EXPECT_EQ(static_cast<bool>(screen->presentedViewController()), c.presented);
        // A pushed sign-in screen shows up as the navigation's top, while a presented one shows up
        // through presentedViewController. The two are checked separately.
        const auto top = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
        EXPECT_EQ(static_cast<bool>(top), c.pushed);
        if (top) {
            EXPECT_TRUE(top->isShowBack());
        }
        // In every case the user name and the session are cleared together or not at all.
        // Revalidation (status 2) keeps both.
        EXPECT_EQ(app.user_name().value_or("") == "", c.cleared);
        EXPECT_EQ(app.session_id().value_or("") == "", c.cleared);
        AlertView::dismissAllForTesting();
        if (screen->presentedViewController()) screen->dismissViewController(false);
        // Pops any pushed sign-in screen, so the next case sees the probe screen on top again.
        if (top) nav->popToRootViewControllerAnimated(false);
    }
}

// A route that only tells the sign-in status: the alert for 0, none and 2, the handler for every status but
// 2, and never a sign-in screen or a cleared user.
TEST_F(ScreenCallsTest, AlertOnlyRouteTellsTheStatusAndStillTakesTheSignedOutReply) {
    using Outcome = ReplyRoutes<ProbeScreen>::Outcome;
    struct Case {
        const char* name;
        json status;  // null: the reply has none
        Outcome outcome;
        bool alerted;
    } cases[] = {
        {"signed in", 1, Outcome::Handled, false},
        {"signed out", 0, Outcome::Handled, true},
        {"no status", nullptr, Outcome::Handled, true},
        {"session to renew", 2, Outcome::SignedOut, true},
        {"session to renew, as text", "2", Outcome::SignedOut, true},
        {"unknown status", 5, Outcome::Handled, false},
    };
    auto& app = GlobalVariables::sharedInstance();
    app.setUserInfo("7", "amy", "pw", "", "", "");
    app.setSessionId("s1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json reply{{"ctl", "uc_coupon"}, {"tag", "t"}};
        // A null status leaves the key out of the reply. The AlertOnly route alerts for that as it
        // does for 0.
        if (!c.status.is_null()) reply["user_login_status"] = c.status;
        screen->handled.clear();
        screen->requestDone(&reply, nullptr);
        EXPECT_EQ(screen->lastOutcome, c.outcome);
        // The handler runs only on Handled, which here is every status except 2, as a number or as
        // text.
        EXPECT_EQ(screen->handled,
                  c.outcome == Outcome::Handled ? std::vector<std::string>{"list:t"} : std::vector<std::string>{});
        const auto alerts = AlertView::visibleAlerts();
        EXPECT_EQ(alerts.empty() ? "" : alerts.front()->message(), c.alerted ? "请先登陆后，再操作." : "");
        // AlertOnly never presents or pushes sign-in, and never clears the user or session checked
        // below.
        EXPECT_FALSE(screen->presentedViewController());
        EXPECT_EQ(nav->topViewController(), screen);
        EXPECT_EQ(app.user_name().value_or(""), "amy");
        EXPECT_EQ(app.session_id().value_or(""), "s1");
        AlertView::dismissAllForTesting();
    }
}

// Routes that take only 1 as signed in: one tells the reply's login_info, the other pushes the sign-in screen
// over the screen (which stays beneath it with its input); neither clears the stored user.
TEST_F(ScreenCallsTest, RoutesThatTakeOnlyOneAsSignedIn) {
    using Outcome = ReplyRoutes<ProbeScreen>::Outcome;
    // Mixes the number 1 with 0, a missing status, 2 as a number and as text, and 5. The loop
    // expects only the first to count as signed in.
    const json statuses[] = {1, 0, nullptr, 2, "2", 5};
    auto& app = GlobalVariables::sharedInstance();
    // "set_default" reaches the TellingLoginInfo entry. "save" matches only the catch-all
    // uc_address entry, which uses PushingSignIn.
    for (const char* act : {"set_default", "save"}) {
        const bool tells = std::string(act) == "set_default";
        for (const auto& status : statuses) {
            SCOPED_TRACE(std::string(act) + " " + status.dump());
            app.setUserInfo("7", "amy", "pw", "", "", "");
            app.setSessionId("s1");
            json reply{{"ctl", "uc_address"}, {"act", act}, {"tag", "a"}, {"login_info", "请重新登录"}};
            if (!status.is_null()) reply["user_login_status"] = status;
            screen->handled.clear();
            screen->requestDone(&reply, nullptr);
            // A json value equals 1 only when it is that number, so "2", 2, 5, 0 and a missing
            // status all count as signed out.
            const bool signedIn = status == 1;
            EXPECT_EQ(screen->lastOutcome, signedIn ? Outcome::Handled : Outcome::SignedOut);
            EXPECT_EQ(screen->handled.size(), signedIn ? 1u : 0u);
            const auto alerts = AlertView::visibleAlerts();
            // Only the TellingLoginInfo route shows the reply's login_info as its alert.
            EXPECT_EQ(alerts.empty() ? "" : alerts.front()->message(), !signedIn && tells ? "请重新登录" : "");
            EXPECT_EQ(app.user_name().value_or(""), "amy");
            // The sign-in screen is pushed only for "save". In every case the probe screen stays
            // first in the stack beneath it.
            EXPECT_EQ(nav->topViewController()->className() == "LoginController", !signedIn && !tells);
            EXPECT_EQ(nav->viewControllers().front(), screen);
            EXPECT_FALSE(screen->presentedViewController());
            AlertView::dismissAllForTesting();
            // Pops back to the probe screen, so the next iteration's top-of-stack check starts
            // clean.
            nav->popToRootViewControllerAnimated(false);
        }
    }
}

}  // namespace
}  // namespace norvi

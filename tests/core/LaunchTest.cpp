/*
 * Tests app start-up through AppDelegate against a TestServer that answers the "init" request.
 * AppFixture provides the settings and temporary files. SetUp and TearDown reset every shared
 * platform service and capture log lines, so no test sees another's registrations. The tests check
 * the first screen chosen, how the init reply fills GlobalVariables and what a restart keeps of
 * it, the keys handed to the map, statistics, share and push services, and how return addresses,
 * Alipay and WeChat results and push events are routed. A second fixture checks the fallback
 * domain provider for settings that name no server.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/AdController.h"
#include "core/AppDelegate.h"
#include "core/GlobalVariables.h"
#include "core/MainController.h"
#include "core/NewfeatureController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Alipay.h"
#include "platform/services/MapManager.h"
#include "platform/services/PushService.h"
#include "platform/services/QQ.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemInfo.h"
#include "platform/services/UsageStatistics.h"
#include "platform/services/WeChat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

using nlohmann::json;

// Called on both SetUp and TearDown, so a service singleton carries no state into a test or out of
// it.
void resetServices() {
    MapManager::shared().resetForTesting();
    UsageStatistics::shared().resetForTesting();
    ShareService::shared().resetForTesting();
    PushService::shared().resetForTesting();
    WeChat::shared().resetForTesting();
    Alipay::shared().resetForTesting();
    QQ::shared().resetForTesting();
    SystemInfo::shared().resetForTesting();
}

class LaunchTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        resetServices();
        // Collected lines let tests expect exact messages, or none at all after a clean launch.
        setLogSinkForTesting([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        // The observer's callback captures this, so it is removed before the fixture goes away.
        // app is null in a test that never launched, hence the checks before detaching the root
        // controller.
        NotificationCenter::defaultCenter().removeObserver(this);
        if (app && app->window()) app->window()->setRootViewController(nullptr);
        app.reset();
        resetServices();
        AppFixture::TearDown();
    }

    // Settings pointing at the test server (or at a closed port when none), with extra entries.
    void settings(const std::map<std::string, std::string>& extra = {}, bool reachable = true) {
        useServer(reachable ? server.domain() : "127.0.0.1:1", extra);
    }
    GlobalVariables& state() { return GlobalVariables::sharedInstance(); }
    void launch() {
        app = std::make_shared<AppDelegate>();
        ASSERT_TRUE(app->didFinishLaunchingWithOptions(json::object()));
    }
    // Ends this run and loads the state again from the files, as the next start would.
    void restartState() {
        app->window()->setRootViewController(nullptr);
        app.reset();
        advance(10);
        env().restart();
    }
    std::shared_ptr<ViewController> root() const { return app->window()->rootViewController(); }
    // Starts a fresh record; each notification's object is appended, with no value meaning it was
    // posted without one.
    void watch(const std::string& name) {
        posted.clear();
        NotificationCenter::defaultCenter().addObserver(this, name,
                                                        [this](const Notification& n) { posted.push_back(n.object); });
    }
    // The message of the most recently shown alert, or "" when no alert is visible or it has no
    // message.
    std::string lastAlert() const {
        auto alerts = AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.back()->message().value_or("");
    }

    TestServer server;
    std::shared_ptr<AppDelegate> app;
    std::vector<std::string> logLines;
    std::vector<std::optional<std::string>> posted;
};

TEST_F(LaunchTest, FirstScreenFollowsFirstRunAndPageCount) {
    struct Case {
        const char* first;
        const char* pageCount;
        const char* screen;
    };
    // With is_first_installation "0", a page count above 1 leads to NewfeatureController, exactly
    // 1 to AdController, and 0, negative or empty to MainController. With "1" the main screen
    // comes up whatever the count.
    const Case cases[] = {
        {"0", "3", "NewfeatureController"}, {"0", "2", "NewfeatureController"}, {"0", "1", "AdController"},
        {"0", "0", "MainController"},       {"0", "-2", "MainController"},      {"0", "", "MainController"},
        {"1", "3", "MainController"},       {"1", "1", "MainController"},
    };
    // One init reply serves every case, since each case restarts the state but not the server.
    server.reply("init", "*", json{{"status", 1}, {"city_id", 3}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.pageCount);
        settings();
        state().setIsFirstInstallation(c.first);
        state().setAppPageCount(c.pageCount);
        launch();
        EXPECT_EQ(root()->className(), c.screen);
        EXPECT_TRUE(app->window()->isKeyWindow());
        EXPECT_EQ(app->window()->backgroundColor(), Color::white());
        // Every launch ends as a later run.
        restartState();
        // Whatever the flag was before, a completed launch stores "0".
        EXPECT_EQ(state().is_first_installation().value_or(""), "0");
    }
}

TEST_F(LaunchTest, InitReplyFillsConfigurationCitySessionAndUser) {
    settings({{"weixin_appId", "wxSETTINGS"}, {"app_name", "norvi"}});
    state().setUserInfo("7", "kept", "pw", "k@example.com", "130", "a.png");
    state().setSessionId("old-session");
    server.reply("init", "*",
                 json{{"status", 1},
                      {"city_id", "15"},
                      {"user", json::object()},
                      {"wx_app_key", ""},
                      {"citylist", json::array({json{{"id", "15"}, {"name", "福州"}}})}});
    launch();
    ASSERT_TRUE(server.waitForRequests(1));
    auto sent = server.request(0).dict();
    EXPECT_EQ(sent.value("ctl", ""), "init");
    EXPECT_EQ(sent.value("device_type", ""), "ios");
    // The request's "email" field carries the stored user name, not the stored e-mail address.
    EXPECT_EQ(sent.value("email", ""), "kept");

    EXPECT_EQ(state().curCityID(), 15);
    EXPECT_EQ(state().getCurCityName(), "福州");
    // A reply without a session id stores the empty one; an empty user object keeps the stored user.
    restartState();
    EXPECT_EQ(state().session_id().value_or("?"), "");
    EXPECT_EQ(state().user_name().value_or(""), "kept");
    EXPECT_EQ(state().user_id().value_or(""), "7");
    // No server key: WeChat is registered with the settings' id.
    EXPECT_EQ(WeChat::shared().appId(), "wxSETTINGS");
    EXPECT_EQ(WeChat::shared().appDescription(), "norvi");
}

// A user object with entries replaces every stored user field; fields it leaves out, such as the
// password, e-mail and avatar, become empty. The numeric id 12 is stored as "12".
TEST_F(LaunchTest, InitReplyWithUserEntriesReplacesTheUserAndServerWeChatKeyWins) {
    settings({{"weixin_appId", "wxSETTINGS"}});
    state().setUserInfo("7", "kept", "pw", "k@example.com", "130", "a.png");
    server.reply("init", "*",
                 json{{"status", 1},
                      {"sess_id", "s-9"},
                      {"wx_app_key", "wxSERVER"},
                      {"user", json{{"id", 12}, {"user_name", "amy"}, {"is_tmp", 1}, {"mobile", "139"}}}});
    launch();
    restartState();
    EXPECT_EQ(state().session_id().value_or(""), "s-9");
    EXPECT_EQ(state().user_id().value_or(""), "12");
    EXPECT_EQ(state().user_name().value_or(""), "amy");
    EXPECT_EQ(state().user_pwd().value_or("?"), "");
    EXPECT_EQ(state().user_email().value_or("?"), "");
    EXPECT_EQ(state().user_mobile().value_or(""), "139");
    EXPECT_EQ(state().user_avatar().value_or("?"), "");
    EXPECT_EQ(state().user_is_tmp().value_or(""), "1");
    EXPECT_EQ(WeChat::shared().appId(), "wxSERVER");
}

TEST_F(LaunchTest, NoReplyLeavesCityMinusOneAndTheStoredState) {
    settings({}, /*reachable=*/false);
    state().setUserInfo("7", "kept", "pw", "", "", "");
    state().setSessionId("old-session");
    launch();
    // Without a reply the city stays -1, no city list is set, and the stored session and user are
    // untouched; start-up still reaches the main screen.
    EXPECT_EQ(state().curCityID(), -1);
    EXPECT_FALSE(state().sysCfg().city_list().has_value());
    EXPECT_EQ(state().session_id().value_or(""), "old-session");
    EXPECT_EQ(state().user_name().value_or(""), "kept");
    EXPECT_EQ(root()->className(), "MainController");
}

TEST_F(LaunchTest, ServicesGetTheKeysOfTheSettings) {
    settings({{"host", "www."},
              {"baidu_map_key", "map-key"},
              {"umeng_key", "um-key"},
              {"umeng_push_appkey", "push-key"},
              {"weixin_appId", "wxA"},
              {"weixin_secret", "wxS"},
              {"qq_appId", "qqA"},
              {"qq_secret", "qqS"}});
    server.reply("init", "*", json{{"status", 1}});
    launch();
    EXPECT_EQ(MapManager::shared().startedKeys(), std::vector<std::string>{"map-key"});
    // The app delegate itself is registered as the map manager's listener.
    EXPECT_EQ(MapManager::shared().listener().get(), static_cast<MapGeneralListener*>(app.get()));
    auto& stats = UsageStatistics::shared();
    EXPECT_EQ(stats.appKey(), "um-key");
    // Statistics start with report policy 0, no channel id and encryption on.
    EXPECT_EQ(stats.reportPolicy(), 0);
    EXPECT_FALSE(stats.channelId().has_value());
    EXPECT_TRUE(stats.isEncryptEnabled());
    auto& share = ShareService::shared();
    EXPECT_EQ(share.appKey(), "um-key");
    ASSERT_TRUE(share.weChat() && share.qq());
    // Host and domain run together, without a dot.
    const std::string link = "www." + server.domain();
    EXPECT_EQ(share.weChat()->appId, "wxA");
    EXPECT_EQ(share.weChat()->secret, "wxS");
    EXPECT_EQ(share.weChat()->url, link);
    EXPECT_EQ(share.qq()->appId, "qqA");
    EXPECT_EQ(share.qq()->secret, "qqS");
    EXPECT_EQ(share.qq()->url, link);
    EXPECT_TRUE(share.qqSupportsWebView());
    EXPECT_EQ(share.sinaSsoRedirect().value_or(""), ShareService::kSinaSsoRedirectURL);
    auto& push = PushService::shared();
    EXPECT_EQ(push.appKey(), "push-key");
    // Push logging is switched on by two calls, both with true.
    EXPECT_EQ(push.logEnabledCalls(), (std::vector<bool>{true, true}));
    // System 8.0: user notification settings with the one category of two actions.
    EXPECT_EQ(push.userNotificationTypes(), 7u);
    EXPECT_EQ(push.remoteNotificationTypes(), 0u);
    ASSERT_EQ(push.categories().size(), 1u);
    const auto& category = push.categories()[0];
    EXPECT_EQ(category.identifier, "category1");
    ASSERT_EQ(category.actions.size(), 2u);
    EXPECT_EQ(category.actions[0].identifier, "action1_identifier");
    EXPECT_EQ(category.actions[0].title, "Accept");
    EXPECT_EQ(category.actions[0].activationMode, NotificationAction::ActivationMode::Foreground);
    EXPECT_EQ(category.actions[1].identifier, "action2_identifier");
    EXPECT_EQ(category.actions[1].title, "Reject");
    EXPECT_EQ(category.actions[1].activationMode, NotificationAction::ActivationMode::Background);
    EXPECT_TRUE(category.actions[1].authenticationRequired);
    EXPECT_TRUE(category.actions[1].destructive);
    EXPECT_EQ(Application::shared().statusBarStyle(), Application::StatusBarStyle::LightContent);
    // A launch with every key accepted logs nothing.
    EXPECT_TRUE(logLines.empty());
}

// On system 7.1 the remote notification types are registered with no categories; a refused map key
// logs exactly one line, and the launch goes on to the main screen.
TEST_F(LaunchTest, OlderSystemRegistersRemoteTypesAndRefusedMapKeyIsLogged) {
    settings({{"baidu_map_key", "bad"}});
    MapManager::shared().markKeyBadForTesting("bad");
    SystemInfo::shared().setSystemVersion("7.1");
    server.reply("init", "*", json{{"status", 1}});
    launch();
    EXPECT_EQ(PushService::shared().remoteNotificationTypes(), 7u);
    EXPECT_TRUE(PushService::shared().categories().empty());
    EXPECT_EQ(logLines, std::vector<std::string>{"manager start failed!"});
    EXPECT_EQ(root()->className(), "MainController");
}

TEST_F(LaunchTest, ForegroundClearsBadgeAndLocalNotifications) {
    settings();
    server.reply("init", "*", json{{"status", 1}});
    launch();
    Application::shared().setApplicationIconBadgeNumber(4);
    Application::shared().scheduleLocalNotification(LocalNotification{});
    // Coming to the foreground zeroes the badge and cancels local notifications with a single
    // call.
    app->applicationWillEnterForeground();
    EXPECT_EQ(Application::shared().applicationIconBadgeNumber(), 0);
    EXPECT_EQ(Application::shared().cancelAllLocalNotificationsCount(), 1);
}

TEST_F(LaunchTest, ReturnAddressesReachTheRightService) {
    settings();
    server.reply("init", "*", json{{"status", 1}});
    launch();
    struct Case {
        const char* url;
        bool openUrlOperation;  // the four-argument operation, else handleOpenURL
        bool toWeChat;
    };
    // A WeChat pay address goes to WeChat through either entry point, but an oauth address only
    // through handleOpenURL; through openURL it goes to ShareService and QQ, as the QQ and Alipay
    // addresses do.
    const Case cases[] = {
        {"wx123://pay/?returnKey=1", false, true}, {"wx123://pay/?returnKey=1", true, true},
        {"wx123://oauth?code=1", false, true},     {"wx123://oauth?code=1", true, false},
        {"tencent100://qzapp/done", false, false}, {"norvi://safepay/?resultStatus=6001&memo=x", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + (c.openUrlOperation ? " open" : " handle"));
        // Reset per case, so each count reflects only this one call.
        WeChat::shared().resetForTesting();
        ShareService::shared().resetForTesting();
        QQ::shared().resetForTesting();
        if (c.openUrlOperation)
            app->openURL(c.url, "com.other.app", nullptr);
        else
            app->handleOpenURL(c.url);
        EXPECT_EQ(WeChat::shared().handledURLs().size(), c.toWeChat ? 1u : 0u);
        EXPECT_EQ(ShareService::shared().handledURLs().size(), c.toWeChat ? 0u : 1u);
        EXPECT_EQ(QQ::shared().handledURLs().size(), c.toWeChat ? 0u : 1u);
        AlertView::dismissAllForTesting();
    }
    // handleOpenURL reports the QQ address as handled.
    EXPECT_TRUE(app->handleOpenURL("tencent100://qzapp/done"));
}

TEST_F(LaunchTest, AlipayReturnPostsTheOrderNumberOrShowsTheMessage) {
    settings();
    server.reply("init", "*", json{{"status", 1}});
    launch();
    watch("check_order_status");
    struct Case {
        int status;
        const char* result;
        std::optional<std::string> posted;  // nullopt: posted without object
        bool posts;
        const char* alert;
    };
    // Status 9000 posts the quoted out_trade_no, even when it is empty, or posts with no object
    // when the marker or its closing quote is missing. Any other status posts nothing and shows
    // the message text passed as the result's third field.
    const Case cases[] = {
        {9000, "partner=\"2088\"&out_trade_no=\"A17\"&subject=\"x\"", std::string("A17"), true, ""},
        {9000, "&out_trade_no=\"\"", std::string(""), true, ""},
        // Without the marker, or without its closing quote, the payment screen asks the server.
        {9000, "partner=\"2088\"&subject=\"x\"", std::nullopt, true, ""},
        {9000, "&out_trade_no=\"A17", std::nullopt, true, ""},
        {6001, "&out_trade_no=\"A17\"", std::nullopt, false, "用户中途取消"},
        {4000, "", std::nullopt, false, "订单支付失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        posted.clear();
        AlertView::dismissAllForTesting();
        app->openURL(Alipay::returnURL("norvi", AlipayResult{c.status, c.result, c.alert}), "", nullptr);
        if (c.posts) {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0], c.posted);
            EXPECT_EQ(lastAlert(), "");
        } else {
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(lastAlert(), c.alert);
        }
    }
    // Not an Alipay address: nothing.
    posted.clear();
    // Status 9000 on an address other than safepay posts nothing.
    app->openURL("norvi://other/?resultStatus=9000", "", nullptr);
    EXPECT_TRUE(posted.empty());
}

TEST_F(LaunchTest, WeChatResponsesShowTheirMessage) {
    settings({{"weixin_appId", "wx123"}});
    server.reply("init", "*", json{{"status", 1}});
    launch();
    watch("check_order_status");
    struct Case {
        WeChatResponse::Kind kind;
        int code;
        const char* message;
        bool posts;
    };
    // A successful payment shows its message and posts with no object. Payment codes -2 and -1
    // have their own messages; any other code, and any response that is not a payment, shows
    // "errcode:" followed by the code.
    const Case cases[] = {
        {WeChatResponse::Kind::Payment, 0, "支付成功！", true},
        {WeChatResponse::Kind::Payment, -2, "用户取消", false},
        {WeChatResponse::Kind::Payment, -1, "支付失败", false},
        {WeChatResponse::Kind::Payment, -5, "errcode:-5", false},
        {WeChatResponse::Kind::Other, 0, "errcode:0", false},
        {WeChatResponse::Kind::Other, -2, "errcode:-2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        posted.clear();
        AlertView::dismissAllForTesting();
        // The return address is handled first; respond must then report that the response was
        // delivered.
        app->handleOpenURL("wx123://pay/?returnKey=1");
        ASSERT_TRUE(WeChat::shared().respond(WeChatResponse{c.kind, c.code, ""}));
        EXPECT_EQ(lastAlert(), c.message);
        ASSERT_EQ(posted.size(), c.posts ? 1u : 0u);
        if (c.posts) {
            EXPECT_FALSE(posted[0].has_value());
        }
    }
}

TEST_F(LaunchTest, PushTokenAndMessagesGoToThePushService) {
    settings();
    server.reply("init", "*", json{{"status", 1}});
    launch();
    // The token bytes and the notification payload reach the push service unchanged.
    app->didRegisterForRemoteNotificationsWithDeviceToken({1, 2, 3});
    app->didReceiveRemoteNotification(json{{"aps", {{"alert", "hi"}}}});
    EXPECT_EQ(PushService::shared().deviceToken(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(PushService::shared().receivedNotifications().size(), 1u);
}

}  // namespace
}  // namespace norvi

namespace norvi {
namespace {

// The host program's server for settings that name none: asked once while the state loads, kept in memory.
class FallbackDomainTest : public AppFixture {
protected:
    void TearDown() override {
        // The provider lambda captures a test's local counter by reference, so it is cleared
        // before that counter goes out of scope.
        GlobalVariables::setFallbackDomainProvider(nullptr);
        AppFixture::TearDown();
    }
};

TEST_F(FallbackDomainTest, FallbackDomainFillsOnlyAnEmptyDomainForThisRun) {
    int asked = 0;
    GlobalVariables::setFallbackDomainProvider([&] {
        ++asked;
        return std::string("127.0.0.1:4567");
    });
    // Empty settings make the load ask the provider once; its domain fills both the address and
    // the "domain" entry.
    useServer("");
    EXPECT_EQ(asked, 1);
    auto& state = GlobalVariables::sharedInstance();
    EXPECT_EQ(state.system_url(), "http://127.0.0.1:4567/mapi/index.php");
    EXPECT_EQ(state.configText("domain").value_or(""), "127.0.0.1:4567");
    // Settings that name a server keep it and never ask.
    useServer("shop.example.test");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(GlobalVariables::sharedInstance().system_url(), "http://shop.example.test/mapi/index.php");
}

}  // namespace
}  // namespace norvi

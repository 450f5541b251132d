/*
 * Checks CodeSender, the verification-code sender that the account screens share, through a
 * minimal host screen that wires it up the way those screens do. Each CodeSenderSetup factory
 * gives one member its behaviour: how the number is checked, what the request carries, how the
 * reply's info is told, what the countdown titles look like, and whether leaving the screen resets
 * the button. The host attaches the sender once its view exists, sends every request result
 * through takesReply and replied, then calls requestEnded, and tells the sender when the screen
 * disappears. Many tests call replied() directly with crafted replies so that countdowns can be
 * driven without the server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/CodeSender.h"
#include "account/CodeSenderSetup.h"
#include "core/GlobalVariables.h"
#include "core/HttpDelegate.h"
#include "core/NorviMessage.h"
#include "core/ScreenRequests.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Color.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using nlohmann::json;

// The smallest screen that owns a code sender as the account screens do: a code button, its own request
// objects, the sender's reply route and the reset when it disappears.
class CodeHostScreen : public ViewController, public HttpDelegate {
public:
    // The setup is taken by value and moved into the sender, which keeps it for the screen's
    // lifetime.
    explicit CodeHostScreen(CodeSenderSetup setup) : sender(std::move(setup)) {}

    void loadView() override {
        auto root = std::make_shared<View>(Screen::main().bounds());
        codeBtn = std::make_shared<Button>(Rect(200, 100, 100, 40));
        // "获取验证码" is the title the tests expect back after a refusal or a reset.
        codeBtn->setTitle(std::string("获取验证码"), ControlState::Normal);
        root->addSubview(codeBtn);
        setView(root);
    }
    void viewDidLoad() override {
        // The request objects get a weak delegate, so a request in flight does not keep the screen
        // alive.
        requests.setDelegate(weakSelf<HttpDelegate>());
        // Attaching waits for the view, because the sender needs both the button and the view it
        // puts its overlays on.
        sender.attach(codeBtn, view());
    }
    void viewDidDisappear(bool animated) override {
        ViewController::viewDidDisappear(animated);
        // The sender decides from its setup whether a disappearance stops the countdown.
        sender.screenDisappeared();
    }
    // A missing reply gets the generic alert, and a reply the sender does not take is ignored.
    // requestEnded runs in every case, so the overlay ends even after a failed transfer.
    void requestDone(const json* reply, const NetworkError*) override {
        if (!reply)
            NorviMessage::alert("服务器访问失败");
        else if (sender.takesReply(*reply))
            sender.replied(*reply);
        sender.requestEnded(requests);
    }

    CodeSender sender;
    ScreenRequests requests;
    std::shared_ptr<Button> codeBtn;
};

// Pairs a screen name with its setup factory. The names are only lookup keys: every test uses the
// same host class.
struct CodeMember {
    const char* name;
    CodeSenderSetup (*setup)();
};

const std::vector<CodeMember>& codeMembers() {
    // Seven members. The reset test goes through all of them.
    static const std::vector<CodeMember> members{
        {"ShopCartController", &CodeSenderSetup::shopCart},
        {"LoginController", &CodeSenderSetup::login},
        {"PhoneLoginController", &CodeSenderSetup::phoneLogin},
        {"RetrievePwdController", &CodeSenderSetup::retrievePwd},
        {"EditAccountController", &CodeSenderSetup::editAccount},
        {"ChangeUserPhoneController", &CodeSenderSetup::changeUserPhone},
        {"BindingPhoneNumController", &CodeSenderSetup::bindingPhoneNum},
    };
    return members;
}

CodeSenderSetup codeMemberSetup(const std::string& name) {
    for (const CodeMember& member : codeMembers())
        if (name == member.name) return member.setup();
    // An unknown name records a failure without stopping the test and falls back to a default
    // setup.
    ADD_FAILURE() << "no member " << name;
    return {};
}

class CodeSenderTest : public ScreenFixture {
protected:
    std::shared_ptr<CodeHostScreen> open(const std::string& member) {
        // Each call builds a new host. The fixture holds only the latest one.
        screen = std::make_shared<CodeHostScreen>(codeMemberSetup(member));
        show(screen);
        return screen;
    }
    void TearDown() override {
        screen.reset();
        ScreenFixture::TearDown();
    }

    // Collects text-mode overlays among the view's direct subviews, which is how the toasts are
    // told apart from the indeterminate request overlay.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& sub : screen->view()->subviews())
            if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub); hud && hud->mode() == ProgressHUD::Mode::Text)
                texts.push_back(hud->labelText());
        return texts;
    }
    bool spinnerShown() const {
        for (const auto& sub : screen->view()->subviews())
            if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub);
                hud && hud->mode() == ProgressHUD::Mode::Indeterminate)
                return true;
        return false;
    }
    static std::vector<std::string> alerts() {
        std::vector<std::string> texts;
        // An alert without a message counts as "", so a reply with no info still shows up as one
        // empty entry.
        for (const auto& alert : AlertView::visibleAlerts()) texts.push_back(alert->message().value_or(""));
        return texts;
    }
    static void closeAlerts() {
        for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    }
    // Lets the toasts hide.
    void clearToasts() { advance(3); }
    // Reads the title set for the given state rather than the current title, so the disabled
    // countdown text can be read while the button is enabled, and the other way round.
    std::string disabledTitle() const { return screen->codeBtn->titleForState(ControlState::Disabled).value_or(""); }
    std::string normalTitle() const { return screen->codeBtn->titleForState(ControlState::Normal).value_or(""); }

    std::shared_ptr<CodeHostScreen> screen;
};

// Each member's number checks: the first failure's message, told as the member tells it, and nothing sent;
// a number that passes goes out.
TEST_F(CodeSenderTest, EachMemberChecksTheNumberInItsOwnWay) {
    struct Case {
        const char* member;
        std::string mobile;
        std::optional<std::string> message;  // none: sent
    };
    // The lengths differ by member: ShopCart refuses 6 and accepts 7, Login refuses 12 and accepts
    // 11, PhoneLogin wants exactly 11 characters starting with "1", and BindingPhoneNum accepts
    // both 1 and 15.
    const std::vector<Case> cases{
        {"ShopCartController", "", "请输入手机号码"},
        {"ShopCartController", "请输入手机号码", "请输入手机号码"},
        {"ShopCartController", "123456", "请输入正确的手机号码"},
        {"ShopCartController", "1234567", std::nullopt},
        {"LoginController", "", "输入手机号码"},
        {"LoginController", "输入手机号码", "输入手机号码"},
        {"LoginController", "123456789012", "请输入正确的手机号码"},
        {"LoginController", "12345678901", std::nullopt},
        {"PhoneLoginController", "", "请输入您的电话号码"},
        {"PhoneLoginController", "1380013800", "您输入的电话号码格式不正确"},
        {"PhoneLoginController", "138001380001", "您输入的电话号码格式不正确"},
        {"PhoneLoginController", "23800138000", "您输入的电话号码格式不正确"},
        {"PhoneLoginController", "13800138000", std::nullopt},
        {"RetrievePwdController", "", "请输入手机号码"},
        {"RetrievePwdController", "123456", "请输入正确的手机号码"},
        // Only three members take their placeholder wording for empty; here it is a number of 7 units.
        {"RetrievePwdController", "请输入手机号码", std::nullopt},
        {"RetrievePwdController", "一二三四五六七", std::nullopt},
        {"EditAccountController", "", "请输入手机号码"},
        {"EditAccountController", "123456789012", "请输入正确的手机号码"},
        {"ChangeUserPhoneController", "", "请输入手机号码"},
        {"ChangeUserPhoneController", "123456", "请输入正确的手机号码"},
        {"BindingPhoneNumController", "", "请输入新号码"},
        {"BindingPhoneNumController", "请输入要绑定的手机号码", "请输入新号码"},
        {"BindingPhoneNumController", "1", std::nullopt},
        {"BindingPhoneNumController", "123456789012345", std::nullopt},
    };
    // Both routes refuse, so a number that passes starts no countdown that could carry into the
    // next case. PhoneLogin's route has an empty ctl and answers with "return".
    server.reply("sms", "send_sms_code", {{"status", 0}, {"info", "稍后再试"}});
    server.reply("", "register_verify_phone", {{"return", 0}, {"info", "稍后再试"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " \"" + c.mobile + "\"");
        open(c.member);
        const std::size_t before = server.requestCount();
        // request() returns whether anything was sent. A refused number must return false and
        // leave nothing in flight.
        const bool sent = screen->sender.request(screen->requests, c.mobile);
        EXPECT_EQ(sent, !c.message);
        if (c.message) {
            // PhoneLogin reports a bad number in an alert, and every other member uses a toast.
            const bool alertMember = std::string(c.member) == "PhoneLoginController";
            EXPECT_EQ(alerts(), alertMember ? std::vector<std::string>{*c.message} : std::vector<std::string>{});
            EXPECT_EQ(toasts(), alertMember ? std::vector<std::string>{} : std::vector<std::string>{*c.message});
            EXPECT_FALSE(screen->requests.isRequestInFlight());
        } else {
            answered(before + 1);
            EXPECT_EQ(server.lastRequest().dict().value("mobile", ""), c.mobile) << "sent as typed";
        }
        closeAlerts();
        clearToasts();
        // The count is checked after the alerts and toasts are cleared, so nothing sent late is
        // missed.
        EXPECT_EQ(server.requestCount(), before + (c.message ? 0 : 1));
    }
}

// The request each member sends: the code call, the number, `unique` and never a stored reply.
TEST_F(CodeSenderTest, EachMemberSendsItsRequest) {
    struct Case {
        const char* member;
        bool mobileStored;
        std::string ctl, act;
        std::optional<std::string> unique;
        std::optional<std::string> isLogin;
    };
    const std::vector<Case> cases{
        {"ShopCartController", false, "sms", "send_sms_code", "0", std::nullopt},
        {"LoginController", false, "sms", "send_sms_code", "0", std::nullopt},
        {"PhoneLoginController", false, "", "register_verify_phone", std::nullopt, "1"},
        {"RetrievePwdController", false, "sms", "send_sms_code", "0", std::nullopt},
        {"EditAccountController", false, "sms", "send_sms_code", "1", std::nullopt},
        {"EditAccountController", true, "sms", "send_sms_code", "0", std::nullopt},
        {"ChangeUserPhoneController", false, "sms", "send_sms_code", "1", std::nullopt},
        {"BindingPhoneNumController", false, "sms", "send_sms_code", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + (c.mobileStored ? " with a stored mobile" : ""));
        // The stored mobile only matters for EditAccount: without one it sends unique "1", with
        // one "0".
        app().setUserInfo("7", "amy", "pw", "", c.mobileStored ? "13900139000" : "", "");
        open(c.member);
        const std::size_t before = server.requestCount();
        ASSERT_TRUE(screen->sender.request(screen->requests, "13800138000"));
        // While the first request is out, a second returns false and sends nothing, as the count
        // check below confirms.
        EXPECT_FALSE(screen->sender.request(screen->requests, "13800138000")) << "a second while the first is out";
        auto hud = ProgressHUD::HUDForView(screen->view());
        ASSERT_TRUE(hud) << "an overlay while the request is out";
        EXPECT_EQ(hud->mode(), ProgressHUD::Mode::Indeterminate);
        answered(before + 1);
        EXPECT_FALSE(spinnerShown()) << "the reply ends the overlay";
        const json dict = server.lastRequest().dict();
        EXPECT_EQ(server.lastRequest().ctl, c.ctl);
        EXPECT_EQ(server.lastRequest().act, c.act);
        EXPECT_EQ(dict.value("mobile", ""), "13800138000");
        // Both a missing key and its value are compared: PhoneLogin sends is_login "1" and no
        // unique, and the others send unique and no is_login.
        EXPECT_EQ(dict.contains("unique") ? std::optional<std::string>(dict.value("unique", "")) : std::nullopt,
                  c.unique);
        EXPECT_EQ(dict.contains("is_login") ? std::optional<std::string>(dict.value("is_login", "")) : std::nullopt,
                  c.isLogin);
        // The code call never uses a stored reply, so every tap reaches the server.
        EXPECT_FALSE(screen->sender.setup().call.usesCache());
        EXPECT_EQ(server.requestCount(), before + 1);
        closeAlerts();
        clearToasts();
    }
}

// The resending countdown from the server's "lesstime": its titles and states, second by second.
TEST_F(CodeSenderTest, AResendCountdownHoldsTheButtonUntilItsLastSecond) {
    // PhoneLogin and BindingPhoneNum count in their own way and have their own tests.
    for (const char* member : {"ShopCartController", "LoginController", "RetrievePwdController",
                               "EditAccountController", "ChangeUserPhoneController"}) {
        SCOPED_TRACE(member);
        open(member);
        screen->sender.replied({{"status", 1}, {"lesstime", 60}, {"info", "已发送"}});
        ASSERT_TRUE(screen->sender.isCountingDown());
        EXPECT_FALSE(screen->codeBtn->isEnabled()) << "the first tick runs at once";
        // The first tick runs as the reply is handled, so a count of 60 shows 59 at once.
        EXPECT_EQ(disabledTitle(), "重新获取(59s)");
        const bool black = std::string(member) != "ChangeUserPhoneController";
        // Every member but ChangeUserPhone sets black as the disabled title colour.
        // ChangeUserPhone sets none.
        EXPECT_EQ(screen->codeBtn->titleColorForState(ControlState::Disabled).has_value(), black);
        if (black) {
            EXPECT_EQ(*screen->codeBtn->titleColorForState(ControlState::Disabled), Color::black());
        }
        // Worked through: 59 at the reply, 2 after 57 more seconds, 1 after 58, and free after 59,
        // with timeSum back at 60.
        advance(57);
        EXPECT_EQ(disabledTitle(), "重新获取(2s)");
        advance(1);
        EXPECT_EQ(disabledTitle(), "重新获取(1s)");
        EXPECT_FALSE(screen->codeBtn->isEnabled());
        advance(1);
        EXPECT_TRUE(screen->codeBtn->isEnabled()) << "59 seconds after the reply";
        EXPECT_EQ(normalTitle(), "重新获取验证码");
        EXPECT_EQ(screen->sender.timeSum(), 60);
        EXPECT_FALSE(screen->sender.isCountingDown());
        EXPECT_TRUE(screen->sender.timer()) << "the finished countdown's timer is kept for the reset";
        closeAlerts();
        clearToasts();
        EXPECT_TRUE(screen->codeBtn->isEnabled());
    }
}

// Counts at and below the last second, and replies that are not a success.
TEST_F(CodeSenderTest, BoundaryCountsAndRefusalsLeaveTheButtonFree) {
    struct Case {
        json reply;
        bool enabledAtOnce;
        std::string titleAtOnce;  // the title the button shows right after the reply
        bool countingASecondLater;
        std::string titleASecondLater;
    };
    // lesstime 2 shows 1s at once and frees the button a second later. lesstime 1 ends on its
    // immediate tick, so the button is free at once with the resend title. 0, a negative count or
    // no count never start, so the first title stays. The string "3" counts as 3. A status of 0 or
    // "x" starts nothing.
    const std::vector<Case> cases{
        {{{"status", 1}, {"lesstime", 2}}, false, "重新获取(1s)", false, "重新获取验证码"},
        {{{"status", 1}, {"lesstime", 1}}, true, "重新获取验证码", false, "重新获取验证码"},
        {{{"status", 1}, {"lesstime", 0}}, true, "获取验证码", false, "获取验证码"},
        {{{"status", 1}, {"lesstime", -5}}, true, "获取验证码", false, "获取验证码"},
        {{{"status", 1}}, true, "获取验证码", false, "获取验证码"},
        {{{"status", 1}, {"lesstime", "3"}}, false, "重新获取(2s)", true, "重新获取(1s)"},
        {{{"status", 0}, {"lesstime", 60}, {"info", "发送太频繁"}}, true, "获取验证码", false, "获取验证码"},
        {{{"status", "x"}, {"lesstime", 60}}, true, "获取验证码", false, "获取验证码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        open("RetrievePwdController");
        screen->sender.replied(c.reply);
        EXPECT_EQ(screen->codeBtn->isEnabled(), c.enabledAtOnce);
        EXPECT_EQ(screen->codeBtn->currentTitle().value_or(""), c.titleAtOnce);
        // The info is alerted whether the reply succeeds or not, and a reply without info gives
        // one empty alert.
        EXPECT_EQ(alerts(), std::vector<std::string>{c.reply.value("info", "")}) << "info in every case";
        closeAlerts();
        advance(1);
        EXPECT_EQ(screen->sender.isCountingDown(), c.countingASecondLater);
        EXPECT_EQ(screen->codeBtn->currentTitle().value_or(""), c.titleASecondLater);
        // Five more seconds are enough for even the longest case to finish, leaving no timer
        // running.
        advance(5);
        EXPECT_TRUE(screen->codeBtn->isEnabled());
        EXPECT_FALSE(screen->sender.isCountingDown()) << "no timer left ticking over nothing";
    }
}

// How each member tells the reply's "info", and what counts as its success.
TEST_F(CodeSenderTest, EachMemberTellsTheReplyItsWay) {
    struct Case {
        const char* member;
        json reply;
        bool counts;
        std::vector<std::string> alerts, toasts;
    };
    // The same two replies go to several members, so only the way of telling and the counting
    // differ.
    const json ok{{"status", 1}, {"lesstime", 30}, {"info", "已发送"}};
    const json refused{{"status", 0}, {"lesstime", 30}, {"info", "发送太频繁"}};
    // ShopCart, ChangeUserPhone and BindingPhoneNum tell the info in a toast, and Login,
    // RetrievePwd and EditAccount in an alert. PhoneLogin counts only when both return and status
    // are 1, shows nothing on success and alerts the info otherwise.
    const std::vector<Case> cases{
        {"ShopCartController", ok, true, {}, {"已发送"}},
        {"ShopCartController", refused, false, {}, {"发送太频繁"}},
        {"LoginController", ok, true, {"已发送"}, {}},
        {"LoginController", refused, false, {"发送太频繁"}, {}},
        {"RetrievePwdController", ok, true, {"已发送"}, {}},
        {"EditAccountController", refused, false, {"发送太频繁"}, {}},
        {"ChangeUserPhoneController", ok, true, {}, {"已发送"}},
        {"BindingPhoneNumController", refused, false, {}, {"发送太频繁"}},
        {"PhoneLoginController", {{"return", 1}, {"status", 1}, {"info", "已发送"}}, true, {}, {}},
        {"PhoneLoginController", {{"return", 1}, {"status", 0}, {"info", "号码未注册"}}, false, {"号码未注册"}, {}},
        {"PhoneLoginController", {{"return", 0}, {"status", 1}, {"info", "稍后再试"}}, false, {"稍后再试"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.reply.dump());
        open(c.member);
        screen->sender.replied(c.reply);
        EXPECT_EQ(screen->sender.isCountingDown(), c.counts);
        EXPECT_EQ(alerts(), c.alerts);
        EXPECT_EQ(toasts(), c.toasts);
        closeAlerts();
        clearToasts();
    }
}

// The phone sign-in screen counts from the count it holds (60), whatever "lesstime" says, and again from
// 60 after a finished countdown.
TEST_F(CodeSenderTest, PhoneSignInCountsFromItsHeldCount) {
    open("PhoneLoginController");
    EXPECT_EQ(screen->sender.timeSum(), 60);
    // lesstime 5 is ignored: the first title is still 59.
    const json ok{{"return", 1}, {"status", 1}, {"lesstime", 5}};
    screen->sender.replied(ok);
    EXPECT_EQ(disabledTitle(), "重新获取(59s)");
    // After 59 seconds the button is free and the count is back at 60, so the next success starts
    // from 59 again.
    advance(59);
    EXPECT_TRUE(screen->codeBtn->isEnabled());
    EXPECT_EQ(screen->sender.timeSum(), 60);
    screen->sender.replied(ok);
    EXPECT_EQ(disabledTitle(), "重新获取(59s)");
}

// The binding form's own countdown: "(n)重发验证码" from the count itself (60 shows as 0) down to 0, then
// one more second before the button takes touches again. It is never disabled, only deaf to touches.
TEST_F(CodeSenderTest, TheBindingCountdownShowsItsOwnTitles) {
    struct Case {
        int lesstime;
        std::vector<std::string> titles;  // second by second from the reply
    };
    // Worked through: 30 shows "(30)" at once and "(29)" a second later. 0 shows "(0)" and then
    // the plain title. -1 never starts.
    const std::vector<Case> cases{
        {30, {"(30)重发验证码", "(29)重发验证码"}},
        {60, {"(0)重发验证码", "(59)重发验证码", "(58)重发验证码"}},
        {0, {"(0)重发验证码", "重发验证码"}},
        {-1, {"重发验证码"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesstime);
        open("BindingPhoneNumController");
        screen->sender.replied({{"status", 1}, {"lesstime", c.lesstime}});
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            if (i > 0) advance(1);
            EXPECT_EQ(normalTitle(), c.titles[i]) << "second " << i;
            EXPECT_TRUE(screen->codeBtn->isEnabled());
            // The normal title stays white throughout, and the button stays enabled.
            EXPECT_EQ(screen->codeBtn->titleColorForState(ControlState::Normal), Color::white());
        }
        // The button takes touches again only once the plain title is back.
        const bool ended = c.titles.back() == "重发验证码";
        EXPECT_EQ(screen->codeBtn->isUserInteractionEnabled(), ended);
        if (c.lesstime == 30) {
            // 29 more seconds reach "(0)" with touches still off, and one second more brings back
            // the plain title and touches.
            advance(29);
            EXPECT_EQ(normalTitle(), "(0)重发验证码");
            EXPECT_FALSE(screen->codeBtn->isUserInteractionEnabled());
            advance(1);
            EXPECT_EQ(normalTitle(), "重发验证码") << "31 seconds after the reply";
            EXPECT_TRUE(screen->codeBtn->isUserInteractionEnabled());
        }
        // 62 seconds covers even the 60 case, which counts through 0 and then 59 down.
        advance(62);
        EXPECT_FALSE(screen->sender.isCountingDown());
        EXPECT_EQ(normalTitle(), "重发验证码");
        EXPECT_TRUE(screen->codeBtn->isUserInteractionEnabled());
    }
}

// Leaving a screen mid-countdown: members with the reset offer "获取验证码" again when they come back;
// the others keep counting while hidden. Before any countdown the reset changes nothing.
TEST_F(CodeSenderTest, LeavingTheScreenResetsOnlyTheMembersThatReset) {
    for (const CodeMember& member : codeMembers()) {
        SCOPED_TRACE(member.name);
        open(member.name);
        // A marker title: if it survives the disappearance below, nothing was reset before any
        // countdown ran.
        screen->codeBtn->setTitle(std::string("发送"), ControlState::Normal);
        nav->pushViewController(std::make_shared<ViewController>(), false);
        nav->popViewControllerAnimated(false);
        EXPECT_EQ(normalTitle(), "发送") << "no countdown ran: nothing to reset";

        // Both status and return are 1, so PhoneLogin's success check passes as well and every
        // member starts counting.
        screen->sender.replied({{"status", 1}, {"return", 1}, {"lesstime", 30}});
        ASSERT_TRUE(screen->sender.isCountingDown());
        advance(3);
        nav->pushViewController(std::make_shared<ViewController>(), false);
        const bool resets = member.setup().resetsOnDisappear;
        EXPECT_EQ(screen->sender.isCountingDown(), !resets);
        EXPECT_EQ(resets, std::string(member.name) != "ChangeUserPhoneController" &&
                              std::string(member.name) != "BindingPhoneNumController");
        advance(5);
        nav->popViewControllerAnimated(false);
        // A reset leaves the button free with the loaded title, the count back at 60 and no timer.
        // A countdown that ends on its own keeps its timer instead.
        if (resets) {
            EXPECT_TRUE(screen->codeBtn->isEnabled());
            EXPECT_EQ(screen->codeBtn->currentTitle().value_or(""), "获取验证码");
            EXPECT_EQ(screen->sender.timeSum(), 60);
            EXPECT_FALSE(screen->sender.timer());
        } else {
            EXPECT_TRUE(screen->sender.isCountingDown()) << "counted on while hidden";
        }
        closeAlerts();
        clearToasts();
    }
}

// No countdown outlives its screen, reset or not.
TEST_F(CodeSenderTest, ACountdownEndsWithItsScreen) {
    // Two members that keep counting while hidden and one that resets, so ending with the screen
    // does not depend on the reset.
    for (const char* member : {"ChangeUserPhoneController", "BindingPhoneNumController", "LoginController"}) {
        SCOPED_TRACE(member);
        open(member);
        screen->sender.replied({{"status", 1}, {"lesstime", 60}});
        // A pending timer on the main run loop shows that the countdown is scheduled before the
        // screen goes.
        ASSERT_GT(RunLoop::main().pendingTimerCount(), 0u);
        std::weak_ptr<CodeHostScreen> gone = screen;
        screen.reset();
        // Showing another screen releases the host from the fixture, so the weak pointer can
        // expire.
        show(std::make_shared<ViewController>());  // the screen's stack closes
        EXPECT_TRUE(gone.expired());
        advance(3);
        // Three seconds later no timer is left on the run loop: the countdown ended with its
        // screen.
        EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
    }
}

// A second success while a countdown runs starts it over: it does not add a second timer that would take two
// seconds off each second.
TEST_F(CodeSenderTest, ANewCountdownReplacesTheRunningOne) {
    open("RetrievePwdController");
    // Worked through: 30 shows 29 at once and 19 after 10 seconds. The second reply restarts at
    // 29, and 5 seconds later it shows 24, one step per second.
    screen->sender.replied({{"status", 1}, {"lesstime", 30}});
    advance(10);
    EXPECT_EQ(disabledTitle(), "重新获取(19s)");
    screen->sender.replied({{"status", 1}, {"lesstime", 30}});
    EXPECT_EQ(disabledTitle(), "重新获取(29s)");
    advance(5);
    EXPECT_EQ(disabledTitle(), "重新获取(24s)");
    closeAlerts();
}

// The code request is an action: once a code was sent, a failed transfer of the next request tells
// "服务器访问失败" and starts no countdown; no stored success stands in for it.
TEST_F(CodeSenderTest, AFailedCodeRequestIsNeverAnsweredFromAnEarlierSuccess) {
    for (const char* member : {"BindingPhoneNumController", "RetrievePwdController"}) {
        SCOPED_TRACE(member);
        // lesstime 2 lets the first countdown end within the three seconds below, leaving the
        // button free for the second request.
        server.reply("sms", "send_sms_code", {{"status", 1}, {"lesstime", 2}, {"info", "已发送"}});
        open(member);
        const std::size_t before = server.requestCount();
        ASSERT_TRUE(screen->sender.request(screen->requests, "13800138000"));
        answered(before + 1);
        EXPECT_TRUE(screen->sender.isCountingDown());
        advance(3);
        EXPECT_FALSE(screen->sender.isCountingDown());
        closeAlerts();
        clearToasts();

        server.hostile("sms", "send_sms_code", HostileReply::Kind::Html500);
        ASSERT_TRUE(screen->sender.request(screen->requests, "13800138000"));
        answered(before + 2);
        EXPECT_EQ(alerts(), std::vector<std::string>{"服务器访问失败"});
        // The failure is only alerted: no toast, no countdown and no leftover overlay.
        EXPECT_TRUE(toasts().empty());
        EXPECT_FALSE(screen->sender.isCountingDown());
        EXPECT_FALSE(spinnerShown());
        closeAlerts();
        // Clearing the routes keeps the error route from applying to the next member, which
        // scripts its own success first.
        server.routes().clear();
    }
}

}  // namespace
}  // namespace norvi

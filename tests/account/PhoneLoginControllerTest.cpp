/*
 * Drives the phone sign-in screen, presented as the root of its own stack over a plain base
 * screen, against the fixture's fake server. Each case types into the number and code fields, taps
 * a button or calls its action, and waits for a given count of answered requests. It then reads
 * the alerts, the text toasts, the stored user fields, whether the stack is still presented and
 * how many popToRootViewController notices were posted. SetUp opens the screen before it registers
 * the observer, and TearDown removes the observer before it releases the screens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/PhoneLoginController.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using nlohmann::json;

// The phone sign-in screen presented, as it is meant to be, as the root of its own stack over a tab's screen.
class PhoneLoginTest : public ScreenFixture {
protected:
    // The screen is already presented when each case starts, so a case that needs a fresh screen
    // calls open again.
    void SetUp() override {
        ScreenFixture::SetUp();
        base = std::make_shared<ViewController>();
        show(base);
        open();
        // Counts the popToRootViewController notices; a successful sign-in is expected to post
        // exactly one, and a failed one none.
        popToRootToken = NotificationCenter::defaultCenter().addObserver(
            this, "popToRootViewController", [this](const Notification&) { ++popToRootPosts; });
    }
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(popToRootToken);
        phone.reset();
        base.reset();
        ScreenFixture::TearDown();
    }
    void open() {
        phone = std::make_shared<PhoneLoginController>();
        base->presentViewController(MyNaController::withRoot(phone), false);
    }
    // The code defaults to empty, so a sign-in sent after type(number) carries an empty code.
    void type(const std::string& number, const std::string& code = {}) {
        phone->phoneTextfiled()->setText(number);
        phone->codeTextFiled()->setText(code);
    }
    static std::vector<std::string> alerts() {
        std::vector<std::string> texts;
        for (const auto& alert : AlertView::visibleAlerts()) texts.push_back(alert->message().value_or(""));
        return texts;
    }
    // Dismisses without animation, so the next tap in the same case meets no leftover alert.
    static void closeAlerts() {
        for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    }
    // Only text-mode HUDs count, so the spinner shown while a request is out is never taken for a
    // toast.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& sub : phone->view()->subviews())
            if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub); hud && hud->mode() == ProgressHUD::Mode::Text)
                texts.push_back(hud->labelText());
        return texts;
    }
    bool presented() const { return base->presentedViewController() != nullptr; }

    std::shared_ptr<ViewController> base;
    std::shared_ptr<PhoneLoginController> phone;
    NotificationCenter::Token popToRootToken{};
    int popToRootPosts = 0;
};

TEST_F(PhoneLoginTest, TheScreenOpensWithItsTitleFieldsAndBackItem) {
    EXPECT_EQ(phone->navigationItem().title().value_or(""), "手机登录");
    // The countdown length starts at 60 and is expected back at 60 after every countdown and on
    // every fresh screen.
    EXPECT_EQ(phone->timeSum(), 60);
    for (const auto& field : {phone->phoneTextfiled(), phone->codeTextFiled()}) {
        EXPECT_EQ(field->returnKeyType(), ReturnKeyType::Done);
        // Both fields report their return key to the screen itself, which is what lets pressReturn
        // end editing.
        EXPECT_EQ(field->delegate().get(), static_cast<TextFieldDelegate*>(phone.get()));
    }
    EXPECT_EQ(phone->getCodeBtn()->currentTitle().value_or(""), "获取验证码");
    auto backItem = phone->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(backItem);
    // The back item's action dismisses the whole presented stack, not just a pop inside it.
    phone->back();
    EXPECT_FALSE(presented()) << "the back item dismisses the screen";
}

// The number check is the same on both buttons; a refused number sends nothing and stores nothing.
TEST_F(PhoneLoginTest, BothButtonsRefuseAMalformedNumber) {
    struct Case {
        std::string number;
        std::string message;
    };
    // Empty, ten digits, twelve digits, and eleven digits not starting with 1; each is refused
    // with the same message on both buttons.
    const std::vector<Case> cases{
        {"", "请输入您的电话号码"},
        {"1380013800", "您输入的电话号码格式不正确"},
        {"138001380001", "您输入的电话号码格式不正确"},
        {"23800138000", "您输入的电话号码格式不正确"},
    };
    for (const Case& c : cases) {
        for (const bool codeButton : {true, false}) {
            SCOPED_TRACE("\"" + c.number + (codeButton ? "\" code button" : "\" sign-in button"));
            type(c.number, "1234");
            (codeButton ? phone->getCodeBtn() : phone->loginBtn())->tap();
            EXPECT_EQ(alerts(), std::vector<std::string>{c.message});
            // A refused number leaves the temporary phone number unset, because it is only stored
            // once the number passes.
            EXPECT_FALSE(app().tmp_tele_num());
            closeAlerts();
        }
    }
    // Posted work is drained before requests are counted, so a request queued late would still
    // show up.
    RunLoop::main().drainPosted();
    EXPECT_EQ(server.requestCount(), 0u);
}

// The code request with the stored password as pwd; a full success counts down from 60 without a word, any
// other reply tells its info and starts nothing.
TEST_F(PhoneLoginTest, TheCodeRequestCountsDownOnlyOnAFullSuccess) {
    // The fourth argument stored here is what the code request is expected to send back as pwd.
    app().setUserInfo("7", "amy", "c2VjcmV0", "", "", "");
    // return 1 with status 0 is a refusal: its info is alerted, the button stays enabled and no
    // countdown starts.
    server.reply("", "register_verify_phone", {{"return", 1}, {"status", 0}, {"info", "该号码未注册"}});
    type("13800138000");
    phone->getCodeAction();
    EXPECT_EQ(app().tmp_tele_num().value_or(""), "13800138000") << "stored before the request";
    // answered takes the running total of answered requests, not the number for this step.
    answered(1);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.ctl, "");
    EXPECT_EQ(request.act, "register_verify_phone");
    const json dict = request.dict();
    EXPECT_FALSE(dict.contains("ctl"));
    EXPECT_EQ(dict.value("mobile", ""), "13800138000");
    EXPECT_EQ(dict.value("is_login", ""), "1");
    EXPECT_FALSE(dict.contains("unique"));
    EXPECT_EQ(dict.value("pwd", ""), "c2VjcmV0") << "the server identifies the account by it";
    EXPECT_EQ(alerts(), std::vector<std::string>{"该号码未注册"});
    EXPECT_TRUE(phone->getCodeBtn()->isEnabled());
    EXPECT_FALSE(phone->codeSender().isCountingDown());
    closeAlerts();

    // Only return 1 together with status 1 starts the countdown; lesstime 5 is ignored.
    server.reply("", "register_verify_phone", {{"return", 1}, {"status", 1}, {"lesstime", 5}, {"info", "已发送"}});
    phone->getCodeAction();
    answered(2);
    EXPECT_TRUE(alerts().empty()) << "a success says nothing";
    EXPECT_FALSE(phone->getCodeBtn()->isEnabled());
    EXPECT_EQ(phone->getCodeBtn()->currentTitle().value_or(""), "重新获取(59s)") << "from 60, not lesstime";
    EXPECT_FALSE(ProgressHUD::HUDForView(phone->view()));
    // After 59 more seconds the title has gone 59s down to the retry text and the button is
    // enabled again.
    advance(59);
    EXPECT_TRUE(phone->getCodeBtn()->isEnabled());
    EXPECT_EQ(phone->getCodeBtn()->currentTitle().value_or(""), "重新获取验证码");
    EXPECT_EQ(phone->timeSum(), 60);
}

// A sign-in: sent with whatever the code field holds; success stores the user with an empty e-mail and
// mobile, keeps the temporary-account flag, closes the screen and sends the client to the account tab.
TEST_F(PhoneLoginTest, ASuccessfulSignInStoresTheUserAndLeaves) {
    // The temporary-account flag set here is expected to survive the sign-in unchanged.
    app().setUserIsTmp("1");
    app().setUserInfo("3", "old", "b2xk", "old@example.com", "13900139000", "old.png");
    server.reply(
        "", "register_verify_code",
        {{"return", 1}, {"uid", 12}, {"user_name", "mobile_user"}, {"user_pwd", "bmV3"}, {"user_avatar", "a.png"}});
    type("13800138000");
    phone->loginAction();
    // A HUD is up while the sign-in request is out, and it is gone again once a failure is shown.
    EXPECT_TRUE(ProgressHUD::HUDForView(phone->view()));
    answered(1);
    const json dict = server.lastRequest().dict();
    EXPECT_EQ(server.lastRequest().act, "register_verify_code");
    EXPECT_EQ(dict.value("mobile", ""), "13800138000");
    EXPECT_EQ(dict.value("is_register", ""), "1");
    EXPECT_EQ(dict.value("code", "x"), "") << "the code is not checked";
    EXPECT_EQ(dict.value("pwd", ""), "b2xk");

    EXPECT_EQ(app().user_id().value_or(""), "12");
    EXPECT_EQ(app().user_name().value_or(""), "mobile_user");
    EXPECT_EQ(app().user_pwd().value_or(""), "bmV3");
    EXPECT_EQ(app().user_email().value_or("x"), "");
    EXPECT_EQ(app().user_mobile().value_or("x"), "");
    EXPECT_EQ(app().user_avatar().value_or(""), "a.png");
    EXPECT_EQ(app().user_is_tmp().value_or(""), "1");
    EXPECT_TRUE(app().is_login());
    EXPECT_EQ(toasts(), std::vector<std::string>{"登录成功!"});
    EXPECT_FALSE(presented());
    EXPECT_EQ(popToRootPosts, 1);
    EXPECT_TRUE(alerts().empty());
    // Runs the clock 3 seconds so the timers started by the success can fire before teardown.
    advance(3);
}

TEST_F(PhoneLoginTest, ARefusedOrMissingReplyKeepsTheScreenAndItsInput) {
    app().setUserInfo("3", "old", "b2xk", "", "", "");
    // return 0 is a refusal even with status 1: the info is alerted and the typed code stays in
    // its field.
    server.reply("", "register_verify_code", {{"return", 0}, {"status", 1}, {"info", "验证码错误"}});
    type("13800138000", "9999");
    phone->loginAction();
    answered(1);
    EXPECT_EQ(alerts(), std::vector<std::string>{"验证码错误"});
    EXPECT_EQ(app().user_id().value_or(""), "3");
    EXPECT_TRUE(presented());
    EXPECT_EQ(phone->codeTextFiled()->text(), "9999");
    EXPECT_FALSE(ProgressHUD::HUDForView(phone->view()));
    closeAlerts();

    // A server error page gives the generic failure alert, and the user, the screen and the notice
    // count stay as they were.
    server.hostile("", "register_verify_code", HostileReply::Kind::Html500);
    phone->loginAction();
    answered(2);
    EXPECT_EQ(alerts(), std::vector<std::string>{"服务器访问失败"});
    EXPECT_TRUE(presented());
    EXPECT_EQ(popToRootPosts, 0);
    EXPECT_FALSE(ProgressHUD::HUDForView(phone->view()));
}

// A success without a positive decimal user id and a token signs nobody in: the stored user stays, the screen
// stays and tells the failure.
TEST_F(PhoneLoginTest, ASuccessWithoutAUserIdAndTokenStoresNothing) {
    // A missing id, a zero id, a non-numeric id, an id in exponent form, and a missing user_pwd;
    // each is treated as a failed sign-in.
    const json cases[] = {
        {{"return", 1}, {"user_name", "m"}, {"user_pwd", "bmV3"}},
        {{"return", 1}, {"uid", 0}, {"user_pwd", "bmV3"}},
        {{"return", 1}, {"uid", "abc"}, {"user_pwd", "bmV3"}},
        {{"return", 1}, {"uid", "1e3"}, {"user_pwd", "bmV3"}},
        {{"return", 1}, {"uid", 12}, {"user_name", "m"}},
    };
    app().setUserInfo("3", "old", "b2xk", "", "", "");
    // The answered count keeps growing across cases, since the server counts every request of the
    // test.
    std::size_t sent = 0;
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.dump());
        server.reply("", "register_verify_code", reply);
        type("13800138000");
        phone->loginAction();
        answered(++sent);
        EXPECT_EQ(alerts(), std::vector<std::string>{"服务器访问失败"});
        EXPECT_EQ(app().user_id().value_or(""), "3");
        EXPECT_EQ(app().user_pwd().value_or(""), "b2xk");
        EXPECT_TRUE(presented());
        EXPECT_EQ(popToRootPosts, 0);
        closeAlerts();
    }
}

// Closing the screen mid-countdown ends the countdown with it; a new opening starts at rest.
TEST_F(PhoneLoginTest, NoCountdownOutlivesTheScreen) {
    server.reply("", "register_verify_phone", {{"return", 1}, {"status", 1}});
    type("13800138000");
    phone->getCodeAction();
    answered(1);
    ASSERT_TRUE(phone->codeSender().isCountingDown());
    advance(10);
    // The weak pointer shows that the screen is released once the test drops its own reference, so
    // no timer or block keeps it alive.
    std::weak_ptr<PhoneLoginController> gone = phone;
    phone->back();
    EXPECT_FALSE(phone->codeSender().timer()) << "reset when it disappeared";
    EXPECT_EQ(phone->getCodeBtn()->currentTitle().value_or(""), "获取验证码");
    phone.reset();
    EXPECT_TRUE(gone.expired());
    // No timer is left on the main loop after the countdown ends together with the screen.
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);

    // A fresh screen starts at rest, with the full 60 seconds and an enabled code button.
    open();
    EXPECT_EQ(phone->timeSum(), 60);
    EXPECT_TRUE(phone->getCodeBtn()->isEnabled());
}

TEST_F(PhoneLoginTest, TheReturnKeyEndsEditingOfBothFields) {
    phone->phoneTextfiled()->becomeFirstResponder();
    EXPECT_TRUE(phone->phoneTextfiled()->isEditing());
    phone->phoneTextfiled()->pressReturn();
    EXPECT_FALSE(phone->phoneTextfiled()->isEditing());
    phone->codeTextFiled()->becomeFirstResponder();
    // endingEditAction ends editing on whichever field is active, here the code field.
    phone->endingEditAction();
    EXPECT_FALSE(phone->codeTextFiled()->isEditing());
}

// The sample server answers both requests: a code, then a sign-in.
TEST_F(PhoneLoginTest, TheSampleDataSignsInByPhone) {
    // With the sample data folder, both the code request and the sign-in get canned successful
    // replies.
    server.setDataDir(NORVI_SAMPLE_DATA_DIR);
    type("13800138000", "123456");
    phone->getCodeAction();
    answered(1);
    EXPECT_TRUE(phone->codeSender().isCountingDown());
    EXPECT_TRUE(alerts().empty());
    phone->loginAction();
    answered(2);
    EXPECT_TRUE(app().is_login());
    EXPECT_FALSE(presented());
    advance(3);
}

}  // namespace
}  // namespace norvi

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AccountFormFixture.h"
#include "account/BindingPhoneNumController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

namespace norvi::accountform {
namespace {

// Nothing in the client opens the second binding form: it is pushed here directly.
class BindingPhoneNumTest : public AccountFormFixture {
protected:
    void TearDown() override {
        screen.reset();
        Keyboard::resetForTesting();
        AccountFormFixture::TearDown();
    }
    void open(bool binding = false) {
        screen = std::make_shared<BindingPhoneNumController>();
        screen->setIsBinding(binding);
        nav->pushViewController(screen, false);
    }
    void type(const std::string& number, const std::string& code) {
        screen->nowPhoneNumField()->setText(number);
        screen->verificationNumField()->setText(code);
    }
    double formBottom() const { return screen->submitBtn()->frame().maxY() + 20; }

    std::shared_ptr<BindingPhoneNumController> screen;
};

// The warning line shows only when rebinding; hidden, it has no height and the form moves up to 15 points
// below where the line starts.
TEST_F(BindingPhoneNumTest, TheWarningLineMovesTheForm) {
    for (const bool binding : {false, true}) {
        SCOPED_TRACE(binding);
        open(binding);
        EXPECT_EQ(screen->navigationItem().title().value_or(""), "绑定手机号码");
        EXPECT_EQ(screen->headTipLabel()->isHidden(), !binding);
        EXPECT_EQ(screen->nowPhoneNumField()->frame().y(), binding ? 51 : 30);
        EXPECT_EQ(screen->myScrollView()->contentSize().height, formBottom());
        EXPECT_EQ(screen->myScrollView()->frame().height(), formBottom());
        nav->popToRootViewControllerAnimated(false);
    }
}

// The scroll view is as high as the view less the keyboard's end frame and 30 while the keyboard shows,
// and the form's height again when it goes; once the screen leaves, the keyboard no longer moves it.
TEST_F(BindingPhoneNumTest, TheKeyboardShortensTheForm) {
    Keyboard::setHeightForTesting(216);
    open();
    const double viewHeight = screen->view()->frame().height();
    screen->nowPhoneNumField()->becomeFirstResponder();
    EXPECT_EQ(screen->myScrollView()->frame().height(), viewHeight - 216 - 30);
    screen->nowPhoneNumField()->resignFirstResponder();
    EXPECT_EQ(screen->myScrollView()->frame().height(), formBottom());

    nav->pushViewController(std::make_shared<ViewController>(), false);
    screen->keyboardWillHide();
    Keyboard::show();
    EXPECT_EQ(screen->myScrollView()->frame().height(), formBottom());
    Keyboard::hide();
}

// The checks in order: the number, then the code, each empty or still showing its placeholder wording;
// any length of number passes.
TEST_F(BindingPhoneNumTest, TheChecksRefuseInOrderAndSendNothing) {
    open();
    struct Case {
        std::string number, code, message;
    };
    const std::vector<Case> cases{
        {"", "1234", "请输入新号码"},
        {BindingPhoneNumController::kPhonePlaceholder, "1234", "请输入新号码"},
        {"1", "", "请输入验证码"},
        {"1", BindingPhoneNumController::kCodePlaceholder, "请输入验证码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number + " / " + c.code);
        type(c.number, c.code);
        screen->submitBtn()->tap();
        EXPECT_EQ(toasts(screen->view()), std::vector<std::string>{c.message});
        advance(3);
    }
    RunLoop::main().drainPosted();
    EXPECT_EQ(server.requestCount(), 0u);
}

// The binding is an action: a failed transfer after an earlier success is told as a failure and never
// answered with the stored success; the success stores the user, pops and tells info.
TEST_F(BindingPhoneNumTest, TheBindingIsNeverAnsweredFromTheCache) {
    server.reply("user", "dophbind", userReply({{"info", "绑定成功"}}));
    open();
    type("1", "1234");
    screen->submitBtn()->tap();
    settle();
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("mobile", ""), "1");
    EXPECT_EQ(sent.value("sms_verify", ""), "1234");
    EXPECT_EQ(app().user_mobile().value_or(""), "13900000000");
    EXPECT_EQ(nav->topViewController(), base);
    EXPECT_EQ(alerts(), std::vector<std::string>{"绑定成功"});
    closeAlerts();

    app().setUserInfo("7", "amy", "pw", "", "", "");
    server.hostile("user", "dophbind", HostileReply::Kind::Html500);
    open();
    type("1", "1234");
    screen->submitBtn()->tap();
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{"服务器访问失败"});
    EXPECT_EQ(app().user_mobile().value_or(""), "");
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(BindingPhoneNumTest, ARefusalTellsInfoAndKeepsTheForm) {
    server.reply("user", "dophbind", {{"status", 0}, {"info", "验证码错误"}});
    open();
    type("13900000000", "1234");
    screen->submitBtn()->tap();
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{"验证码错误"});
    EXPECT_EQ(screen->nowPhoneNumField()->text(), "13900000000");
    EXPECT_EQ(nav->topViewController(), screen);
}

}  // namespace
}  // namespace norvi::accountform

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AccountFormFixture.h"
#include "account/ChangeUserPhoneController.h"
#include "account/EditAccountController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace norvi::accountform {
namespace {

// The password change pushed from the settings screen (here: a plain screen), as that screen opens it.
class EditAccountTest : public AccountFormFixture {
protected:
    void TearDown() override {
        screen.reset();
        AccountFormFixture::TearDown();
    }
    void open() {
        screen = std::make_shared<EditAccountController>();
        nav->pushViewController(screen, false);
        screen->view();
    }
    void type(const std::string& number, const std::string& code, const std::string& pwd, const std::string& again) {
        screen->phoneNumText()->setText(number);
        screen->verCodeText()->setText(code);
        screen->updPasswordText()->setText(pwd);
        screen->confirmText()->setText(again);
    }
    std::shared_ptr<ViewController> top() const { return nav->topViewController(); }
    void storeMobile(const std::string& mobile) { app().setUserInfo("7", "amy", "pw", "", mobile, ""); }

    std::shared_ptr<EditAccountController> screen;
};

TEST_F(EditAccountTest, WithAMobileStoredTheFormOpensAlone) {
    storeMobile("13800000000");
    open();
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->navigationItem().title().value_or(""), "修改密码");
    EXPECT_FALSE(screen->navigationItem().leftBarButtonItem()) << "pushed: no cancel item";
    for (const auto& sub : screen->bView()->subviews())
        if (sub->frame().height() == 0.5) {
            EXPECT_EQ(sub->frame().width(), Screen::main().bounds().width() - 24);
        }
}

// Without a stored mobile the binding screen opens at once with its hint; its back icon returns to the
// stack's root, past the password change.
TEST_F(EditAccountTest, WithoutAMobileTheBindingScreenOpensOverIt) {
    open();
    auto binding = std::dynamic_pointer_cast<ChangeUserPhoneController>(top());
    ASSERT_TRUE(binding);
    EXPECT_TRUE(binding->isFromEditAccount());
    EXPECT_EQ(toasts(binding->view()), std::vector<std::string>{"亲，绑定了手机号码才能修改密码噢~"});
    EXPECT_TRUE(binding->navigationItem().hidesBackButton());
    auto backIcon = binding->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(backIcon);
    std::dynamic_pointer_cast<Button>(backIcon->customView())->tap();
    EXPECT_EQ(top(), base);
}

// Which request the confirm button sends is decided at each tap from the stored mobile: without one the
// typed number is bound and the passwords are not looked at; with one the passwords are compared first.
TEST_F(EditAccountTest, TheConfirmButtonBindsOrChangesPerTap) {
    server.reply("user", "*", {{"status", 0}, {"info", "验证码错误"}});
    open();
    nav->popViewControllerAnimated(false);  // back from the binding screen without binding
    ASSERT_EQ(top(), screen);
    struct Case {
        std::string storedMobile, number, pwd, again;
        std::string act;    // the request sent, or
        std::string alert;  // the refusal told before sending
    };
    const std::vector<Case> cases{
        {"", "138001", "a", "a", "", "您输入的手机号码有误"},
        {"13800000000", "138001380001", "a", "a", "", "您输入的手机号码有误"},
        {"", "13911112222", "a", "b", "dophbind", ""},
        {"13800000000", "13911112222", "a", "b", "", "密码确认失败"},
        {"13800000000", "13911112222", "", "", "phmodifypassword", ""},
        {"13800000000", "13911112222", "n3w", "n3w", "phmodifypassword", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored \"" + c.storedMobile + "\", typed " + c.number + ", " + c.pwd + "/" + c.again);
        storeMobile(c.storedMobile);
        server.clearRequests();
        type(c.number, "5678", c.pwd, c.again);
        screen->nextButton()->tap();
        settle();
        if (c.act.empty()) {
            EXPECT_EQ(alerts(), std::vector<std::string>{c.alert});
            EXPECT_EQ(server.requestCount(), 0u);
        } else {
            ASSERT_EQ(server.requestCount(), 1u);
            const json sent = server.lastRequest().dict();
            EXPECT_EQ(sent.value("act", ""), c.act);
            EXPECT_EQ(sent.value("mobile", ""), c.number) << "the typed number, not the stored one";
            EXPECT_EQ(sent.value("sms_verify", ""), "5678");
            EXPECT_EQ(sent.contains("new_pwd"), c.act == "phmodifypassword");
            if (sent.contains("new_pwd")) {
                EXPECT_EQ(sent.value("new_pwd", "?"), c.pwd);
            }
            EXPECT_EQ(alerts(), std::vector<std::string>{"验证码错误"});
        }
        closeAlerts();
        EXPECT_EQ(top(), screen);
    }
}

// A binding made here says nothing and keeps the form, now for the password change; a change that the
// server accepts stores the user (with the new password), tells info and pops.
TEST_F(EditAccountTest, ABindingKeepsTheFormAndAChangeCloses) {
    server.reply("user", "dophbind", userReply({{"info", "绑定成功"}}));
    server.reply("user", "phmodifypassword", userReply({{"user_pwd", "changed"}, {"info", "修改成功"}}));
    open();
    nav->popViewControllerAnimated(false);
    type("13900000000", "5678", "n3w", "n3w");
    screen->nextButton()->tap();
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{});
    EXPECT_EQ(top(), screen) << "with a mobile stored now, the binding screen does not open again";
    EXPECT_EQ(app().user_mobile().value_or(""), "13900000000");

    screen->nextButton()->tap();
    settle();
    EXPECT_EQ(server.lastRequest().act, "phmodifypassword");
    EXPECT_EQ(app().user_pwd().value_or(""), "changed");
    EXPECT_EQ(alerts(), std::vector<std::string>{"修改成功"});
    EXPECT_EQ(top(), base);
}

TEST_F(EditAccountTest, ARefusedBindingTellsInfoAndNoReplyTellsTheFailure) {
    server.reply("user", "dophbind", {{"status", 0}, {"info", "该号码已被绑定"}});
    open();
    nav->popViewControllerAnimated(false);
    type("13900000000", "5678", "", "");
    screen->nextButton()->tap();
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{"该号码已被绑定"});
    closeAlerts();
    server.hostile("user", "dophbind", HostileReply::Kind::Html500);
    screen->nextButton()->tap();
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{"服务器访问失败"});
    EXPECT_EQ(app().user_mobile().value_or(""), "");
    EXPECT_EQ(top(), screen);
}

}  // namespace
}  // namespace norvi::accountform

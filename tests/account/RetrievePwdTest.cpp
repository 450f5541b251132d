#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AccountFormFixture.h"
#include "account/RetrievePwdController.h"
#include "core/MyNaController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"

namespace norvi::accountform {
namespace {

// The recovery screen presented from the sign-in side as the root of its own stack.
class RetrievePwdTest : public AccountFormFixture {
protected:
    void SetUp() override {
        AccountFormFixture::SetUp();
        app().setUserInfo("", "", "", "", "", "");
        app().setSessionId("");
        open(true);
    }
    void TearDown() override {
        screen.reset();
        AccountFormFixture::TearDown();
    }
    void open(bool presented) {
        if (base->presentedViewController()) base->dismissViewController(false);
        screen = std::make_shared<RetrievePwdController>();
        screen->setIsFromPresentView(presented);
        base->presentViewController(MyNaController::withRoot(screen), false);
    }
    void type(const std::string& number, const std::string& code, const std::string& pwd, const std::string& again) {
        screen->phoneNumText()->setText(number);
        screen->verCodeText()->setText(code);
        screen->updPasswordText()->setText(pwd);
        screen->confirmText()->setText(again);
    }
    bool presented() const { return base->presentedViewController() != nullptr; }

    std::shared_ptr<RetrievePwdController> screen;
};

TEST_F(RetrievePwdTest, TheFormHasItsTitleBoxAndNavigationButtons) {
    EXPECT_EQ(screen->navigationItem().title().value_or(""), "忘记密码");
    EXPECT_EQ(screen->bView()->borderWidth(), 0.6);
    auto confirm = screen->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->customView(), screen->nextButton());
    EXPECT_EQ(screen->nextButton()->currentTitle().value_or(""), "确认");
    // Three separators at the row bounds, as wide as the box less 12.
    std::vector<double> lines;
    for (const auto& sub : screen->bView()->subviews())
        if (sub->frame().height() == 0.5) {
            lines.push_back(sub->frame().y());
            EXPECT_EQ(sub->frame().width(), screen->bView()->frame().width() - 12);
        }
    EXPECT_EQ(lines, (std::vector<double>{49.4, 99.4, 149.4}));

    // Any field's return key puts the keyboard away.
    for (const auto& field : {screen->phoneNumText(), screen->confirmText()}) {
        field->becomeFirstResponder();
        field->pressReturn();
        EXPECT_FALSE(field->isFirstResponder());
    }

    ASSERT_TRUE(screen->navigationItem().leftBarButtonItem()) << "presented: a cancel item";
    std::dynamic_pointer_cast<Button>(screen->navigationItem().leftBarButtonItem()->customView())->tap();
    EXPECT_FALSE(presented());

    open(false);
    EXPECT_FALSE(screen->navigationItem().leftBarButtonItem()) << "not presented: no cancel item";
}

// The checks in order: the number's length first, then the passwords; a refusal sends nothing.
TEST_F(RetrievePwdTest, TheChecksRefuseInOrderAndSendNothing) {
    struct Case {
        std::string number, pwd, again, message;
    };
    const std::vector<Case> cases{
        {"138001", "a", "b", "您输入的手机号码有误"},  {"138001380001", "a", "a", "您输入的手机号码有误"},
        {"", "", "", "您输入的手机号码有误"},          {"1380013", "secret", "secreT", "密码确认失败"},
        {"13800138000", "secret", "", "密码确认失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number + " / " + c.pwd + " / " + c.again);
        type(c.number, "1234", c.pwd, c.again);
        screen->nextButton()->tap();
        EXPECT_EQ(alerts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(busy(screen->view()));
        closeAlerts();
    }
    RunLoop::main().drainPosted();
    EXPECT_EQ(server.requestCount(), 0u);
}

// Empty code and passwords are left to the server: two empty passwords count as equal.
TEST_F(RetrievePwdTest, TheRecoveryRequestCarriesTheTypedValues) {
    server.reply("user", "phmodifypassword", {{"status", 0}, {"info", "验证码错误"}});
    for (const auto& [code, pwd] : std::vector<std::pair<std::string, std::string>>{{"", ""}, {"8765", "n3w"}}) {
        type("13800138000", code, pwd, pwd);
        screen->nextButton()->tap();
        EXPECT_TRUE(busy(screen->view()));
        settle();
        const json sent = server.lastRequest().dict();
        EXPECT_EQ(sent.value("ctl", ""), "user");
        EXPECT_EQ(sent.value("act", ""), "phmodifypassword");
        EXPECT_EQ(sent.value("mobile", ""), "13800138000");
        EXPECT_EQ(sent.value("sms_verify", "?"), code);
        EXPECT_EQ(sent.value("new_pwd", "?"), pwd);
        EXPECT_EQ(alerts(), std::vector<std::string>{"验证码错误"}) << "a refusal tells info and stays";
        EXPECT_FALSE(busy(screen->view()));
        EXPECT_TRUE(presented());
        EXPECT_EQ(screen->phoneNumText()->text(), "13800138000");
        closeAlerts();
    }
    EXPECT_EQ(storedUser()[0], "");
}

// A success stores the returned user (a missing is_tmp as "0", missing fields as ""), tells info and
// dismisses; whatever act the reply echoes, a reply that is not the code reply is the recovery's.
TEST_F(RetrievePwdTest, ASuccessStoresTheUserAndCloses) {
    json reply = userReply();
    reply.erase("is_tmp");
    reply.erase("email");
    reply["act"] = "something_else";
    server.reply("user", "phmodifypassword", reply);
    type("13800138000", "1234", "n3w", "n3w");
    screen->nextButton()->tap();
    settle();
    EXPECT_EQ(storedUser(), (std::vector<std::string>{"42", "lily", "newpw9", "", "13900000000", "a.png", "0"}));
    EXPECT_EQ(alerts(), std::vector<std::string>{"操作成功"});
    EXPECT_FALSE(presented());
}

// The recovery is an action: a transfer that fails after an earlier success tells the failure, it is never
// answered with the stored success.
TEST_F(RetrievePwdTest, NoReplyTellsTheFailureAndNeverReplaysASuccess) {
    server.reply("user", "phmodifypassword", userReply({{"status", 0}, {"info", "验证码错误"}}));
    type("13800138000", "1234", "n3w", "n3w");
    screen->nextButton()->tap();
    settle();
    closeAlerts();
    server.hostile("user", "phmodifypassword", HostileReply::Kind::Html500);
    screen->nextButton()->tap();
    settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{"服务器访问失败"});
    EXPECT_TRUE(presented());
    EXPECT_EQ(storedUser()[0], "");
    EXPECT_FALSE(busy(screen->view()));
}

}  // namespace
}  // namespace norvi::accountform

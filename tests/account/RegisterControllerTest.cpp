// Registration against the test server: the checks in order with their alerts, the e-mail rule on a table of
// addresses, the request's keys, a refusal and no reply keeping the form, and the success road: the user
// stored at once, then after 0.9 s the toast, the stack closed and every tab sent back to its root.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/RegisterController.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using nlohmann::json;

// Each failing row breaks the rule in one way and streams its address, so a change to checkEmail
// points at the exact input that flipped.
TEST(RegisterEmailRuleTest, AnAddressNeedsOneAtNotAtAnEndADotAfterItAndNoDotBesideIt) {
    struct Case {
        const char* address;
        bool passes;
    };
    const std::vector<Case> cases{
        {"a@b.c", true},  // the shortest that passes
        {"norvi@sample.invalid", true},
        {"first.last@mail.example.com", true},
        {"测@试.文", true},   // positions count characters, not bytes
        {"abc.com", false},   // no "@"
        {"@bc.de", false},    // starts with "@"
        {"abc.de@", false},   // ends with "@"
        {"ab@.cd", false},    // the first "." follows the "@"
        {"ab.@cd.e", false},  // the first "." precedes the "@"
        {"ab@cd.", false},    // ends with "."
        {"ab@cdef", false},   // no "." at all
        {"a.b@cdef", false},  // its only "." before the "@"
        {"a@b@c.d", false},   // two "@"
        {".a@b.c", false},    // starts with "."
        {"a@.c", false},      // four characters
        {"", false},
    };
    // checkEmail is called as a static, with no controller, so the rule is tested apart from the
    // form.
    for (const Case& c : cases) EXPECT_EQ(RegisterController::checkEmail(c.address), c.passes) << c.address;
}

// The registration presented, as the sign-in screen opens it, as the root of its own stack over a screen.
class RegisterTest : public ScreenFixture {
protected:
    // The base is shown first so the registration stack has a screen to be presented over, and
    // presented() later reads that presentation back.
    void SetUp() override {
        ScreenFixture::SetUp();
        base = std::make_shared<ViewController>();
        show(base);
        reg = std::make_shared<RegisterController>();
        base->presentViewController(MyNaController::withRoot(reg), false);
        // The observer counts popToRootViewController posts, so tests can expect zero on cancel or
        // failure and exactly one on success; the token is kept for TearDown.
        popToRootToken = NotificationCenter::defaultCenter().addObserver(
            this, "popToRootViewController", [this](const Notification&) { ++popToRootPosts; });
    }
    // The observer goes first because its lambda captures this, and leaving it registered past the
    // fixture would leave that capture dangling; alerts are dismissed so none carry into the next
    // test.
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(popToRootToken);
        AlertView::dismissAllForTesting();
        reg.reset();
        base.reset();
        ScreenFixture::TearDown();
    }
    // All four fields are set on every call, so a row's empty string overwrites the previous row's
    // text instead of leaving it.
    void fill(const std::string& email, const std::string& name, const std::string& pwd, const std::string& pwd2) {
        reg->user_email()->setText(email);
        reg->user_name()->setText(name);
        reg->user_pwd()->setText(pwd);
        reg->user_pwd2()->setText(pwd2);
    }
    // The right bar item's custom view must be nextButton, so the tap goes through the button the
    // bar shows; an ASSERT failing here returns only from this helper.
    void tapSubmit() {
        auto item = reg->navigationItem().rightBarButtonItem();
        ASSERT_TRUE(item);
        ASSERT_EQ(item->customView(), reg->nextButton());
        reg->nextButton()->tap();
    }
    // A message-less alert counts as "", so comparing with a one-element vector also proves no
    // second alert was raised.
    static std::vector<std::string> alerts() {
        std::vector<std::string> texts;
        for (const auto& alert : AlertView::visibleAlerts()) texts.push_back(alert->message().value_or(""));
        return texts;
    }
    // Only showing, text-mode HUDs among the view's direct subviews count, so a HUD in another
    // mode or already hidden is left out.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& sub : reg->view()->subviews())
            if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub);
                hud && hud->isShowing() && hud->mode() == ProgressHUD::Mode::Text)
                texts.push_back(hud->labelText());
        return texts;
    }
    // False means the registration stack has been dismissed from base.
    bool presented() const { return base->presentedViewController() != nullptr; }

    std::shared_ptr<ViewController> base;
    std::shared_ptr<RegisterController> reg;
    NotificationCenter::Token popToRootToken = 0;
    int popToRootPosts = 0;
};

TEST_F(RegisterTest, TheFormHasItsTitleAndBarButtons) {
    EXPECT_EQ(reg->navigationItem().title().value_or(""), "注册");
    ASSERT_TRUE(reg->navigationItem().leftBarButtonItem());
    EXPECT_EQ(reg->nextButton()->titleForState(ControlState::Normal).value_or(""), "提交");
    EXPECT_TRUE(reg->user_pwd()->isSecureTextEntry());
    EXPECT_TRUE(reg->user_pwd2()->isSecureTextEntry());
    EXPECT_EQ(reg->bottomView()->borderWidth(), 0.6);
    EXPECT_EQ(reg->bottomView()->cornerRadius(), 4);

    // A failed cast gives null, which the ASSERT stops on before the tap.
    auto cancel = std::dynamic_pointer_cast<Button>(reg->navigationItem().leftBarButtonItem()->customView());
    ASSERT_TRUE(cancel);
    cancel->tap();
    EXPECT_FALSE(presented()) << "取消 closes the stack";
    EXPECT_EQ(popToRootPosts, 0);
}

// Later rows make every earlier field valid, so each row proves one step of the order: the second
// row shows the e-mail is checked before anything else is read, and the last row shows the
// passwords are compared as typed, "123456" against "123456 " with no trimming.
TEST_F(RegisterTest, TheChecksRunInOrderAndTheFirstFailureAloneIsToldWithNothingSent) {
    struct Case {
        const char* email;
        const char* name;
        const char* pwd;
        const char* pwd2;
        const char* alert;
    };
    const std::vector<Case> cases{
        {"", "", "", "", "邮箱地址不能为空"},
        {"", "amy", "123456", "123456", "邮箱地址不能为空"},
        {"amy@mail", "", "", "", "无效的邮箱格式"},
        {"amy@mail.cn", "", "", "", "昵称不能为空"},
        {"amy@mail.cn", "amy", "", "123456", "密码不能为空"},
        {"amy@mail.cn", "amy", "123456", "", "确认密码不能为空"},
        {"amy@mail.cn", "amy", "123456", "123457", "请确认两次输入密码一致"},
        {"amy@mail.cn", "amy", "123456", "123456 ", "请确认两次输入密码一致"},
    };
    // Alerts are dismissed between rows so each row sees only the alert its own tap raised.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert);
        fill(c.email, c.name, c.pwd, c.pwd2);
        tapSubmit();
        EXPECT_EQ(alerts(), std::vector<std::string>{c.alert});
        AlertView::dismissAllForTesting();
        EXPECT_EQ(reg->user_email()->text(), c.email) << "the form keeps its input";
    }
    // The count is taken after pending work has run, so a request queued by any tap would be
    // counted.
    settle();
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RegisterTest, TheRegistrationSendsTheFormAsTypedWithTheHeldReferrer) {
    // The referrer is set before the tap, showing that it is read at submission.
    app().setRef_uid(std::string("88"));
    server.reply("user", "doregister", {{"status", 0}, {"info", "邮箱已被注册"}});
    // A password holding "@" and a space must reach the request unchanged.
    fill("amy@mail.cn", "amy", "p@ss 1", "p@ss 1");
    tapSubmit();
    // Checked before answered(1), so the HUD is up while the request is still outstanding.
    EXPECT_TRUE(ProgressHUD::HUDForView(reg->view()));
    answered(1);
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("ctl", ""), "user");
    EXPECT_EQ(sent.value("act", ""), "doregister");
    EXPECT_EQ(sent.value("user_email", ""), "amy@mail.cn");
    EXPECT_EQ(sent.value("user_name", ""), "amy");
    EXPECT_EQ(sent.value("user_pwd", ""), "p@ss 1");
    EXPECT_EQ(sent.value("ref_uid", ""), "88");
}

TEST_F(RegisterTest, ARefusalOrNoReplyIsToldAndTheFormStays) {
    struct Case {
        const char* what;
        bool reply;
        const char* alert;
    };
    const std::vector<Case> cases{{"refused", true, "邮箱已被注册"}, {"no reply", false, "服务器访问失败"}};
    // The server's request count runs on across rows, so the expected total grows by one each
    // time.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply)
            server.reply("user", "doregister", {{"status", 0}, {"info", c.alert}, {"user_login_status", 0}});
        else
            server.hostile("user", "doregister", HostileReply::Kind::Html500);
        fill("amy@mail.cn", "amy", "123456", "123456");
        tapSubmit();
        answered(++sent);
        EXPECT_EQ(alerts(), std::vector<std::string>{c.alert});
        AlertView::dismissAllForTesting();
        // One second is past the 0.9 s success delay, so a failure must not have started the
        // delayed close.
        advance(1);
        EXPECT_TRUE(presented());
        EXPECT_FALSE(app().is_login());
        EXPECT_EQ(popToRootPosts, 0);
        // The HUD may be gone or only hidden; either passes.
        EXPECT_FALSE(ProgressHUD::HUDForView(reg->view()) && ProgressHUD::HUDForView(reg->view())->isShowing());
    }
}

TEST_F(RegisterTest, ASuccessStoresTheUserThenClosesWithTheToastAndSendsTheTabsHome) {
    server.reply("user", "doregister",
                 {{"status", 1},
                  {"info", "注册成功"},
                  {"id", 205},
                  {"user_name", "amy"},
                  {"user_pwd", "c2VjcmV0"},
                  {"email", "amy@mail.cn"},
                  {"mobile", ""},
                  {"user_avatar", "http://sample.invalid/a.png"},
                  {"is_tmp", 1}});
    fill("amy@mail.cn", "amy", "123456", "123456");
    tapSubmit();
    answered(1);
    // The user is stored as soon as the reply is answered, before any timer: the numeric id 205
    // becomes "205", is_tmp 1 becomes "1", and user_pwd is the returned value, not the typed
    // "123456".
    EXPECT_TRUE(app().is_login());
    EXPECT_EQ(app().user_id(), "205");
    EXPECT_EQ(app().user_name(), "amy");
    EXPECT_EQ(app().user_pwd(), "c2VjcmV0");
    EXPECT_EQ(app().user_email(), "amy@mail.cn");
    EXPECT_EQ(app().user_avatar(), "http://sample.invalid/a.png");
    EXPECT_EQ(app().user_is_tmp(), "1");
    // A success is told by the toast, never by an alert.
    EXPECT_TRUE(alerts().empty());

    // 0.8 s and then 0.1 s bracket the 0.9 s delay: at 0.8 s nothing has happened, and at 0.9 s
    // the toast, the dismissal and the post all have.
    advance(0.8);
    EXPECT_TRUE(presented()) << "the screen waits 0.9 s";
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(popToRootPosts, 0);
    advance(0.1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"注册成功！"});
    EXPECT_FALSE(presented());
    EXPECT_EQ(popToRootPosts, 1);
    // The clock runs on past the toast before teardown.
    advance(2);
}

TEST_F(RegisterTest, ASuccessThatNamesNoUserSignsNobodyIn) {
    server.reply("user", "doregister", {{"status", 1}, {"info", "注册成功"}});
    fill("amy@mail.cn", "amy", "123456", "123456");
    tapSubmit();
    answered(1);
    // Status 1 alone is not enough: with no id in the reply nobody is signed in, the failure alert
    // is shown and the stack stays.
    EXPECT_FALSE(app().is_login());
    EXPECT_EQ(alerts(), std::vector<std::string>{"服务器访问失败"});
    advance(1);
    EXPECT_TRUE(presented());
    EXPECT_EQ(popToRootPosts, 0);
}

}  // namespace
}  // namespace norvi

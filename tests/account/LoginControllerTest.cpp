// The sign-in screen against the test server: its modes and checks, the requests it sends, how a sign-in
// is stored and how the screen leaves, the re-validation forms and the external-account panel.

#include <gtest/gtest.h>

#include "account/LoginFixture.h"
#include "core/DB.h"
#include "core/SysConfig.h"
#include "platform/codec/Md5.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace norvi::signin {
namespace {

using LoginScreenTest = LoginFixture;

// Returns the title of the left bar item's custom button. It gives an empty string when there is
// no item, the custom view is not a Button, or the button has no title, so callers can compare
// against a string in every case.
std::string leftTitle(ViewController& screen) {
    auto item = screen.navigationItem().leftBarButtonItem();
    auto button = item ? std::dynamic_pointer_cast<Button>(item->customView()) : nullptr;
    return button ? button->currentTitle().value_or("") : "";
}

// Mode 1 is the name-and-password form and mode 2 the phone-and-code form; the sequence 2, 1, 2
// checks both switches and a switch back.
TEST_F(LoginScreenTest, ModeSwitchSetsTheFormAsItsTableSays) {
    struct Case {
        const char* name;
        bool revalidating;
    } cases[] = {{"plain", false}, {"re-validating a member with a mobile", true}};
    const double width = Screen::main().bounds().width();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.revalidating) {
            // restart comes before storing the member, so the re-validating screen is built from
            // the new stored user.
            restart();
            app().setUserIsTmp("0");
            app().setUserInfo("7", "amy", "pw", "", "13911112222", "");
            present(true);
        } else {
            push();
        }
        for (int mode : {2, 1, 2}) {
            // Both fields are filled before each switch to show what the switch clears: the
            // password always, and the name too when not re-validating. When re-validating, the
            // disabled name field is given its own text back and is then replaced by the name or
            // the mobile.
            fill(c.revalidating ? form().userNameFiled->text() : "typed", "secret");
            if (mode == 2)
                form().phoneLoginBtn->tap();
            else
                form().commonLoginBtn->tap();
            EXPECT_EQ(login->loginType(), mode);
            Button& chosen = mode == 2 ? *form().phoneLoginBtn : *form().commonLoginBtn;
            Button& other = mode == 2 ? *form().commonLoginBtn : *form().phoneLoginBtn;
            // The chosen tab has no border and a white background; the other has a 0.5 border and
            // a grey background.
            EXPECT_EQ(chosen.borderWidth(), 0);
            EXPECT_EQ(chosen.backgroundColor(), Color::white());
            EXPECT_EQ(other.borderWidth(), 0.5);
            EXPECT_EQ(other.backgroundColor(), Color::rgb(240, 239, 237));
            if (mode == 2) {
                // In phone mode the unchosen tab is half of the width less 20; on a 320-point
                // screen that is 150.
                EXPECT_EQ(other.frame().width(), (width - 20) / 2);
            }
            EXPECT_EQ(form().getVerificationCodeBtn->isHidden(), mode == 1);
            EXPECT_EQ(login->userNameIcon(), mode == 1 ? "ic_registe_username.png" : "ic_registe_cellphone_number.png");
            EXPECT_EQ(form().pwdFiled->text(), "");
            // The password field loses 70 points in mode 1 and 170 in mode 2, where the code
            // button shares its row; on 320 points that is 250 or 150.
            EXPECT_EQ(form().pwdFiled->frame().width(), width - (mode == 1 ? 70 : 170));
            EXPECT_EQ(form().pwdFiled->isSecureTextEntry(), mode == 1);
            EXPECT_EQ(form().userNameFiled->keyboardType(), mode == 1 ? KeyboardType::Default : KeyboardType::PhonePad);
            if (c.revalidating) {
                EXPECT_EQ(form().userNameFiled->text(), mode == 1 ? "amy" : "13911112222");
                EXPECT_FALSE(form().userNameFiled->isEnabled()) << "a disabled field stays disabled";
                EXPECT_EQ(form().pwdFiled->placeholder(),
                          mode == 1 ? "为确保账号安全，请重新验证您的密码" : "输入验证码");
            } else {
                EXPECT_EQ(form().userNameFiled->text(), "");
                EXPECT_EQ(form().userNameFiled->placeholder(), mode == 1 ? "Email 或 昵称" : "输入手机号码");
                EXPECT_EQ(form().pwdFiled->placeholder(), mode == 1 ? "输入密码" : "输入验证码");
            }
        }
    }
}

// Each row selects a mode, fills both fields and taps either sign-in or the code button. Typed
// placeholder wording counts as empty. The code button's toast for an empty number is the field's
// placeholder wording, not the sign-in message.
TEST_F(LoginScreenTest, AFailedCheckShowsItsMessageAndSendsNothing) {
    struct Case {
        int mode;
        const char* first;
        const char* second;
        bool codeButton;
        const char* toast;
    } cases[] = {
        {1, "", "pw", false, "请输入Email或昵称"},
        {1, "amy", "", false, "请输入密码"},
        {2, "", "1234", false, "请输入手机号码"},
        {2, "输入手机号码", "1234", false, "请输入手机号码"},
        {2, "138000", "1234", false, "请输入正确的手机号码"},
        {2, "138000000001", "1234", false, "请输入正确的手机号码"},
        {2, "13800000000", "", false, "请输入验证码"},
        {2, "13800000000", "输入验证码", false, "请输入验证码"},
        {2, "", "", true, "输入手机号码"},
        {2, "输入手机号码", "", true, "输入手机号码"},
        {2, "138000", "", true, "请输入正确的手机号码"},
        {2, "138000000001", "", true, "请输入正确的手机号码"},
    };
    push();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        if (c.mode == 2)
            login->phoneLoginAction();
        else
            login->commonLoginAction();
        fill(c.first, c.second);
        if (c.codeButton)
            form().getVerificationCodeBtn->tap();
        else
            form().loginBtn->tap();
        EXPECT_EQ(toast(), c.toast);
        settle();
        // settle() runs the queue first, so a zero count shows that no request was even scheduled.
        EXPECT_EQ(server.requestCount(), 0u);
        // Lets the previous toast (2 s by default) expire, so the next toast() reads only the new
        // one.
        advance(2.1);
    }
    // The missing name shows for one second only.
    login->commonLoginAction();
    form().loginBtn->tap();
    advance(0.9);
    EXPECT_EQ(toast(), "请输入Email或昵称");
    advance(0.2);
    EXPECT_EQ(toast(), "");
}

TEST_F(LoginScreenTest, RequestsCarryTheirKeysAsTyped) {
    // Every user and sms request is refused, so each tap ends in an alert that closeAlerts clears
    // before the next one.
    server.reply("user", "*", {{"status", 0}, {"info", "no"}});
    server.reply("sms", "send_sms_code", {{"status", 0}, {"info", "no"}});
    // A fixed en0 address makes deviceuid predictable: the MD5 hex of the address written as
    // uppercase, colon-separated byte pairs.
    SystemInfo::shared().setHardwareAddress("en0", SystemInfo::HardwareAddress{0x0a, 0xb1, 0, 0x3c, 0xff, 7});
    app().setUserInfo("7", "amy", "storedpw", "", "", "");
    push();
    // Leading and trailing spaces show that neither field is trimmed before sending.
    fill("amy ", " my pw");
    form().loginBtn->tap();
    answered(1);
    json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("act", ""), "dologin");
    EXPECT_EQ(sent.value("user_key", ""), "amy ");
    EXPECT_EQ(sent.value("user_pwd", ""), " my pw") << "the password goes as typed, not hashed";
    EXPECT_EQ(sent.value("deviceuid", ""), md5Hex("0A:B1:00:3C:FF:07"));
    EXPECT_EQ(sent.value("pwd", ""), "storedpw") << "the stored password still goes as pwd";
    closeAlerts();

    login->phoneLoginAction();
    // Seven digits pass the phone sign-in check while six were refused above, so the request goes
    // out with this shorter number.
    fill("1380000", "5566");
    form().loginBtn->tap();
    answered(2);
    sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("act", ""), "dophlogin");
    EXPECT_EQ(sent.value("mobile", ""), "1380000");
    EXPECT_EQ(sent.value("sms_verify", ""), "5566");
    closeAlerts();

    fill("13800000000", "");
    form().getVerificationCodeBtn->tap();
    answered(3);
    sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("ctl", ""), "sms");
    EXPECT_EQ(sent.value("act", ""), "send_sms_code");
    EXPECT_EQ(sent.value("mobile", ""), "13800000000");
    EXPECT_EQ(sent.value("unique", ""), "0");
    closeAlerts();
}

TEST_F(LoginScreenTest, DeviceUidStandsInTheZeroAddressWhenEn0CannotBeRead) {
    // Without an en0 address the zero address is hashed instead, still 32 hex characters.
    EXPECT_EQ(LoginController::deviceuid(), md5Hex("00:00:00:00:00:00"));
    EXPECT_EQ(LoginController::deviceuid().size(), 32u);
}

TEST_F(LoginScreenTest, SignInStoresTheTemporaryFlagBeforeTheUserFields) {
    // Every write of a sys_conf row is logged, in order, by triggers on the real database file.
    {
        // The triggers log every insert or update of a sys_conf row by name into conf_writes, in
        // order. The block closes this connection before the screen signs in.
        auto db = DB::initNorviDb(false);
        ASSERT_TRUE(db->executeUpdate("create table conf_writes (seq integer primary key, name text)"));
        ASSERT_TRUE(
            db->executeUpdate("create trigger conf_ins after insert on sys_conf begin "
                              "insert into conf_writes (name) values (new.name); end"));
        ASSERT_TRUE(
            db->executeUpdate("create trigger conf_upd after update on sys_conf begin "
                              "insert into conf_writes (name) values (new.name); end"));
    }
    json reply = user();
    // Without is_tmp the screen must still write the flag, as 0, and write it before any user
    // field.
    reply.erase("is_tmp");
    server.reply("user", "dologin", reply);
    push();
    fill("lily", "pw");
    form().loginBtn->tap();
    answered(1);
    std::vector<std::string> order;
    auto db = DB::initNorviDb(false);
    auto rows = db->executeQuery("select name from conf_writes order by seq");
    while (rows && rows->next()) order.push_back(rows->stringForColumn("name").value_or(""));
    // The temporary flag comes first, then the user fields in this fixed order.
    const std::vector<std::string> expected{"user_is_tmp", "user_id",     "user_name",  "user_pwd",
                                            "user_email",  "user_mobile", "user_avatar"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(app().user_is_tmp(), "0") << "a missing is_tmp stores 0";
    EXPECT_EQ(app().user_id(), "42");
    // The stored password is the reply's user_pwd, not the typed "pw".
    EXPECT_EQ(app().user_pwd(), "sealed9");
    EXPECT_EQ(app().user_mobile(), "13800000000");
    EXPECT_TRUE(app().is_login());
    advance(1);
}

// The sign-in succeeds along three paths into the screen, and each must leave only once the
// delayed toast appears.
TEST_F(LoginScreenTest, AfterTheDelayedToastThePushedScreenPopsAndThePresentedOneIsDismissed) {
    enum class Road { Pushed, Revalidation, AfterSignOut };
    struct Case {
        const char* name;
        Road road;
    } cases[] = {
        {"pushed", Road::Pushed}, {"re-validation", Road::Revalidation}, {"after a sign-out", Road::AfterSignOut}};
    server.reply("user", "dologin", user());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Clears the stored user so that every path starts signed out.
        app().setUserInfo("", "", "", "", "", "");
        if (c.road == Road::Pushed)
            push();
        else
            present(c.road == Road::Revalidation);
        login->commonLoginAction();
        fill("lily", "pw");
        form().loginBtn->tap();
        settle();
        ASSERT_TRUE(app().is_login());
        // At 0.39 s there is neither a toast nor a departure, and by 0.41 s both have happened, so
        // the toast and the leave share one 0.4 s delay.
        advance(0.39);
        EXPECT_EQ(toast(), "") << "the toast waits 0.4 s";
        if (c.road == Road::Pushed)
            EXPECT_EQ(nav->topViewController(), login);
        else
            EXPECT_TRUE(base->presentedViewController());
        advance(0.02);
        EXPECT_EQ(toast(), "登录成功！");
        if (c.road == Road::Pushed)
            EXPECT_EQ(nav->topViewController(), base);
        else
            EXPECT_FALSE(base->presentedViewController());
        // Lets the success toast run out before the next row restarts.
        advance(3);
    }
}

TEST_F(LoginScreenTest, ADelayedFinishGoesWithTheScreen) {
    server.reply("user", "dologin", user());
    push();
    fill("lily", "pw");
    form().loginBtn->tap();
    settle();
    // The screen is popped and released before the 0.4 s delay ends; an expired weak_ptr shows
    // that no pending work still holds it.
    nav->popViewControllerAnimated(false);
    std::weak_ptr<LoginController> gone = login;
    login.reset();
    EXPECT_TRUE(gone.expired());
    advance(1);  // nothing left to fire; the fixture checks that no timer outlived the screen
    EXPECT_EQ(nav->topViewController(), base);
}

// Each reply below must count as a failure: a refusal alerts the server's info, and the other rows
// alert the generic failure. As the rows show, success needs an id that is a non-zero decimal
// number within 32 bits and a non-empty user_pwd.
TEST_F(LoginScreenTest, RefusedAndUnansweredSignInsKeepTheFormAndTheStoredUser) {
    struct Case {
        const char* name;
        json reply;  // null: the server fails
        const char* alert;
    } cases[] = {
        {"refused", {{"status", 0}, {"info", "密码错误"}}, "密码错误"},
        {"no reply", nullptr, "服务器访问失败"},
        {"success without a user", {{"status", 1}, {"info", "ok"}, {"user_pwd", "x"}}, "服务器访问失败"},
        {"an id that is no decimal number", {{"status", 1}, {"id", "1e3"}, {"user_pwd", "x"}}, "服务器访问失败"},
        {"an id of 0", {{"status", 1}, {"id", 0}, {"user_pwd", "x"}}, "服务器访问失败"},
        {"an id past 32 bits", {{"status", 1}, {"id", "4294967297"}, {"user_pwd", "x"}}, "服务器访问失败"},
        {"success without a token", {{"status", 1}, {"id", 9}, {"user_name", "bo"}}, "服务器访问失败"},
        {"success with an empty token", {{"status", 1}, {"id", "9"}, {"user_pwd", ""}}, "服务器访问失败"},
    };
    // Stores user 7 with password "pw", which every row must leave untouched.
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply.is_null())
            server.hostile("user", "dologin", HostileReply::Kind::Html500);
        else
            server.reply("user", "dologin", c.reply);
        restart();
        present(true);
        fill("amy", "typed");
        form().loginBtn->tap();
        settle();
        EXPECT_EQ(alert(), c.alert);
        // The typed password stays in its field after a failure.
        EXPECT_EQ(form().pwdFiled->text(), "typed");
        advance(1);
        EXPECT_TRUE(base->presentedViewController()) << "the screen stays";
        EXPECT_EQ(app().user_id(), "7");
        EXPECT_EQ(app().user_pwd(), "pw");
        closeAlerts();
    }
}

// The stored is_tmp flag and mobile choose among three re-validation forms: a temporary user
// without a mobile binds by code, a member without a mobile re-enters the password alone, and a
// member with a mobile gets both tabs.
TEST_F(LoginScreenTest, RevalidationFormsFollowTheStoredUser) {
    struct Case {
        const char* name;
        const char* isTmp;
        const char* mobile;
        const char* header;  // "" for none
        bool tabsShown, codeShown, firstEnabled;
        double secondWidth;
        int loginType;
        const char* secondPlaceholder;
    } cases[] = {
        {"A: temporary without a mobile", "1", "", "请绑定手机", false, true, true, 150, 2, "输入验证码"},
        {"B: member without a mobile", "0", "", "账号登录", false, false, false, 251, 1,
         "为确保账号安全，请重新验证您的密码"},
        {"C: member with a mobile", "0", "13911112222", "", true, false, false, 0, 1,
         "为确保账号安全，请重新验证您的密码"},
    };
    server.reply("user", "*", {{"status", 0}, {"info", "不对"}});
    // Running count of requests, passed to answered() after each row's tap.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        app().setUserIsTmp(c.isTmp);
        app().setUserInfo("7", "amy", "pw", "", c.mobile, "");
        present(true);
        // The header label may be absent, as in form C, which reads as an empty string.
        EXPECT_EQ(login->headerLabel() ? login->headerLabel()->text() : "", c.header);
        EXPECT_EQ(!form().commonLoginBtn->isHidden(), c.tabsShown);
        EXPECT_EQ(!form().phoneLoginBtn->isHidden(), c.tabsShown);
        EXPECT_EQ(!form().getVerificationCodeBtn->isHidden(), c.codeShown);
        EXPECT_EQ(form().userNameFiled->isEnabled(), c.firstEnabled);
        if (!c.firstEnabled) {
            EXPECT_EQ(form().userNameFiled->text(), "amy");
        }
        // A width of 0 in a row means that width is not checked.
        if (c.secondWidth > 0) {
            EXPECT_EQ(form().pwdFiled->frame().width(), c.secondWidth);
        }
        EXPECT_EQ(login->loginType(), c.loginType);
        EXPECT_EQ(form().pwdFiled->placeholder(), c.secondPlaceholder);
        EXPECT_EQ(leftTitle(*login), "取消");
        // Each form signs in by its mode: form A by code.
        fill(c.loginType == 2 ? "13800000000" : "amy", "1234");
        form().loginBtn->tap();
        answered(++sent);
        EXPECT_EQ(server.lastRequest().dict().value("act", ""), c.loginType == 2 ? "dophlogin" : "dologin");
    }
}

TEST_F(LoginScreenTest, CancelDismissesTheStackAndAsksForTheHomeTab) {
    signIn();
    present(true);
    std::vector<std::string> asked;
    // The observer records the object of each "selectedIndex" notification; cancelling must post
    // exactly one, "0".
    auto token = NotificationCenter::defaultCenter().addObserver(
        nullptr, "selectedIndex", [&](const Notification& n) { asked.push_back(n.object.value_or("")); });
    auto item = login->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(item);
    item->tap();
    // Removed before the vector goes out of scope, because the handler holds it by reference.
    NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_FALSE(base->presentedViewController());
    EXPECT_EQ(asked, std::vector<std::string>{"0"});
    EXPECT_TRUE(app().is_login()) << "cancelling keeps the stored user";
}

TEST_F(LoginScreenTest, BarItemsAndTheBackButtonFollowHowTheScreenOpened) {
    // Pushed without a back button, the screen shows its own left item and hides the system back
    // button.
    push(false);
    EXPECT_EQ(leftTitle(*login), "更多");
    EXPECT_TRUE(login->navigationItem().hidesBackButton());
    auto right = login->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(right);
    right->tap();
    // The right item presents a navigation controller from the root ancestor, with the
    // registration screen at its root.
    auto registration =
        std::dynamic_pointer_cast<NavigationController>(login->rootAncestor()->presentedViewController());
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->viewControllers().front()->className(), "RegisterController");
}

TEST_F(LoginScreenTest, AppearingSignedInPopsToTheRoot) {
    push();
    auto above = std::make_shared<ViewController>();
    // A screen above the sign-in screen is needed so that popping makes the sign-in screen appear
    // again while signed in.
    nav->pushViewController(above, false);
    signIn();
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(nav->topViewController(), base);
}

// qq and sina are switch values: only 1 shows a button, so 2 hides it as 0 does; the panel and its
// top image show when either button shows.
TEST_F(LoginScreenTest, ExternalPanelFollowsTheSwitchesAndRaises) {
    struct Case {
        int qq, sina;
        bool qqShown, sinaShown, panelShown;
    } cases[] = {
        {1, 0, true, false, true}, {0, 1, false, true, true}, {0, 0, false, false, false}, {2, 1, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.qq) + "/" + std::to_string(c.sina));
        app().sysCfg().setApi_qq(c.qq);
        app().sysCfg().setApi_sina(c.sina);
        restart();
        push();
        EXPECT_EQ(!form().qqloginBtn->isHidden(), c.qqShown);
        EXPECT_EQ(!form().sinaloginBtn->isHidden(), c.sinaShown);
        EXPECT_EQ(!form().otherLoginView->isHidden(), c.panelShown);
        EXPECT_EQ(!form().otherLoginTopImageview->isHidden(), c.panelShown);
    }
    // Raised and lowered, with and without the tab bar below.
    const double height = Screen::main().applicationFrame().height();
    for (bool showBack : {true, false}) {
        SCOPED_TRACE(showBack);
        restart();
        push(showBack);
        // Without the back button the panel sits 50 points higher. Raising it lifts it 42 points,
        // and its 11-point top image sits directly above it.
        const double lowered = height - (showBack ? 76 : 126);
        const double raised = height - (showBack ? 118 : 168);
        EXPECT_EQ(form().otherLoginView->frame().y(), lowered);
        form().otherLoginBtn->tap();
        EXPECT_TRUE(login->isOtherLoginViewShow());
        EXPECT_EQ(form().otherLoginView->frame().y(), raised);
        EXPECT_EQ(form().otherLoginTopImageview->frame().y(), raised - 11);
        EXPECT_EQ(form().otherLoginTopImageview->frame().height(), 11);
        form().otherLoginBtn->tap();
        EXPECT_FALSE(login->isOtherLoginViewShow());
        EXPECT_EQ(form().otherLoginView->frame().y(), lowered);
        advance(0.5);
    }
}

TEST_F(LoginScreenTest, TheCodeReplyCountsDownAndTellsItsInfo) {
    // With lesstime 60, the code button is disabled and reads 59 s as soon as the reply is
    // handled.
    server.reply("sms", "send_sms_code", {{"status", 1}, {"lesstime", 60}, {"info", "验证码已发送"}});
    push();
    login->phoneLoginAction();
    fill("13800000000", "");
    form().getVerificationCodeBtn->tap();
    answered(1);
    EXPECT_EQ(alert(), "验证码已发送");
    EXPECT_FALSE(form().getVerificationCodeBtn->isEnabled());
    EXPECT_EQ(form().getVerificationCodeBtn->currentTitle(), "重新获取(59s)");
    closeAlerts();
    // Leaving the screen mid-countdown offers a fresh code button when it comes back.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(form().getVerificationCodeBtn->isEnabled());
    EXPECT_EQ(form().getVerificationCodeBtn->currentTitle(), "获取验证码");
}

}  // namespace
}  // namespace norvi::signin

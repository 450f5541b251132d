/*
 * Checks the account settings screen, ChangeUserInfoController, by pushing it onto the fixture's
 * navigation stack and driving it against the fixture's scripted server, its app state and the
 * shared external sign-in service. Most tests set app or server-switch state first and then call
 * open() or comeBack(), because the screen reads that state when it comes into view. The helpers
 * read the table through the screen's own accessors: one row count per section, and the
 * AccountCenterCell in row 0 of a section. ShareService is reset on both sides of every test so
 * that sign-ins recorded by one test never reach the next. The email and mobile-masking rules are
 * static, so those two tests use no fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AccountCenterCell.h"
#include "account/AccountFormFixture.h"
#include "account/ChangeUserInfoController.h"
#include "account/ChangeUserPhoneController.h"
#include "account/EditAccountController.h"
#include "account/LoginController.h"
#include "affiliate/SwitchdeckController.h"
#include "orders/DeliveryAddrListController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/ShareService.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace norvi::accountform {
namespace {

// Counts how often loginOutAction is called, so the sign-out test can check that the delegate is
// told exactly once.
class SignOutListener : public LoginOutDelegate2 {
public:
    void loginOutAction() override { ++told; }
    int told = 0;
};

// The settings screen pushed over the account tab's root (here: a plain screen), as the centre opens it.
class ChangeUserInfoTest : public AccountFormFixture {
protected:
    // Each test starts with is_third_login "0". Tests that need another value set it after SetUp,
    // and the binding test relies on it still reading "0" at the end.
    void SetUp() override {
        AccountFormFixture::SetUp();
        ShareService::shared().resetForTesting();
        app().setIsThirdLogin("0");
    }
    void TearDown() override {
        // The test's own reference is released before the fixture tears down its stack, so the
        // stack's release is the one that ends the screen.
        screen.reset();
        AccountFormFixture::TearDown();
        ShareService::shared().resetForTesting();
    }
    // Pushed without animation so the tests can read the table and the navigation item straight
    // after the call.
    void open() {
        screen = std::make_shared<ChangeUserInfoController>();
        nav->pushViewController(screen, false);
    }
    // Another screen over it and back: the screen comes into view again and redraws.
    void comeBack() {
        // The push and the pop make the screen disappear and reappear, and the section tests
        // depend on that to make the same screen reread the changed account state.
        nav->pushViewController(std::make_shared<ViewController>(), false);
        nav->popViewControllerAnimated(false);
    }
    // One entry per section, holding its row count, in section order. The section test compares
    // this with sixteen-entry vectors.
    std::vector<int> rows() const {
        std::vector<int> counts;
        auto& table = *screen->tableView();
        for (int s = 0; s < table.numberOfSections(); ++s) counts.push_back(table.numberOfRowsInSection(s));
        return counts;
    }
    // Null when the section has no row 0 or when its cell is not an AccountCenterCell.
    std::shared_ptr<AccountCenterCell> rowCell(int section) const {
        return std::dynamic_pointer_cast<AccountCenterCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath(section, 0)));
    }
    std::string rowTitle(int section) const {
        auto cell = rowCell(section);
        // The "<no row>" text keeps a missing row apart from a row whose button has no title.
        return cell ? cell->titleBtn()->currentTitle().value_or("") : "<no row>";
    }
    // Overwrites all four fields of the temporary-account form, including any text the screen
    // filled in itself, such as the name "amy".
    void fillForm(const std::string& name, const std::string& email, const std::string& pwd, const std::string& again) {
        screen->userNameField()->setText(name);
        screen->emailField()->setText(email);
        screen->pwdField()->setText(pwd);
        screen->pwdAgainField()->setText(again);
    }
    std::shared_ptr<LoginController> presentedSignIn() const {
        // The sign-in screen arrives wrapped in its own NavigationController. Anything else
        // presented, or nothing at all, gives null.
        auto stack = std::dynamic_pointer_cast<NavigationController>(screen->presentedViewController());
        return stack ? std::dynamic_pointer_cast<LoginController>(stack->viewControllers().front()) : nullptr;
    }

    // Shared with the navigation stack. Tests that need the stack alone to own the screen reset
    // this first.
    std::shared_ptr<ChangeUserInfoController> screen;
};

TEST(ChangeUserInfoRules, TheEmailRuleTakesTheWholeAddress) {
    struct Case {
        std::string address;
        bool valid;
    };
    // The part after the last dot must be 2 to 4 letters: "ex.co" and "ex.info" pass, while "ex.c"
    // (1), "ex.comcn" (5) and "ex.museum" (6) fail. Non-ASCII names and the empty string fail too.
    const std::vector<Case> cases{
        {"amy@example.com", true},    {"a.b_c%d+e-f@mail-1.example.cn", true},
        {"amy@ex.info", true},        {"amy@ex.co", true},
        {"amy@ex.c", false},           // one letter after the last dot
        {"amy@ex.museum", false},      // six
        {"amy@ex.comcn", false},       // five
        {"amy@ex.c0m", false},         // the last part is letters only
        {"amy@..com", true},           // the domain before the dot is any of its characters
        {"amy@.com", false},           // but at least one
        {"amy@com", false},            // no dot
        {"@example.com", false},       // no name
        {"amy@@example.com", false},   // "@" is in neither part
        {"amy example@x.com", false},  // a space
        {"amy@example.com ", false},   // the whole text must match
        {"邮箱@example.com", false},  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeUserInfoController::validateEmail(c.address), c.valid) << "\"" << c.address << "\"";
}

TEST(ChangeUserInfoRules, TheMobileIsMaskedWhereItsFourthToSeventhCharactersExist) {
    // Masking goes by position, not by digits: characters 4 to 7 become "*", but only those that
    // exist. "1380" has just a fourth character, so it gives "138*". In "+8613800001234" the
    // masked four are "1380", giving "+86****0001234".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"13800001234", "138****1234"},
        {"1380000", "138****"},
        {"138000", "138***"},
        {"1380", "138*"},
        {"138", "138"},
        {"12", "12"},
        {"", ""},
        {"+8613800001234", "+86****0001234"},
    };
    for (const auto& [stored, shown] : cases) EXPECT_EQ(ChangeUserInfoController::maskedMobile(stored), shown);
}

// The sixteen sections follow the temporary flag, the external sign-in and the server's two switches.
TEST_F(ChangeUserInfoTest, TheSectionsFollowTheAccountAndTheSwitches) {
    struct Case {
        std::string isTmp, thirdLogin;
        int qq, sina;
        std::vector<int> rows;
    };
    // Read by index: sections 1-4 show only for a temporary account, and 5, 6 and 9 only for a
    // normal one. Sections 12 and 13 follow the qq and sina switches, and 11 shows when either of
    // them does. is_third_login "1" hides 11-13. "2" with both switches on keeps 11 but hides 12
    // and 13.
    const std::vector<Case> cases{
        {"1", "0", 1, 1, {1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1}},
        {"0", "0", 1, 1, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"0", "0", 1, 0, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}},
        {"0", "0", 0, 1, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1}},
        {"0", "0", 0, 0, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1}},
        {"0", "1", 1, 1, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1}},
        {"1", "1", 1, 1, {1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1}},
        {"0", "2", 1, 1, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1}},
        {"0", "2", 0, 0, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1}},
    };
    // Opened once. Each case then changes the state and calls comeBack(), so the same screen
    // instance must rebuild its sections on every reappearance.
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE("is_tmp " + c.isTmp + ", is_third_login " + c.thirdLogin + ", qq " + std::to_string(c.qq) +
                     ", sina " + std::to_string(c.sina));
        app().setUserIsTmp(c.isTmp);
        app().setIsThirdLogin(c.thirdLogin);
        app().sysCfg().setApi_qq(c.qq);
        app().sysCfg().setApi_sina(c.sina);
        comeBack();
        EXPECT_EQ(rows(), c.rows);
    }
}

TEST_F(ChangeUserInfoTest, TheRowsShowTheAccountAndTheQQLineDependsOnSina) {
    // The fourth argument lands in the email row and the fifth is the mobile, as the later tests
    // show.
    app().setUserInfo("7", "amy", "pw", "amy@x.cn", "", "");
    for (const int sina : {0, 1}) {
        SCOPED_TRACE(sina);
        app().sysCfg().setApi_qq(1);
        app().sysCfg().setApi_sina(sina);
        open();
        EXPECT_EQ(screen->navigationItem().title().value_or(""), "我的账户");
        EXPECT_FALSE(screen->navigationItem().rightBarButtonItem()) << "no 保存 for a normal account";
        EXPECT_EQ(rowTitle(5), "amy");
        EXPECT_EQ(rowTitle(6), "amy@x.cn");
        EXPECT_EQ(rowTitle(9), "修改密码");
        EXPECT_EQ(rowTitle(10), "配送地址");
        EXPECT_EQ(rowTitle(12), "腾讯QQ绑定");
        // The QQ row's separator starts at x 15 when the Sina switch is on and at 0 when it is
        // off.
        EXPECT_EQ(rowCell(12)->lineView()->frame().x(), sina ? 15 : 0);
        // The row string is the section number as text, the same form that goItemDetail takes
        // ("12" opens the QQ sign-in).
        EXPECT_EQ(rowCell(12)->rowStr(), "12");
        // Back to the fixture's root so that the next iteration's open() pushes a fresh screen
        // over the same base.
        nav->popToRootViewControllerAnimated(false);
    }
}

// The mobile row is filled on every redraw: one masked number and one "更换", or the binding title alone.
TEST_F(ChangeUserInfoTest, TheMobileRowFollowsTheStoredNumber) {
    open();
    EXPECT_EQ(rowTitle(8), "绑定手机号码");
    EXPECT_FALSE(screen->mobileLabel()->superview());
    // The second number runs on the same screen. Counting the labels by identity among the cell's
    // content subviews shows that a redraw moves the two labels rather than adding copies.
    for (const std::string mobile : {"13800001234", "13911112222"}) {
        app().setUserInfo("7", "amy", "pw", "", mobile, "");
        comeBack();
        EXPECT_EQ(rowTitle(8), "已绑定手机");
        auto content = rowCell(8)->contentView();
        int numberLabels = 0, changeLabels = 0;
        for (const auto& sub : content->subviews()) {
            numberLabels += sub == screen->mobileLabel();
            changeLabels += sub == screen->changeLabel();
        }
        EXPECT_EQ(numberLabels, 1);
        EXPECT_EQ(changeLabels, 1);
        EXPECT_EQ(screen->mobileLabel()->superview(), content);
        EXPECT_EQ(screen->mobileLabel()->text(), ChangeUserInfoController::maskedMobile(mobile));
        EXPECT_EQ(screen->changeLabel()->text(), "更换");
    }
    // Clearing the stored mobile takes the masked label out of the cell again on the next redraw.
    app().setUserInfo("7", "amy", "pw", "", "", "");
    comeBack();
    EXPECT_EQ(rowTitle(8), "绑定手机号码");
    EXPECT_FALSE(screen->mobileLabel()->superview());
}

// Rows 8, 9 and 10 open the binding, password and address screens; other row texts do nothing.
TEST_F(ChangeUserInfoTest, RowTapsOpenTheirScreens) {
    open();
    rowCell(8)->titleBtn()->tap();
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangeUserPhoneController>(nav->topViewController()));
    // Opened from this row, the binding screen is marked as not coming from the password screen.
    EXPECT_FALSE(std::dynamic_pointer_cast<ChangeUserPhoneController>(nav->topViewController())->isFromEditAccount());
    nav->popViewControllerAnimated(false);
    // A mobile is stored before row 9, because the password screen without a stored mobile pushes
    // the binding screen over itself, and the top of the stack would then not be the
    // EditAccountController.
    app().setUserInfo("7", "amy", "pw", "", "13800001234", "");
    screen->goItemDetail("9");
    EXPECT_TRUE(std::dynamic_pointer_cast<EditAccountController>(nav->topViewController()));
    nav->popViewControllerAnimated(false);
    screen->goItemDetail("10");
    EXPECT_TRUE(std::dynamic_pointer_cast<DeliveryAddrListController>(nav->topViewController()));
    nav->popViewControllerAnimated(false);
    // Texts that name no handled row, including a non-number and the empty string, push nothing.
    for (const std::string text : {"0", "5", "11", "x", ""}) screen->goItemDetail(text);
    EXPECT_EQ(nav->topViewController(), screen);
    settle();
}

// The temporary-account form: checks in order, each a toast that stops the save.
TEST_F(ChangeUserInfoTest, TheSaveChecksRefuseInOrder) {
    app().setUserIsTmp("1");
    open();
    // The save button exists only for a temporary account, and the name field starts filled with
    // the stored user name.
    ASSERT_TRUE(screen->saveBtn());
    EXPECT_EQ(screen->userNameField()->text(), "amy");
    struct Case {
        std::string name, email, pwd, again, message;
    };
    // The last two cases set the order: an empty password is reported before a mismatch, and a
    // name of one space passes the name check, so the mismatch of "p" and "" is what is told.
    const std::vector<Case> cases{
        {"", "", "", "", "请输入用户名"},
        {"amy", "", "p", "p", "请输入邮箱地址"},
        {"amy", "amy@x.c", "p", "p", "邮箱格式有误"},
        {"amy", "amy@x.cn", "", "", "请输入您要设置的登录密码"},
        {"amy", "amy@x.cn", "p", "P", "两次输入的密码不同"},
        {" ", "amy@x.cn", "p", "", "两次输入的密码不同"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fillForm(c.name, c.email, c.pwd, c.again);
        screen->saveBtn()->tap();
        EXPECT_EQ(toasts(screen->view()), std::vector<std::string>{c.message});
        // Waits long enough for each toast to hide, so the next case sees only its own message.
        advance(3);
    }
    // Posted work is run first, so a save queued behind a toast would still show up in the request
    // count.
    RunLoop::main().drainPosted();
    EXPECT_EQ(server.requestCount(), 0u);
}

// A saved temporary account becomes a normal one: the form gives way to the account's rows, and "保存"
// stays; a refusal keeps the form with its texts.
TEST_F(ChangeUserInfoTest, ASavedTemporaryAccountShowsTheNormalRows) {
    app().setUserIsTmp("1");
    // The first reply keeps the user signed in (user_login_status 1) but refuses the save (status
    // 0), so its info is shown in an alert and the form stays.
    server.reply("uc_account", "save", {{"user_login_status", 1}, {"status", 0}, {"info", "用户名已存在"}});
    open();
    fillForm("lily", "l@x.cn", "pw1", "pw1");
    screen->saveBtn()->tap();
    EXPECT_TRUE(busy(screen->view()));
    settle();
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("user_name", ""), "lily");
    EXPECT_EQ(sent.value("user_email", ""), "l@x.cn");
    EXPECT_EQ(sent.value("user_pwd", ""), "pw1");
    EXPECT_EQ(alerts(), std::vector<std::string>{"用户名已存在"});
    // Section 1 still has its row: the form is still shown after the refusal.
    EXPECT_EQ(rows()[1], 1);
    EXPECT_EQ(screen->userNameField()->text(), "lily");
    closeAlerts();

    server.reply("uc_account", "save", userReply({{"user_login_status", 1}, {"user_name", "lily"}}));
    screen->saveBtn()->tap();
    settle();
    // The stored user comes from the reply, not from the form: the id becomes "42" and the
    // password "newpw9", not the typed "pw1".
    EXPECT_EQ(storedUser(), (std::vector<std::string>{"42", "lily", "newpw9", "l@x.cn", "13900000000", "a.png", "0"}));
    // The same row counts as the normal-account case with both binding switches off in the section
    // table.
    EXPECT_EQ(rows(), (std::vector<int>{1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1}));
    EXPECT_EQ(rowTitle(5), "lily");
    EXPECT_EQ(alerts(), std::vector<std::string>{});
    EXPECT_TRUE(screen->navigationItem().rightBarButtonItem()) << "保存 stays until the screen closes";
    EXPECT_FALSE(busy(screen->view()));
}

// The save's sign-in status: 2 asks for the password again, 0 tells info, signs out and asks to sign in;
// neither stores the reply's user.
TEST_F(ChangeUserInfoTest, TheSaveAppliesTheSignInStatus) {
    struct Case {
        int status;
        bool revalidation;
        std::vector<std::string> alerts;
        std::string storedId;
    };
    // Status 2 asks for the password again and keeps the stored user "7". Status 0 alerts the info
    // and clears the user id.
    for (const Case& c : {Case{2, true, {}, "7"}, Case{0, false, {"请重新登录"}, ""}}) {
        SCOPED_TRACE(c.status);
        // Signing in gives each iteration a stored user, so the status-0 case has a user to clear.
        signIn();
        app().setUserIsTmp("1");
        server.reply("uc_account", "save", userReply({{"user_login_status", c.status}, {"info", "请重新登录"}}));
        open();
        fillForm("lily", "l@x.cn", "pw1", "pw1");
        screen->saveBtn()->tap();
        settle();
        auto signInScreen = presentedSignIn();
        ASSERT_TRUE(signInScreen);
        EXPECT_EQ(signInScreen->isRevalidation(), c.revalidation);
        EXPECT_EQ(alerts(), c.alerts);
        EXPECT_EQ(app().user_id().value_or(""), c.storedId);
        closeAlerts();
        // The presented sign-in is dismissed and the stack popped, so the next status starts from
        // the base again.
        screen->dismissViewController(false);
        nav->popToRootViewControllerAnimated(false);
    }
}

// Binding an external account: only a sign-in that ends with 200 sends {syncbind}; a success stores the
// returned user, a refusal tells info; the external sign-in flag does not change.
TEST_F(ChangeUserInfoTest, BindingGoesThroughTheExternalSignIn) {
    // Both switches are on so that rows 12 and 13 exist to be tapped.
    app().sysCfg().setApi_qq(1);
    app().sysCfg().setApi_sina(1);
    open();
    // A cancelled and a failed external sign-in each end without a request or a busy overlay, so
    // the two must not send anything.
    for (const int code : {ShareResponse::kCancelled, ShareResponse::kFailed}) {
        screen->goItemDetail("12");
        ASSERT_TRUE(ShareService::shared().isSignInOpen());
        ShareService::shared().finishSignIn(code, SocialAccount{"q1", "tok", "qname"});
    }
    RunLoop::main().drainPosted();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(busy(screen->view()));

    struct Case {
        std::string row, platform;
        json expected;
        json reply;
        std::string storedId;
        std::vector<std::string> alerts;
    };
    // QQ sends qqv2_id and nickname, and Sina sends sina_id. Only the listed keys are compared, so
    // any other keys in the request go unchecked.
    const std::vector<Case> cases{
        {"12",
         "qq",
         {{"ctl", "syncbind"}, {"login_type", "Qq"}, {"access_token", "tok"}, {"qqv2_id", "q1"}, {"nickname", "qname"}},
         {{"status", 0}, {"info", "该帐号已绑定"}},
         "7",
         {"该帐号已绑定"}},
        {"13",
         "sina",
         {{"ctl", "syncbind"}, {"login_type", "Sina"}, {"sina_id", "q1"}, {"access_token", "tok"}},
         userReply(),
         "42",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        server.clearRequests();
        server.reply("syncbind", "*", c.reply);
        // Tapping the row's title button opens the sign-in for that row's platform: row 12 gives
        // "qq" and row 13 gives "sina".
        rowCell(std::stoi(c.row))->titleBtn()->tap();
        ASSERT_EQ(ShareService::shared().signIns().back().platform, c.platform);
        ShareService::shared().finishSignIn(ShareResponse::kSuccess, SocialAccount{"q1", "tok", "qname"});
        // The overlay with its sync text is up between the successful sign-in and the syncbind
        // reply.
        auto hud = ProgressHUD::HUDForView(screen->view());
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->labelText(), "同步帐户中...");
        settle();
        ASSERT_EQ(server.requestCount(), 1u);
        const json sent = server.lastRequest().dict();
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(sent.value(key, ""), value) << key;
        // A refused bind keeps the stored id "7", and a successful one stores the reply's user
        // "42".
        EXPECT_EQ(app().user_id().value_or(""), c.storedId);
        EXPECT_EQ(alerts(), c.alerts);
        EXPECT_EQ(app().is_third_login().value_or(""), "0");
        closeAlerts();
    }
}

// The sign-out signs out at once: the request leaves with the session it ends, the user and session are
// cleared, the stack goes back to its root and the delegate is told, without waiting for a reply; the reply,
// or the lack of one, changes nothing more.
TEST_F(ChangeUserInfoTest, SignOutIsImmediateWithTheServerUpOrDown) {
    // The same sign-out runs twice: once against a refusing reply and once against an HTML error
    // page. Neither may change the outcome.
    for (const bool serverUp : {true, false}) {
        SCOPED_TRACE(serverUp ? "server up" : "server down");
        signIn();
        app().setUserIsTmp("0");
        // Both flags are set to non-default values first, so their reset to "0" on sign-out can be
        // seen.
        app().setIsThirdLogin("1");
        server.clearRequests();
        if (serverUp)
            server.reply("user", "loginout", {{"status", 0}, {"info", "退出失败"}, {"user_login_status", 0}});
        else
            server.hostile("user", "loginout", HostileReply::Kind::Html500);
        auto listener = std::make_shared<SignOutListener>();
        open();
        screen->setDelegate(listener);
        // Only the stack keeps the screen from here on, so the weak pointer tells whether anything
        // else, such as the pending request, holds it after the pop.
        std::weak_ptr<ChangeUserInfoController> gone = screen;
        screen.reset();
        std::dynamic_pointer_cast<ChangeUserInfoController>(nav->topViewController())->editBtn()->tap();

        // All these checks run before the reply has been handled, so the sign-out's effects are
        // already in place when the button's tap returns.
        EXPECT_EQ(nav->topViewController(), base);
        EXPECT_EQ(listener->told, 1);
        EXPECT_FALSE(app().is_login());
        EXPECT_EQ(app().session_id().value_or(""), "");
        EXPECT_EQ(app().is_third_login().value_or(""), "0");
        EXPECT_EQ(app().user_is_tmp().value_or(""), "0");
        EXPECT_TRUE(gone.expired()) << "the request does not keep the screen";

        answered(1);
        settle();
        const json sent = server.lastRequest().dict();
        EXPECT_EQ(sent.value("ctl", ""), "user");
        EXPECT_EQ(sent.value("act", ""), "loginout");
        // "s1" is the session from signIn(). It has already been cleared locally, yet the request
        // still carries it.
        EXPECT_EQ(sent.value("sess_id", ""), "s1") << "the request carries the session it ends";
        EXPECT_EQ(alerts(), std::vector<std::string>{});
        // Neither the refusal nor the failed transfer presents anything over the root.
        EXPECT_FALSE(base->presentedViewController());
        EXPECT_FALSE(app().is_login());
    }
}

// Inside the affiliate container the screen hides the container's tab bar while it is shown.
TEST_F(ChangeUserInfoTest, InsideTheAffiliateContainerTheTabBarHides) {
    auto tabRoot = std::make_shared<ViewController>();
    // The screen goes into the first tab's own navigation stack inside the SwitchdeckController,
    // and the deck itself sits on the fixture's stack.
    auto tabNav = NavigationController::withRoot(tabRoot);
    auto deck = std::make_shared<SwitchdeckController>();
    deck->setViewControllers({tabNav, std::make_shared<ViewController>()});
    nav->pushViewController(deck, false);
    screen = std::make_shared<ChangeUserInfoController>();
    tabNav->pushViewController(screen, false);
    EXPECT_TRUE(deck->isTabBarHidden());
    EXPECT_TRUE(deck->lastTabBarChangeAnimated());
    // Another screen over it shows the tab bar again, so the bar is hidden only while this screen
    // is on top.
    tabNav->pushViewController(std::make_shared<ViewController>(), false);
    EXPECT_FALSE(deck->isTabBarHidden());
    // Both stacks go back to their roots before the fixture tears down.
    tabNav->popToRootViewControllerAnimated(false);
    nav->popToRootViewControllerAnimated(false);
}

}  // namespace
}  // namespace norvi::accountform

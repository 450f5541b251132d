/*
 * Checks the phone-binding screen, ChangeUserPhoneController: its layout, the single check made
 * before submitting, the dophbind request, and how a success, a refusal and a failed transfer end.
 * Each test pushes the screen onto the fixture's stack and scripts the fixture's server before
 * tapping submit. The last test compares the verification-code sender across the recovery screen,
 * the password screen with and without a stored mobile, and both binding forms. It checks the
 * unique flag each one sends and whether pushing another screen over it stops a running countdown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/AccountFormFixture.h"
#include "account/BindingPhoneNumController.h"
#include "account/ChangeUserPhoneController.h"
#include "account/EditAccountController.h"
#include "account/RetrievePwdController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace norvi::accountform {
namespace {

// The binding screen pushed plainly over a screen (the settings screen's mobile row opens it so).
class ChangeUserPhoneTest : public AccountFormFixture {
protected:
    void TearDown() override {
        // The test's reference goes first, so the fixture's stack is the last owner when it tears
        // down.
        screen.reset();
        AccountFormFixture::TearDown();
    }
    void open() {
        screen = std::make_shared<ChangeUserPhoneController>();
        nav->pushViewController(screen, false);
    }
    // Fills the number field and the verification-code field of the binding form.
    void type(const std::string& number, const std::string& code) {
        screen->phoneField()->setText(number);
        screen->verField()->setText(code);
    }
    std::shared_ptr<ViewController> top() const { return nav->topViewController(); }

    std::shared_ptr<ChangeUserPhoneController> screen;
};

TEST_F(ChangeUserPhoneTest, TheFormIsFiveRowsAndTheSystemBackButton) {
    open();
    EXPECT_EQ(screen->navigationItem().title().value_or(""), "绑定手机号码");
    EXPECT_FALSE(screen->navigationItem().leftBarButtonItem());
    EXPECT_FALSE(screen->navigationItem().hidesBackButton());
    EXPECT_EQ(toasts(screen->view()), std::vector<std::string>{}) << "the hint is only for the password change";
    auto& table = *screen->tableView();
    ASSERT_EQ(table.numberOfSections(), 5);
    std::vector<double> heights;
    // Sections 0 and 3 are 10-point gaps, and sections 1, 2 and 4 are the 45-point rows.
    for (int s = 0; s < 5; ++s) heights.push_back(table.rectForRowAtIndexPath(IndexPath(s, 0)).height());
    EXPECT_EQ(heights, (std::vector<double>{10, 45, 45, 10, 45}));
    EXPECT_EQ(screen->submitBtn()->currentTitle().value_or(""), "提 交");
}

// Only the number's length is checked, by a toast; an empty code goes to the server empty.
TEST_F(ChangeUserPhoneTest, TheNumberLengthIsCheckedAndTheCodeIsNot) {
    server.reply("user", "dophbind", {{"status", 0}, {"info", "验证码错误"}});
    open();
    // Six characters, twelve characters and the empty string are all refused, while "1380013"
    // (seven) is accepted below, so the accepted lengths include 7 but not 6 or 12.
    for (const std::string number : {"138001", "138001380001", ""}) {
        SCOPED_TRACE(number);
        type(number, "1234");
        screen->submitBtn()->tap();
        EXPECT_EQ(toasts(screen->view()), std::vector<std::string>{"您输入的手机号码有误"});
        advance(3);
    }
    RunLoop::main().drainPosted();
    EXPECT_EQ(server.requestCount(), 0u);

    type("1380013", "");
    screen->submitBtn()->tap();
    EXPECT_TRUE(busy(screen->view()));
    settle();
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("act", ""), "dophbind");
    EXPECT_EQ(sent.value("mobile", ""), "1380013");
    // The default "?" tells a missing key apart from a present one: the code is sent as an empty
    // string, not left out.
    EXPECT_EQ(sent.value("sms_verify", "?"), "");
    EXPECT_EQ(alerts(), std::vector<std::string>{"验证码错误"});
    EXPECT_FALSE(busy(screen->view()));
    // A refusal ends the overlay, alerts the server's info and leaves the screen on top.
    EXPECT_EQ(top(), screen);
}

// A success stores the returned user and pops; the server's info follows over the screen below.
TEST_F(ChangeUserPhoneTest, ASuccessStoresTheUserPopsAndTellsInfo) {
    // The reply's is_tmp 1 becomes the last stored field, so the stored flag comes from the reply.
    server.reply("user", "dophbind", userReply({{"info", "绑定成功"}, {"is_tmp", 1}}));
    open();
    type("13900000000", "1234");
    screen->submitBtn()->tap();
    settle();
    EXPECT_EQ(storedUser(), (std::vector<std::string>{"42", "lily", "newpw9", "l@x.cn", "13900000000", "a.png", "1"}));
    EXPECT_EQ(top(), base);
    EXPECT_EQ(alerts(), std::vector<std::string>{"绑定成功"});
}

TEST_F(ChangeUserPhoneTest, NoReplyTellsTheFailure) {
    server.hostile("user", "dophbind", HostileReply::Kind::Html500);
    open();
    type("13900000000", "1234");
    screen->submitBtn()->tap();
    settle();
    // A reply that is not JSON gets the generic failure alert. The screen stays, and no mobile is
    // stored.
    EXPECT_EQ(alerts(), std::vector<std::string>{"服务器访问失败"});
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(app().user_mobile().value_or(""), "");
}

// Each form's code sender: the `unique` it sends, and whether leaving the screen (another screen pushed over
// it) ends a running countdown. A countdown that survives leaving still ends with its screen.
TEST_F(ChangeUserPhoneTest, EachFormSendsItsUniqueAndResetsAsItSays) {
    // Each form is reached through ViewController& plus casts held in lambdas, so one loop can
    // drive five different screen classes.
    struct Form {
        std::string name;
        std::string storedMobile;
        std::function<std::shared_ptr<ViewController>()> make;
        std::function<void(ViewController&, const std::string&)> type;
        std::function<void(ViewController&)> tapCode;
        std::function<const CodeSender&(ViewController&)> sender;
        std::string unique;
        bool resets;
    };
    // The recovery and password screens share the PasswordCodeScreen accessors, so one builder
    // fills in the lambdas. The name and unique are set per copy, and both of these forms reset
    // when the screen disappears.
    auto twin = [](auto make) {
        return Form{
            "",
            "",
            make,
            [](ViewController& v, const std::string& n) {
                static_cast<PasswordCodeScreen&>(v).phoneNumText()->setText(n);
            },
            [](ViewController& v) { static_cast<PasswordCodeScreen&>(v).getVerificationCodeBtn()->tap(); },
            [](ViewController& v) -> const CodeSender& { return static_cast<PasswordCodeScreen&>(v).codeSender(); },
            "",
            true};
    };
    std::vector<Form> forms;
    Form retrieve = twin([] { return std::make_shared<RetrievePwdController>(); });
    retrieve.name = "recovery";
    retrieve.unique = "0";
    forms.push_back(retrieve);
    Form editBinding = twin([] { return std::make_shared<EditAccountController>(); });
    editBinding.name = "password change, no mobile";
    editBinding.unique = "1";
    forms.push_back(editBinding);
    // A copy of the password form that differs only in the stored mobile. With a mobile stored it
    // sends unique "0" instead of "1".
    Form editChange = editBinding;
    editChange.name = "password change, a mobile stored";
    editChange.storedMobile = "13800000000";
    editChange.unique = "0";
    forms.push_back(editChange);
    forms.push_back(Form{
        "binding", "", [] { return std::make_shared<ChangeUserPhoneController>(); },
        [](ViewController& v, const std::string& n) {
            static_cast<ChangeUserPhoneController&>(v).phoneField()->setText(n);
        },
        [](ViewController& v) { static_cast<ChangeUserPhoneController&>(v).verBtn()->tap(); },
        [](ViewController& v) -> const CodeSender& { return static_cast<ChangeUserPhoneController&>(v).codeSender(); },
        "1", false});
    forms.push_back(Form{
        "second binding form", "", [] { return std::make_shared<BindingPhoneNumController>(); },
        [](ViewController& v, const std::string& n) {
            static_cast<BindingPhoneNumController&>(v).nowPhoneNumField()->setText(n);
        },
        [](ViewController& v) { static_cast<BindingPhoneNumController&>(v).verificationBtn()->tap(); },
        [](ViewController& v) -> const CodeSender& { return static_cast<BindingPhoneNumController&>(v).codeSender(); },
        "1", false});

    // lesstime 60 keeps the countdown running long enough to still be going when another screen is
    // pushed over the form.
    server.reply("sms", "send_sms_code", {{"status", 1}, {"info", "已发送"}, {"lesstime", 60}});
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        // The stored mobile must be set before the screen is created and its code tapped, because
        // that is what decides the password form's unique.
        app().setUserInfo("7", "amy", "pw", "", form.storedMobile, "");
        auto shown = form.make();
        nav->pushViewController(shown, false);
        // The password change without a mobile opens the binding screen over itself: come back first.
        if (nav->topViewController() != shown) nav->popViewControllerAnimated(false);
        ASSERT_EQ(nav->topViewController(), shown);
        server.clearRequests();
        form.type(*shown, "13911112222");
        form.tapCode(*shown);
        settle();
        ASSERT_EQ(server.requestCount(), 1u);
        const json sent = server.lastRequest().dict();
        EXPECT_EQ(sent.value("ctl", ""), "sms");
        EXPECT_EQ(sent.value("mobile", ""), "13911112222");
        EXPECT_EQ(sent.value("unique", ""), form.unique);
        EXPECT_TRUE(form.sender(*shown).isCountingDown());
        closeAlerts();

        nav->pushViewController(std::make_shared<ViewController>(), false);
        EXPECT_EQ(form.sender(*shown).isCountingDown(), !form.resets);
        // The timer is taken before the screen is released, so it can still be checked after the
        // screen is gone. A null timer also passes the check below.
        const std::shared_ptr<Timer> timer = form.sender(*shown).timer();
        nav->popToRootViewControllerAnimated(false);
        shown.reset();
        EXPECT_FALSE(timer && timer->isValid()) << "no countdown outlives its screen";
        // Lets the toasts and alerts of this form clear before the next form is shown.
        advance(3);
    }
}

}  // namespace
}  // namespace norvi::accountform

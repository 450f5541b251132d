/*
 * Tests the form-check pieces in three layers. A single FormCheck decides by itself whether one
 * text fails. FormChecks::firstFailure walks entries of text and check in vector order and returns
 * the first check that fails. FormChecks::pass tells that failure as a timed toast on a view or as
 * an alert, and returns whether every entry passed. The telling tests run on AppFixture so that
 * advance() can move the clock and show a toast leaving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/FormCheck.h"
#include "account/FormChecks.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"
#include "support/AppFixture.h"

namespace norvi {
namespace {

// Which texts each kind of check refuses, lengths counted in UTF-16 units as the phone counts them.
TEST(FormCheckTest, EachCheckRefusesWhatItNames) {
    // Each row pairs one check with one text; name only labels the row in the failure output, and
    // fails is what failsOn must return.
    struct Case {
        const char* name;
        FormCheck check;
        std::string text;
        bool fails;
    };
    const std::vector<Case> cases{
        {"empty", FormCheck::empty("m"), "", true},
        {"a space is text", FormCheck::empty("m"), " ", false},
        {"placeholder wording without one", FormCheck::empty("m"), "输入手机号码", false},
        {"placeholder wording", FormCheck::empty("m", "输入手机号码"), "输入手机号码", true},
        {"empty with wording", FormCheck::empty("m", "输入手机号码"), "", true},
        {"6 units", FormCheck::lengthOutside(7, 11, "m"), "123456", true},
        {"7 units", FormCheck::lengthOutside(7, 11, "m"), "1234567", false},
        {"11 units", FormCheck::lengthOutside(7, 11, "m"), "12345678901", false},
        {"12 units", FormCheck::lengthOutside(7, 11, "m"), "123456789012", true},
        // 7 CJK characters are 21 bytes but 7 units.
        {"7 CJK units", FormCheck::lengthOutside(7, 11, "m"), "一二三四五六七", false},
        // One character beyond the basic plane is two units: 5 such characters are 10 units.
        {"surrogate pairs", FormCheck::lengthOutside(7, 9, "m"), "😀😀😀😀😀", true},
        {"mobile", FormCheck::notMobile("m"), "13800138000", false},
        {"mobile of 10", FormCheck::notMobile("m"), "1380013800", true},
        {"mobile of 12", FormCheck::notMobile("m"), "138001380001", true},
        {"mobile starting 2", FormCheck::notMobile("m"), "23800138000", true},
        {"mobile empty", FormCheck::notMobile("m"), "", true},
        {"mobile of 11 CJK units", FormCheck::notMobile("m"), "1二三四五六七八九十一", false},
        {"same", FormCheck::differsFrom("pw", "m"), "pw", false},
        {"differs", FormCheck::differsFrom("pw", "m"), "pW", true},
        {"both empty", FormCheck::differsFrom("", "m"), "", false},
        {"rule accepts", FormCheck::rule([](std::string_view t) { return t.find('@') != t.npos; }, "m"), "a@b", false},
        {"rule refuses", FormCheck::rule([](std::string_view t) { return t.find('@') != t.npos; }, "m"), "ab", true},
        {"no rule refuses", FormCheck::rule(nullptr, "m"), "ab", true},
    };
    // Rows are independent, so every row is checked and reported, not only the first mismatch.
    for (const Case& c : cases) EXPECT_EQ(c.check.failsOn(c.text), c.fails) << c.name;
}

// Both empty texts fail here, so the test can only pass if the first failure in vector order is
// returned, not the second empty check or the password mismatch.
TEST(FormCheckTest, FirstFailureInOrderWins) {
    const std::vector<FormChecks::Entry> entries{
        {"", FormCheck::empty("邮箱地址不能为空")},
        {"", FormCheck::empty("昵称不能为空")},
        {"a", FormCheck::differsFrom("b", "请确认两次输入密码一致")},
    };
    // The result is a pointer that is null when every entry passes.
    const FormCheck* failed = FormChecks::firstFailure(entries);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message(), "邮箱地址不能为空");

    // Both entries pass: "x" is not empty, and seven units sit on the lower bound of 7..11, which
    // counts as inside.
    const std::vector<FormChecks::Entry> passing{{"x", FormCheck::empty("a")},
                                                 {"1234567", FormCheck::lengthOutside(7, 11, "b")}};
    EXPECT_FALSE(FormChecks::firstFailure(passing));
}

// How a form tells its first failure: a toast for the check's time (2 seconds unless given) or an alert.
class FormChecksTellTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A bare 320×568 view is where pass adds its toasts, so toasts() sees only what pass put
        // there.
        view = std::make_shared<View>(Rect(0, 0, 320, 568));
    }
    void TearDown() override {
        view.reset();
        AppFixture::TearDown();
    }
    // Collects the label of each text-mode ProgressHUD among the view's direct subviews, in
    // subview order; other HUD modes and other subviews are skipped.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& sub : view->subviews())
            if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub); hud && hud->mode() == ProgressHUD::Mode::Text)
                texts.push_back(hud->labelText());
        return texts;
    }

    std::shared_ptr<View> view;
};

// The first check carries shownFor(1) and the second none, so the two rounds measure both the
// given time and the default.
TEST_F(FormChecksTellTest, AToastShowsOnlyTheFirstFailureForItsTime) {
    const std::vector<FormChecks::Entry> entries{
        {"", FormCheck::empty("请输入Email或昵称").shownFor(1)},
        {"", FormCheck::empty("请输入密码")},
    };
    EXPECT_FALSE(FormChecks::pass(FormChecks::Tell::Toast, view, entries));
    EXPECT_EQ(toasts(), std::vector<std::string>{"请输入Email或昵称"});
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    // At 0.99 s the one-second toast is still up; 0.02 s more passes 1.0 s and it is gone.
    advance(0.99);
    EXPECT_EQ(toasts().size(), 1u);
    advance(0.02);
    EXPECT_TRUE(toasts().empty()) << "shown for its own second";

    // The name is filled now, so the password check fails first and its toast keeps the default 2
    // s: still present at 1.99 s, gone by 2.01 s.
    const std::vector<FormChecks::Entry> second{{"amy", FormCheck::empty("请输入Email或昵称").shownFor(1)},
                                                {"", FormCheck::empty("请输入密码")}};
    EXPECT_FALSE(FormChecks::pass(FormChecks::Tell::Toast, view, second));
    EXPECT_EQ(toasts(), std::vector<std::string>{"请输入密码"});
    advance(1.99);
    EXPECT_EQ(toasts().size(), 1u) << "the default time is 2 seconds";
    advance(0.02);
    EXPECT_TRUE(toasts().empty());
    advance(1);
}

TEST_F(FormChecksTellTest, AnAlertFormAlertsAndAPassingFormTellsNothing) {
    // The alert form shows one alert with a fixed title and the check's message, and adds no toast
    // to the view.
    EXPECT_FALSE(FormChecks::pass(FormChecks::Tell::Alert, view, {{"", FormCheck::empty("请输入您的电话号码")}}));
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "温馨提示");
    EXPECT_EQ(alerts[0]->message(), "请输入您的电话号码");
    EXPECT_TRUE(toasts().empty());
    // Dismissed so that the next calls start with no visible alert.
    alerts[0]->dismissWithClickedButtonIndex(0, false);

    EXPECT_TRUE(FormChecks::pass(FormChecks::Tell::Alert, view, {{"13800138000", FormCheck::notMobile("x")}}));
    // With a null view a passing form still returns true, and a failing one still returns false
    // with nothing shown.
    EXPECT_TRUE(FormChecks::pass(FormChecks::Tell::Toast, nullptr, {{"a", FormCheck::empty("x")}}));
    EXPECT_FALSE(FormChecks::pass(FormChecks::Tell::Toast, nullptr, {{"", FormCheck::empty("x")}}))
        << "no view: still refused, nothing to show it on";
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

}  // namespace
}  // namespace norvi

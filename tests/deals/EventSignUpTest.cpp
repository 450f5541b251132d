// The event detail's sign-up form against the test server: the row of each field type and its control across
// recycled rows, the option sheet, the order in which missing answers are asked for, what a sign-up sends,
// and what each sign-up reply does.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/GlobalVariables.h"
#include "deals/EventDetailFixture.h"
#include "deals/EventFieldCell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

using namespace eventdetail;
using EventSignUpTest = EventDetailFixture;

// The fixture's form is read here as a text at position 0, a choice at 1 and a field of another
// type at 2. The appended field 14 has field_type 1, so it lands at position 3 as a second choice.
// Its button is checked for a tag of 3, so tags follow form position and not the field id.
TEST_F(EventSignUpTest, EachFieldTypeGetsItsControlWithTheEarlierAnswer) {
    json form = eventForm();
    // An earlier answer comes in as the field's result and must come back as the input's text.
    form[0]["result"] = "张三";
    form.push_back({{"id", 14}, {"field_show_name", "人数"}, {"field_type", 1}, {"value_scope", {"1", "2"}}});
    open(eventReply({{"event_fields", form}}));

    // A free text: a bordered input with the earlier answer, a Done key and a clear button.
    auto text = field(0).text();
    ASSERT_TRUE(text);
    EXPECT_FALSE(field(0).btn());
    EXPECT_EQ(text->text(), "张三");
    EXPECT_EQ(text->borderStyle(), TextField::BorderStyle::Bezel);
    EXPECT_EQ(text->returnKeyType(), ReturnKeyType::Done);
    EXPECT_EQ(text->clearButtonMode(), TextField::ViewMode::WhileEditing);
    // The input's frame is fixed in its row, so any change to the cell's layout makes this check
    // fail.
    EXPECT_EQ(text->frame(), Rect(95, 10, 200, 30));
    // Return is only pressed after the input takes the keyboard, so losing first responder can
    // only come from the Done key.
    text->becomeFirstResponder();
    text->pressReturn();
    EXPECT_FALSE(text->isFirstResponder()) << "Done puts the keyboard away";

    // A choice: a bordered button tagged with its position, titled with the earlier answer or "请选择".
    EXPECT_EQ(choiceTitle(1), "请选择");
    EXPECT_EQ(field(1).btn()->tag(), 1);
    EXPECT_FALSE(field(1).text());
    // The appended field has options but no result, so it shows the same prompt title as the
    // unanswered choice at 1.
    EXPECT_EQ(choiceTitle(3), "请选择");
    EXPECT_EQ(field(3).btn()->tag(), 3);

    // Another type is shown as free text.
    EXPECT_TRUE(field(2).text());

    // Every row's cell must show its own field's name and hold that field's one control as a
    // direct subview of its content view.
    for (std::size_t row = 0; row < 4; ++row) {
        auto cell = std::dynamic_pointer_cast<EventFieldCell>(cellAt(ES::kForm, static_cast<int>(row)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->nameLabel()->text(), field(row).field_show_name());
        // A field carries either a button or a text, and whichever it has is cast to View so its
        // parent can be compared.
        auto control = field(row).btn() ? std::static_pointer_cast<View>(field(row).btn())
                                        : std::static_pointer_cast<View>(field(row).text());
        EXPECT_EQ(control->superview(), cell->contentView()) << row;
    }
}

// Twenty fields alternate between field_type 0 and 1, so a reused row must swap a text for a
// button or the reverse.
TEST_F(EventSignUpTest, RecycledRowsShowTheirOwnFieldsControl) {
    json form = json::array();
    for (int i = 0; i < 20; ++i)
        form.push_back({{"id", 100 + i}, {"field_show_name", "项" + std::to_string(i)}, {"field_type", i % 2}});
    open(eventReply({{"event_fields", form}}));
    // Row 0 is visited before its input is filled in.
    cellAt(ES::kForm, 0);
    field(0).text()->setText("第一");
    // Down to the last row and back: rows are reused for other fields on the way.
    for (int row : {19, 0, 10}) {
        cellAt(ES::kForm, row);
        for (const auto& cell : table().visibleCells()) {
            // Visible cells that are not form rows fail the cast and are skipped.
            auto form = std::dynamic_pointer_cast<EventFieldCell>(cell);
            if (!form) continue;
            auto shown = form->field();
            ASSERT_TRUE(shown);
            EXPECT_EQ(form->nameLabel()->text(), shown->field_show_name());
            auto control = shown->btn() ? std::static_pointer_cast<View>(shown->btn())
                                        : std::static_pointer_cast<View>(shown->text());
            EXPECT_EQ(control->superview(), form->contentView());
            // Buttons and text fields among the content view's subviews are counted. A count of
            // one means a reused cell dropped the previous field's control when it took the new
            // one.
            int controls = 0;
            for (const auto& v : form->contentView()->subviews())
                controls += dynamic_cast<Button*>(v.get()) || dynamic_cast<TextField*>(v.get()) ? 1 : 0;
            EXPECT_EQ(controls, 1) << "a recycled row shows one control, its field's";
        }
    }
    // The typed text is kept with the field and not the cell, so it survives row 0 being scrolled
    // away and reused.
    cellAt(ES::kForm, 0);
    EXPECT_EQ(field(0).text()->text(), "第一");
}

TEST_F(EventSignUpTest, TheOptionSheetSetsTheChoiceAndItsCancelChangesNothing) {
    open(eventReply());
    // Tapping the choice button opens the option sheet that the screen keeps as scopeSheet.
    field(1).btn()->sendActions(ControlEvent::TouchUpInside);
    auto sheet = screen->scopeSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->title(), "请选择");
    // The default choice has two options plus the cancel entry, which comes last at index 2.
    ASSERT_EQ(sheet->numberOfButtons(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "男");
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "女");
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "取消");
    EXPECT_EQ(sheet->shownInView(), Application::shared().keyWindow());
    // Tapping an option sets both the button's title and the field's value.
    sheet->tapButton(1);
    EXPECT_EQ(choiceTitle(1), "女");
    EXPECT_EQ(field(1).value(), "女");

    // Index 2 is the cancel entry, so the earlier pick stays in both the title and the value.
    pick(1, 2);  // cancel
    EXPECT_EQ(choiceTitle(1), "女");
    EXPECT_EQ(field(1).value(), "女");
    pick(1, 0);
    EXPECT_EQ(choiceTitle(1), "男");
    EXPECT_EQ(field(1).value(), "男");

    // Cancelled before any pick: "请选择" stays and nothing is picked.
    reload(eventReply());
    pick(1, 2);
    EXPECT_EQ(choiceTitle(1), "请选择");
    // Before any pick the value is empty, not the prompt text.
    EXPECT_FALSE(field(1).value());
}

TEST_F(EventSignUpTest, MissingAnswersAreAskedForInFormOrderAndNothingIsSent) {
    open(eventReply());
    auto name = field(0).text();
    // signUp() is false and the alert names the first unanswered field, the text at position 0.
    // The choice is not reached yet.
    EXPECT_FALSE(signUp());
    EXPECT_EQ(alert(), "请填写姓名");
    AlertView::dismissAllForTesting();

    // The text is given the keyboard before typing, so giving it up during sign-up can be
    // observed.
    name->becomeFirstResponder();
    name->type("小林");
    EXPECT_FALSE(signUp());
    EXPECT_EQ(alert(), "请填写性别");
    EXPECT_FALSE(name->isFirstResponder()) << "an answered text gives up the keyboard";
    EXPECT_EQ(name->text(), "小林") << "the form keeps what was entered";
    AlertView::dismissAllForTesting();

    // The field of another type is never required: with the choice picked, the sign-up goes.
    pick(1, 0);
    EXPECT_TRUE(signUp());
    EXPECT_EQ(alert(), "报名成功");
}

TEST_F(EventSignUpTest, ASignUpSendsEveryIdAndTheAnswersOfChoicesAndTexts) {
    // fieldIds and results are JSON objects keyed by the field id as a string.
    struct Case {
        const char* name;
        json info;                   // changes to event_info
        std::function<void()> fill;  // what the user does before signing up
        // Every field id is sent mapped to itself, answered or not.
        json fieldIds;
        // Only the text and the choice answers are sent. Field 13, of another type, is left out
        // even when typed into.
        json results;
    } cases[] = {
        {"typed and picked; the field of another type is not sent",
         json::object(),
         [this] {
             field(0).text()->setText("小林");
             // Text is typed into the other-type field only to show that it still is not sent.
             field(2).text()->setText("不发送");
             pick(1, 1);
         },
         {{"11", "11"}, {"12", "12"}, {"13", "13"}},
         {{"11", "小林"}, {"12", "女"}}},
        {"earlier answers are sent as they stand, the choice's too",
         {{"event_fields",
           [] {
               // No fill step follows, so the stored results alone must produce the sent answers.
               json form = eventForm();
               form[0]["result"] = "张三";
               form[1]["result"] = "男";
               return form;
           }()},
          {"submitted_data", {{"is_verify", 0}}}},
         [] {},
         {{"11", "11"}, {"12", "12"}, {"13", "13"}},
         {{"11", "张三"}, {"12", "男"}}},
        {"no form: both objects empty", {{"event_fields", json::array()}}, [] {}, json::object(), json::object()},
    };
    // Each case opens a fresh screen, so answers from one case cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(eventReply(c.info));
        c.fill();
        // ASSERT stops the case when nothing was sent, so the request read below always belongs to
        // this case.
        ASSERT_TRUE(signUp());
        const json sent = server.lastRequest().dict();
        EXPECT_EQ(sent.value("ctl", ""), "event");
        EXPECT_EQ(sent.value("act", ""), "do_submit");
        // The event id is sent as a string.
        EXPECT_EQ(sent.value("event_id", ""), "41");
        // Missing keys default to null, so an absent field_id or result fails even in the case
        // that expects empty objects.
        EXPECT_EQ(sent.value("field_id", json()), c.fieldIds);
        EXPECT_EQ(sent.value("result", json()), c.results);
        // Clearing the alert and running the clock on keeps any reload from a taken sign-up out of
        // the next case.
        AlertView::dismissAllForTesting();
        advance(1);
        settle();
    }
}

// A status of 1 with status 1 reloads. A status of 1 with status 0 only shows the info. A status
// of 2 asks for revalidation. A status of 0, or none at all, shows the info, signs out and
// presents the login. An unknown status does nothing visible.
TEST_F(EventSignUpTest, SignUpRepliesBySignInStatus) {
    enum class Login { None, Revalidation, Presented };
    struct Case {
        const char* name;
        json reply;
        std::string alert;
        bool reloads;
        Login login;
        bool cleared;
    } cases[] = {
        {"taken",
         {{"user_login_status", 1}, {"status", 1}, {"info", "报名成功"}},
         "报名成功",
         true,
         Login::None,
         false},
        {"refused",
         {{"user_login_status", 1}, {"status", 0}, {"info", "名额已满"}},
         "名额已满",
         false,
         Login::None,
         false},
        {"sign in again", {{"user_login_status", 2}, {"info", "x"}}, "", false, Login::Revalidation, false},
        {"signed out", {{"user_login_status", 0}, {"info", "请先登录"}}, "请先登录", false, Login::Presented, true},
        {"no status", {{"status", 1}, {"info", "请先登录"}}, "请先登录", false, Login::Presented, true},
        {"unknown status", {{"user_login_status", 3}, {"status", 1}, {"info", "x"}}, "", false, Login::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case signs in again, since the signed-out cases clear the user and the session.
        app().setUserInfo("7", "amy", "pw", "", "", "");
        app().setSessionId("s1");
        open(eventReply({{"event_fields", json::array()}}));
        ASSERT_TRUE(signUp(c.reply));
        // Whatever the reply, no progress overlay stays showing on the screen.
        EXPECT_FALSE(ProgressHUD::HUDForView(screen->view()) && ProgressHUD::HUDForView(screen->view())->isShowing());
        EXPECT_EQ(alert(), c.alert);
        auto presented = std::dynamic_pointer_cast<NavigationController>(screen->presentedViewController());
        auto login = presented ? std::dynamic_pointer_cast<LoginController>(presented->topViewController()) : nullptr;
        // A login at the top of a presented navigation controller is counted, and its revalidation
        // flag tells the two kinds apart.
        EXPECT_EQ(!login ? Login::None : login->isRevalidation() ? Login::Revalidation : Login::Presented, c.login);
        EXPECT_EQ(!app().is_login(), c.cleared);
        EXPECT_EQ(screen->isReloadPending(), c.reloads);
        // After the reload delay, exactly one more request is sent when a reload is pending and
        // none otherwise.
        const std::size_t before = server.requestCount();
        advance(EventDetailController::kReloadDelay);
        settle();
        EXPECT_EQ(server.requestCount(), before + (c.reloads ? 1 : 0));
        if (c.reloads) {
            // The reload is the event's index request.
            EXPECT_EQ(server.lastRequest().dict().value("act", ""), "index");
        }
        AlertView::dismissAllForTesting();
        // The presented login is dismissed so the next case starts with nothing presented.
        if (screen->presentedViewController()) screen->dismissViewController(false);
    }
}

TEST_F(EventSignUpTest, ASignUpIsNeverAnsweredFromAnEarlierStoredReply) {
    // The first sign-up succeeds, so a reply for do_submit has been seen before the server turns
    // hostile.
    open(eventReply({{"event_fields", json::array()}}));
    ASSERT_TRUE(signUp());
    EXPECT_EQ(alert(), "报名成功");
    AlertView::dismissAllForTesting();
    advance(1);
    settle();
    // From here, do_submit gets an HTML error page with status 500.
    server.hostile("event", "do_submit", HostileReply::Kind::Html500);
    screen->signUpBtn()->sendActions(ControlEvent::TouchUpInside);
    settle();
    // The failure alert and the absence of a pending reload show that the earlier success was not
    // reused.
    EXPECT_EQ(alert(), "服务器访问失败");
    EXPECT_FALSE(screen->isReloadPending());
}

TEST_F(EventSignUpTest, TheReloadAfterASignUpGoesWithTheScreen) {
    // A plain root controller sits under the event screen, so the screen can be popped.
    show(std::make_shared<ViewController>());
    server.reply("event", "index", eventReply({{"event_fields", json::array()}}));
    screen = std::make_shared<EventDetailController>();
    screen->setEvent_id(41);
    nav->pushViewController(screen, false);
    // The first request, the event's index load, is waited for before the screen's event is
    // checked.
    answered(1);
    ASSERT_TRUE(screen->event());
    ASSERT_TRUE(signUp());
    AlertView::dismissAllForTesting();
    ASSERT_TRUE(screen->isReloadPending());
    // Left before the reload: nothing is asked for the screen that has gone, even while it is still held.
    nav->popViewControllerAnimated(false);
    const std::size_t before = server.requestCount();
    advance(1);
    settle();
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_FALSE(screen->isReloadPending());
}

}  // namespace
}  // namespace norvi

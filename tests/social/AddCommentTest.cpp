// The reply composer against the test server: its act and keys per target, titles and button, the guards, both
// reply roads with the timed close, and the shared length filter with its counter.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/GlobalVariables.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "social/AddCommentController.h"
#include "social/AddCommentDelegate.h"
#include "support/ScreenFixture.h"
#include "widgets/BECheckBox.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Stands in for the screen that opened the composer: add_comment takes the text only when
// takesText is set, and add_comment_done counts closings.
class Opener : public AddCommentDelegate {
public:
    bool add_comment(const std::string& text) override {
        // Returning false leaves the composer to send the text to the server itself, as
        // GuardsSendNothing shows.
        if (!takesText) return false;
        taken.push_back(text);
        return true;
    }
    bool add_comment_done() override {
        ++done;
        return true;
    }
    bool takesText = false;
    std::vector<std::string> taken;
    int done = 0;
};

class AddCommentTest : public ScreenFixture {
protected:
    // The composer pushed over a plain screen, so that closing pops back to it.
    std::shared_ptr<AddCommentController> open(std::function<void(AddCommentController&)> set = {}) {
        auto composer = std::make_shared<AddCommentController>();
        composer->setDelegate(opener);
        if (set) set(*composer);
        // A fresh plain screen sits under the composer, so a close pops back to a one-screen
        // stack.
        show(std::make_shared<ViewController>());
        nav->pushViewController(composer, false);
        // Asking for the view loads it, so the title, button and check box exist before the test
        // reads them.
        composer->view();
        return composer;
    }
    static std::string buttonTitle(AddCommentController& composer) {
        // The right bar item's custom view is expected to be a Button, and any other view gives an
        // empty title.
        auto button = std::dynamic_pointer_cast<Button>(composer.navigationItem().rightBarButtonItem()->customView());
        return button ? button->titleForState(ControlState::Normal).value_or("") : "";
    }
    // Between cases: the alerts go; the next open() replaces the stack.
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
};

TEST_F(AddCommentTest, TheTargetChoosesTheActAndEveryIdIsSent) {
    signIn();
    // Each case lists the ids set, the act expected, and the share, parent, yh and event ids
    // expected as strings, with "0" for an id left unset.
    const struct {
        std::function<void(AddCommentController&)> set;
        const char* act;
        const char *share, *parent, *yh, *event;
    } cases[] = {
        {[](AddCommentController& c) { c.setShare_id(5); }, "addcomment", "5", "0", "0", "0"},
        {[](AddCommentController& c) {
             // A comment id alongside a share id keeps the act addcomment and goes out as
             // parent_id.
             c.setShare_id(5);
             c.setComment_id(8);
         },
         "addcomment", "5", "8", "0", "0"},
        {[](AddCommentController& c) { c.setEvent_id(4); }, "addeventcomment", "0", "0", "0", "4"},
        {[](AddCommentController& c) {
             // A yh id wins over an event id: the act becomes save_youhui_comment while both ids
             // are still sent.
             c.setYh_id(3);
             c.setEvent_id(4);
         },
         "save_youhui_comment", "0", "0", "3", "4"},
    };
    // Counts requests across the cases, so request(sent - 1) reads the one this case made.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        auto composer = open(c.set);
        composer->comment()->type("好吃");
        composer->onActionListener();
        // While the request is in flight, the tab view is hidden and the keyboard has gone.
        EXPECT_TRUE(composer->isInFlight()) << c.act;
        EXPECT_TRUE(composer->tab_view()->isHidden()) << c.act;
        EXPECT_FALSE(composer->comment()->isFirstResponder()) << c.act;
        answered(++sent);
        const json dict = server.request(sent - 1).dict();
        EXPECT_EQ(dict.value("act", ""), c.act);
        // Every case sends the same source, is_relay 1 with the box ticked, and the typed content.
        EXPECT_EQ(dict.value("source", ""), "iPhone客户端") << c.act;
        EXPECT_EQ(dict.value("is_relay", ""), "1") << c.act;
        EXPECT_EQ(dict.value("content", ""), "好吃") << c.act;
        EXPECT_EQ(dict.value("share_id", ""), c.share) << c.act;
        EXPECT_EQ(dict.value("parent_id", ""), c.parent) << c.act;
        EXPECT_EQ(dict.value("yh_id", ""), c.yh) << c.act;
        EXPECT_EQ(dict.value("event_id", ""), c.event) << c.act;
        EXPECT_FALSE(composer->isInFlight()) << c.act;
        dismissAlerts();
    }

    // The check box unticked: no repost.
    auto composer = open([](AddCommentController& c) { c.setShare_id(5); });
    // The box starts ticked, so one click unticks it.
    composer->is_sync()->checkBoxClicked();
    composer->comment()->type("x");
    composer->onActionListener();
    answered(++sent);
    EXPECT_EQ(server.request(sent - 1).dict().value("is_relay", ""), "0");
}

TEST_F(AddCommentTest, TitleButtonAndStartingText) {
    const struct {
        std::function<void(AddCommentController&)> set;
        const char* title;
        const char* button;
        bool box;
    } cases[] = {
        {{}, "留言", "确定", false},
        {[](AddCommentController& c) { c.setMerchant_id(2); }, "评论", "发布", true},
        {[](AddCommentController& c) { c.setEvent_id(2); }, "评论", "确定", true},
        {[](AddCommentController& c) { c.setComment_id(2); }, "评论", "发布", true},
    };
    for (const auto& c : cases) {
        auto composer = open(c.set);
        // With no ids the title is 留言 and the button 确定. A merchant, event or comment id gives 评论,
        // and the button is 发布 except for an event.
        EXPECT_EQ(composer->title(), std::string(c.title));
        EXPECT_EQ(buttonTitle(*composer), c.button);
        // The check box shows only when some id is set.
        EXPECT_EQ(!composer->is_sync()->isHidden(), c.box) << c.title;
        EXPECT_TRUE(composer->is_sync()->isChecked());
        dismissAlerts();
    }

    // An answer to a reply starts with the opener's text, the keyboard open; the counter waits for a change.
    auto composer = open([](AddCommentController& c) {
        c.setShare_id(5);
        c.setComment_id(8);
        c.setRe_comment(std::string("回复 @amy:"));
    });
    // The re_comment text is put in the box and the keyboard is opened.
    EXPECT_EQ(composer->comment()->text(), "回复 @amy:");
    EXPECT_TRUE(composer->comment()->isFirstResponder());
    // The counter stays empty until the text changes.
    EXPECT_EQ(composer->lbl_count()->text(), "");
    composer->comment()->type("好");
    EXPECT_EQ(composer->comment()->text(), "回复 @amy:好");
    // The text "回复 @amy:好" is 9 units, so 140 minus 9 gives 131.
    EXPECT_EQ(composer->lbl_count()->text(), "131");
}

TEST_F(AddCommentTest, GuardsSendNothing) {
    // Signed out: the sign-in screen, nothing sent.
    auto composer = open([](AddCommentController& c) { c.setShare_id(5); });
    composer->comment()->type("x");
    composer->onActionListener();
    // Signed out, the send tap pushes the sign-in screen instead of making a request.
    EXPECT_EQ(nav->topViewController()->className(), "LoginController");
    EXPECT_FALSE(composer->isInFlight());
    dismissAlerts();

    signIn();
    // Empty: the alert; then text sends.
    composer = open([](AddCommentController& c) { c.setShare_id(5); });
    composer->onActionListener();
    // With no text an alert shows and the keyboard comes back.
    EXPECT_EQ(alertText(), "评论为空,不能提交");
    EXPECT_TRUE(composer->comment()->isFirstResponder());
    composer->comment()->type("x");
    composer->onActionListener();
    // In flight: a second tap sends nothing more.
    composer->onActionListener();
    answered(1);
    EXPECT_EQ(server.requestCount(), 1u);
    dismissAlerts();

    // A delegate that takes the text gets it and the composer closes without a request.
    opener->takesText = true;
    composer = open([](AddCommentController& c) { c.setShare_id(5); });
    composer->comment()->type("hi");
    composer->onActionListener();
    // Because takesText is set, add_comment gets the text and the composer pops at once. No
    // request follows, even after settle.
    EXPECT_EQ(opener->taken, std::vector<std::string>{"hi"});
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(AddCommentTest, ASentReplyClosesAfterPointNineSecondsAndTellsTheOpener) {
    signIn();
    // Any sign-in status but 0 counts as signed in.
    server.reply("", "addcomment", {{"user_login_status", 2}, {"status", 1}});
    auto composer = open([](AddCommentController& c) { c.setShare_id(5); });
    composer->comment()->type("x");
    composer->onActionListener();
    answered(1);
    // A success sets up a timed close rather than closing at once.
    EXPECT_TRUE(composer->isClosePending());
    // Closing: a second tap sends nothing.
    composer->onActionListener();
    // At 0.8 seconds the composer is still on top and the opener has not been told. By 0.95 the
    // close has run: the success alert shows, add_comment_done is called once, and the stack is
    // back to the plain screen.
    advance(0.8);
    EXPECT_EQ(nav->topViewController(), composer);
    EXPECT_EQ(opener->done, 0);
    advance(0.15);
    EXPECT_EQ(alertText(), "提交成功");
    EXPECT_EQ(opener->done, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // The tap made during the pending close sent nothing.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(AddCommentTest, FailedRepliesGiveTheBarAndKeyboardBack) {
    signIn();
    // Each case gives how the server answers, the alert expected, and whether the sign-in screen
    // should follow.
    const struct {
        const char* name;
        std::function<void(TestServer&)> answer;
        const char* alert;
        bool signInShown;
    } cases[] = {
        {"refused",
         [](TestServer& s) {
             // A signed-in reply with status 0 is a refusal, shown as 提交失败.
             s.reply("", "addcomment", {{"user_login_status", 1}, {"status", 0}});
         },
         "提交失败", false},
        {"no reply", [](TestServer& s) { s.hostile("", "addcomment", HostileReply::Kind::Html500); }, "服务器访问失败",
         false},
        {"signed out",
         [](TestServer& s) {
             // A sign-in status of 0 shows no alert, and the sign-in screen is pushed instead.
             s.reply("", "addcomment", {{"user_login_status", 0}, {"status", 1}});
         },
         "", true},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        // Routes from the previous case are cleared, so only this case's answer applies.
        server.server().clearRoutes();
        c.answer(server);
        auto composer = open([](AddCommentController& s) { s.setShare_id(5); });
        composer->comment()->type("好");
        composer->onActionListener();
        answered(++sent);
        EXPECT_FALSE(composer->isInFlight()) << c.name;
        EXPECT_FALSE(composer->isClosePending()) << c.name;
        EXPECT_EQ(alertText(), c.alert) << c.name;
        // In every failure the typed text stays in the box.
        EXPECT_EQ(composer->comment()->text(), "好") << c.name;
        if (c.signInShown) {
            // The stored user stays, and the sign-in screen pushed over the composer stays up: backing out of it
            // finds the composer with its text.
            EXPECT_TRUE(app().is_login()) << "the stored user stays";
            // The stack holds the plain screen, the composer and the sign-in screen.
            ASSERT_EQ(nav->viewControllers().size(), 3u);
            EXPECT_TRUE(std::dynamic_pointer_cast<LoginController>(nav->topViewController()));
            EXPECT_EQ(nav->viewControllers()[1], composer);
        } else {
            // The other failures give back the tab view and keyboard that sending took away.
            EXPECT_FALSE(composer->tab_view()->isHidden()) << c.name;
            EXPECT_TRUE(composer->comment()->isFirstResponder()) << c.name;
        }
        dismissAlerts();
    }
}

TEST_F(AddCommentTest, LengthFilterAndCounter) {
    auto composer = open([](AddCommentController& c) { c.setShare_id(5); });
    auto& text = *composer->comment();
    // 139 units leave 1.
    text.type(std::string(139, 'a'));
    EXPECT_EQ(composer->lbl_count()->text(), "1");
    text.type("b");
    EXPECT_EQ(composer->lbl_count()->text(), "0");
    text.type("c");
    // The refused "c" leaves 140 units and the counter at 0.
    EXPECT_EQ(text.text().size(), 140u) << "typing past the limit is refused";
    text.deleteBackward();
    EXPECT_EQ(composer->lbl_count()->text(), "1");
    // A paste that would pass the limit is cut at it; the counter never goes below 0.
    EXPECT_FALSE(composer->shouldChangeTextInRange(text, TextRange{139, 0}, "xyz"));
    EXPECT_EQ(text.text(), std::string(139, 'a') + "x");
    EXPECT_EQ(composer->lbl_count()->text(), "0");
    // Units count as the phone counts them: an emoji is two.
    text.setText(std::string(138, 'a'));
    // 138 units plus two emoji of two units each would be 142, so only the first emoji fits and
    // the text reaches 140.
    EXPECT_FALSE(composer->shouldChangeTextInRange(text, TextRange{138, 0}, "😀😀"));
    EXPECT_EQ(text.text(), std::string(138, 'a') + "😀");
}

}  // namespace
}  // namespace norvi

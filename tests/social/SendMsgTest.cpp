// The private-message composer against the test server: the guards and their messages, one send at a time,
// the keys sent from the mailbox and from a conversation, the three reply roads, the 200-unit counter through
// the shared length filter, and the fans picker round trip.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "social/FollowFansController.h"
#include "social/SendMsgController.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SendMsgTest : public ScreenFixture {
protected:
    // The composer pushed over a plain screen, so that a success pops back to it.
    std::shared_ptr<SendMsgController> open(std::optional<std::string> lid = {}, std::optional<std::string> name = {}) {
        // lid and name are left empty by default, which stands for a message started from the
        // mailbox. A lid of "41" is sent as mid.
        auto composer = std::make_shared<SendMsgController>();
        composer->setLid(std::move(lid));
        composer->setU_name(std::move(name));
        // A plain screen goes underneath, so a successful send has something to pop back to.
        show(std::make_shared<ViewController>());
        nav->pushViewController(composer, false);
        // view() is called so the composer's fields exist before the test writes into them.
        composer->view();
        return composer;
    }
};

TEST_F(SendMsgTest, GuardsSendNothingAndOneTapSendsOnce) {
    auto composer = open();
    EXPECT_EQ(composer->navigationItem().title(), "发私信");
    composer->comment()->type("你好");
    composer->user_name()->setText("小王");
    // The member is signed out, so the tap pushes the login screen instead of sending.
    composer->onActionListener();
    EXPECT_EQ(nav->topViewController()->className(), "LoginController") << "signed out";
    EXPECT_FALSE(composer->isUploading());

    signIn();
    // An empty message and an empty recipient each raise their own alert, and neither starts an
    // upload.
    const struct {
        const char *message, *recipient, *alert;
    } cases[] = {{"", "小王", "评论为空,不能提交"}, {"你好", "", "用户名为空,不能提交"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        composer = open();
        composer->comment()->setText(c.message);
        composer->user_name()->setText(c.recipient);
        composer->onActionListener();
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_FALSE(composer->isUploading());
        dismissAlerts();
    }
    // The field filled after the alert: the next tap sends, a quick second tap sends nothing more.
    server.reply("", "sendmsg", {{"act", "sendmsg"}, {"return", 0}, {"info", "对方不存在"}});
    // composer is still the last one from the loop: the empty-recipient case, whose message "你好"
    // is still in place.
    composer->user_name()->setText("小王");
    composer->onActionListener();
    // The upload flag and the overlay are set as soon as the tap is made, before any reply
    // arrives.
    EXPECT_TRUE(composer->isUploading());
    EXPECT_TRUE(composer->isOverlayShown());
    composer->onActionListener();
    answered(1);
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
    const json sent = server.request(0).dict();
    EXPECT_EQ(sent.value("act", ""), "sendmsg");
    EXPECT_EQ(sent.value("source", ""), "iPhone客户端");
    EXPECT_EQ(sent.value("message", ""), "你好");
    EXPECT_EQ(sent.value("user_name", ""), "小王");
    // The "?" default makes the check fail when the key is missing, so mid must be sent and be
    // empty.
    EXPECT_EQ(sent.value("mid", "?"), "") << "from the mailbox: no conversation";
}

TEST_F(SendMsgTest, RepliesTellTheMemberAndKeepTheTextOnFailure) {
    signIn();
    const struct {
        const char* name;
        std::optional<json> reply;
        const char* alert;
        bool closes;
    } cases[] = {
        {"sent", json{{"act", "sendmsg"}, {"return", 1}, {"info", "ok"}}, "提交成功", true},
        {"refused", json{{"act", "sendmsg"}, {"return", 0}, {"info", "对方不存在"}}, "对方不存在", false},
        {"no reply", std::nullopt, "服务器访问失败", false},
    };
    // Requests pile up across cases, because only the routes are cleared. answered and request
    // therefore use this running count.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.server().clearRoutes();
        if (c.reply)
            server.reply("", "sendmsg", *c.reply);
        else
            server.hostile("", "sendmsg", HostileReply::Kind::Html500);
        // Opening with a lid and a name stands for a reply inside a conversation: the name fills
        // the recipient, and the lid goes out as mid "41".
        auto composer = open(std::string("41"), std::string("小王"));
        EXPECT_EQ(composer->user_name()->text(), "小王") << "the conversation's other party";
        composer->comment()->type("周六见");
        composer->onActionListener();
        answered(++sent);
        EXPECT_EQ(server.request(sent - 1).dict().value("mid", ""), "41");
        // The result is read only after the upload flag has dropped, because the alert and the pop
        // follow the reply.
        ASSERT_TRUE(runUntil([&] { return !composer->isUploading(); }));
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_FALSE(composer->isOverlayShown());
        // A successful send pops the composer. A refusal or a failed request leaves it on top with
        // its text kept and the keyboard up.
        EXPECT_EQ(nav->topViewController() != composer, c.closes);
        if (!c.closes) {
            EXPECT_EQ(composer->comment()->text(), "周六见");
            EXPECT_TRUE(composer->comment()->isFirstResponder());
        }
        dismissAlerts();
    }
}

// The counter shows 200 minus the length. 199 units leave "1". The paste "bcd" is cut to "b",
// which makes 200 and "0". A typed "e" is refused. One delete brings it back to 199 and "1".
TEST_F(SendMsgTest, TheCounterShowsWhatIsLeftOfTwoHundredAndAPasteIsCut) {
    auto composer = open();
    composer->comment()->paste(std::string(199, 'a'));
    EXPECT_EQ(composer->lbl_count()->text(), "1");
    composer->comment()->paste("bcd");
    EXPECT_EQ(composer->comment()->text(), std::string(199, 'a') + "b") << "cut at the limit";
    EXPECT_EQ(composer->lbl_count()->text(), "0");
    composer->comment()->type("e");
    EXPECT_EQ(composer->comment()->text().size(), 200u) << "refused at the limit";
    composer->comment()->deleteBackward();
    EXPECT_EQ(composer->comment()->text().size(), 199u);
    EXPECT_EQ(composer->lbl_count()->text(), "1");
}

TEST_F(SendMsgTest, PickingAFanFillsTheRecipientAndKeepsTheText) {
    signIn();
    auto composer = open();
    composer->comment()->type("一起吃饭");
    // The button pushes the fans list for the signed-in member 7, with type 1, and with the
    // composer as its delegate.
    composer->fans_btn()->tap();
    auto fans = std::dynamic_pointer_cast<FollowFansController>(nav->topViewController());
    ASSERT_TRUE(fans);
    EXPECT_EQ(fans->type(), 1);
    EXPECT_EQ(fans->uid(), 7);
    ASSERT_EQ(fans->delegate(), composer);

    // The list hands the picked name back and closes itself.
    fans->delegate()->select_fans("阿美");
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(nav->topViewController(), composer);
    EXPECT_EQ(composer->user_name()->text(), "阿美");
    EXPECT_EQ(composer->comment()->text(), "一起吃饭");
    // The screens are closed, so the pushed list and the composer do not outlive the test.
    closeAll();
}

}  // namespace
}  // namespace norvi

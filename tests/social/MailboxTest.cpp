// The mailbox, a conversation and a system message against the test server: each page's batch in the order
// system messages, notices, conversations; ids by list; the conversation row's text; the height cache; taps
// by kind; the write and reply buttons; conversation paging; the system message page and its overlay.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "home/NewsDetailController.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "social/Msg.h"
#include "social/MsgCell.h"
#include "social/MsgNoticesCell.h"
#include "social/MsgSysCell.h"
#include "social/MsgSysViewController.h"
#include "social/MsgViewCell.h"
#include "social/MsgViewController.h"
#include "social/MyMsgController.h"
#include "social/SendMsgController.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Builds one msg_list entry. Its mlid is the id that kinds() later shows for the conversation, as
// in msg_list:41.
json conversation(int mlid, const std::string& content = "好的") {
    return {{"mlid", mlid}, {"user_name", "我"}, {"tuser_name", "小王"}, {"content", content}, {"msg_count", 2}};
}

// Builds one mailbox reply. page and page_total drive the paging, and the three lists arrive under
// separate keys that the controller joins in its own order.
json mailboxPage(int number, int total, json sys, json notices, json convs) {
    return {{"act", "message"},
            {"page", {{"page", number}, {"page_total", total}}},
            {"sys_msgs", std::move(sys)},
            {"sys_notices", std::move(notices)},
            {"msg_list", std::move(convs)}};
}

// The rows as "type:id", in the list's order.
std::vector<std::string> kinds(const MsgPages::Rows& rows) {
    std::vector<std::string> out;
    // msg_type() names the list a row came from, so the joined strings check both the order and
    // the origin of every row.
    for (const auto& msg : rows) out.push_back(msg->msg_type() + ":" + msg->msg_id());
    return out;
}

// The route handlers and the setters share the two page vectors under one mutex. This lets a test
// swap the pages while the server may be answering.
class MailboxTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        for (const char* act : {"message", "msgview"}) {
            // act is captured by value, so each route remembers which vector it serves after the
            // loop has moved on.
            server.on("", act, [this, act](const json& request, const RecordedRequest&) {
                std::lock_guard<std::mutex> lock(mutex);
                const auto& pages = std::string(act) == "message" ? mailbox : conversationPages;
                // A request without a page field counts as page 1.
                const int asked = intValue(request.value("page", json("1")));
                // Page n answers with the n-th stored reply. An out-of-range page, such as page 3
                // when two are stored, gets a reply holding only act and none of the lists.
                return asked >= 1 && asked <= static_cast<int>(pages.size()) ? pages[asked - 1] : json{{"act", act}};
            });
        }
    }
    void setMailbox(std::vector<json> pages) {
        std::lock_guard<std::mutex> lock(mutex);
        mailbox = std::move(pages);
    }
    void setConversation(std::vector<json> pages) {
        std::lock_guard<std::mutex> lock(mutex);
        conversationPages = std::move(pages);
    }
    // Shows the mailbox and waits until its first request has been answered, so callers start with
    // page 1 loaded.
    std::shared_ptr<MyMsgController> openMailbox() {
        auto box = std::make_shared<MyMsgController>();
        show(box);
        answered(1);
        return box;
    }
    // Returns the message of the topmost alert, or empty text when no alert is shown or it carries
    // no message.
    static std::string lastAlert() {
        auto alert = AlertView::topAlert();
        return alert ? alert->message().value_or("") : "";
    }

    std::mutex mutex;
    std::vector<json> mailbox;
    std::vector<json> conversationPages;
};

TEST_F(MailboxTest, EachPageJoinsSystemMessagesNoticesThenConversations) {
    // Page 1 holds two system messages, one notice and three conversations. Page 2 holds one
    // system message and one conversation, and its notice list is empty.
    setMailbox({mailboxPage(1, 2, json::array({{{"mid", "31"}}, {{"mid", "32"}}}), json::array({{{"id", 5}}}),
                            json::array({conversation(41), conversation(42), conversation(43)})),
                mailboxPage(2, 2, json::array({{{"mid", "30"}}}), json::array(), json::array({conversation(40)}))});
    auto box = openMailbox();
    EXPECT_EQ(box->navigationItem().title(), "我的信件");
    const json sent = server.request(0).dict();
    EXPECT_EQ(sent.value("act", ""), "message");
    EXPECT_EQ(sent.value("page", ""), "1");
    // Within a page the order is system messages, then notices, then conversations, whatever order
    // the keys have in the reply.
    EXPECT_EQ(kinds(box->msgList()), (std::vector<std::string>{"sys_msgs:31", "sys_msgs:32", "sys_notices:5",
                                                               "msg_list:41", "msg_list:42", "msg_list:43"}));
    // Each kind in its own row.
    std::vector<std::string> rowClasses;
    // visibleCells comes in row order, so this checks the cell class picked for each row's kind.
    for (const auto& cell : box->tableView()->visibleCells()) rowClasses.push_back(cell->className());
    EXPECT_EQ(rowClasses, (std::vector<std::string>{"MsgSysCell", "MsgSysCell", "MsgNoticesCell", "MsgCell", "MsgCell",
                                                    "MsgCell"}));

    // A later page's system message follows the earlier page's conversations.
    box->tableView()->pullUp();
    answered(2);
    EXPECT_EQ(server.request(1).dict().value("page", ""), "2");
    // Page 2 is appended to the end: 6 rows plus one system message and one conversation make 8.
    // Its system message lands at index 6, after page 1's conversations, instead of joining the
    // group at the top.
    EXPECT_EQ(kinds(box->msgList()).size(), 8u);
    EXPECT_EQ(kinds(box->msgList())[6], "sys_msgs:30");
    // Both of the two pages are loaded, so this pull-up sends nothing. The request count stays at
    // 2 and the footer shows its last-page text.
    box->tableView()->pullUp();
    settle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(box->msgs().pages().footer()->attributedTitle(), "已经是最后一页了");

    // Page 1 again replaces both pages; a page 1 with none of the lists empties the mailbox.
    box->tableView()->pull();
    // A pull asks for page 1 again, and its six rows replace the eight rows from both pages.
    answered(3);
    EXPECT_EQ(box->msgList().size(), 6u);
    // This reply has paging but none of the three lists, and the refresh must still empty the
    // mailbox rather than keep the old rows.
    setMailbox({json{{"act", "message"}, {"page", {{"page", 1}, {"page_total", 1}}}}});
    box->tableView()->pull();
    answered(4);
    EXPECT_TRUE(box->msgList().empty());
}

TEST_F(MailboxTest, MeasuredHeightsStayUntilPageOneAndNoReplyKeepsTheRows) {
    // 300 letters wrap over several lines, so the measured row must come out taller than 70
    // points.
    const std::string longText(300, 'x');
    setMailbox({mailboxPage(1, 2, json::array(), json::array(), json::array({conversation(41, longText)})),
                mailboxPage(2, 2, json::array(), json::array(), json::array({conversation(40)}))});
    auto box = openMailbox();
    // measuredCount counts the heights that were computed, as opposed to those read back from the
    // cache.
    EXPECT_EQ(box->msgs().measuredCount(), 1);
    const double tall = box->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)).height();
    EXPECT_GT(tall, 70);
    // A plain reload finds the row's height already in the cache and computes nothing new.
    box->tableView()->reloadData();
    EXPECT_EQ(box->msgs().measuredCount(), 1) << "taken from the cache";
    box->tableView()->pullUp();
    answered(2);
    // Appending page 2 measures only its one new row, so the count goes from 1 to 2.
    EXPECT_EQ(box->msgs().measuredCount(), 2) << "only the new row is measured";
    box->tableView()->pull();
    answered(3);
    // A pull of page 1 clears the cache and measures its single row again, so the count drops back
    // to 1.
    EXPECT_EQ(box->msgs().measuredCount(), 1) << "page 1 measures afresh";

    // No reply: the alert, the rows stay and both controls end.
    server.stop();
    box->tableView()->pull();
    ASSERT_TRUE(runUntil([&] { return !box->msgs().pages().header()->isRefreshing(); }));
    EXPECT_EQ(box->msgList().size(), 1u) << "the stored reply stands in";

    // Low memory: the rows and their heights go.
    box->didReceiveMemoryWarning();
    EXPECT_TRUE(box->msgList().empty());
    // The table is reloaded as well: section 0 reports no rows once the list is empty.
    EXPECT_EQ(box->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(box->msgs().measuredCount(), 0);
    closeAll();
}

TEST_F(MailboxTest, ConversationRowNamesTheTwoPartiesAndCountsMessages) {
    // Each case gives the two names and says whether each is drawn red. The sender's name starts
    // at offset 0, and the receiver's starts after the sender and the separator.
    const struct {
        const char *sender, *receiver;
        bool senderRed, receiverRed;
    } cases[] = {{"我", "小王", false, true},
                 {"阿美", "我", true, false},
                 {"阿美", "小王", true, true},
                 // Each name is coloured in its own place, also when it is part of the other one.
                 {"小王", "王", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sender) + " / " + c.receiver);
        Msg msg;
        // The dict carries no msg_count, so the count label must show zero letters.
        msg.setJson({{"user_name", c.sender}, {"tuser_name", c.receiver}, {"time", "10-03"}}, Msg::kMsgList);
        auto cell = std::make_shared<MsgCell>();
        cell->setCellContent(msg, false);
        const StyledText& title = cell->title()->text();
        EXPECT_EQ(title.string(), std::string(c.sender) + " 对 " + c.receiver + " 说：");
        // Styled-text offsets are in UTF-16 units, so the receiver's start is measured over the
        // sender plus the separator. For the sender 我 that is 1 + 3 = 4.
        const std::size_t receiverAt = utf16Length(std::string(c.sender) + " 对 ");
        EXPECT_EQ(title.attributesAt(0).color == Color::red(), c.senderRed);
        // In the last case the receiver's name also appears inside the sender's name. Checking the
        // colour at the receiver's own offset shows that each name is coloured by its position,
        // not by searching for its text.
        EXPECT_EQ(title.attributesAt(receiverAt).color == Color::red(), c.receiverRed);
        EXPECT_EQ(cell->msg_count()->text(), "共 0 封");
        // The time sits under the text and closes the row.
        EXPECT_DOUBLE_EQ(cell->time()->frame().y(), cell->lbl_content()->frame().maxY() + 1);
        EXPECT_DOUBLE_EQ(cell->frame().height(), cell->time()->frame().maxY() + 1);
    }
}

// The lists measure each row from its Msg alone (its kind's rowHeight, no row built): it must be the height a
// fresh row of the kind filled with the Msg answers and lays itself out to, whatever the text and its
// emoticon pictures.
TEST_F(MailboxTest, EachRowMeasuredWithoutARowIsAsTallAsAFreshRowShowingIt) {
    // Maps the [笑] token to a picture, so every occurrence of the token in the text is drawn as an
    // image rather than as letters.
    const json smile = {{"key", "[笑]"}, {"value", ""}};
    // Builds text with n tokens between two words; for example, n = 3 gives 周末[笑][笑][笑]见.
    auto emoticons = [](int n) {
        std::string text = "周末";
        for (int i = 0; i < n; ++i) text += "[笑]";
        return text + "见";
    };
    std::string longText;
    // Sixty repeats of one sentence are long enough to reach the cap the row puts on its text.
    for (int i = 0; i < 60; ++i) longText += "周末一起去吃老北京火锅吧，毛肚新鲜。";
    const std::vector<std::pair<const char*, json>> messages = {
        {"no text", {{"content", ""}}},
        {"one line", {{"content", "好的"}}},
        // 35 letters of 7.15 points: one line in the text's 252 points, two in anything under 250.25.
        {"a line just as wide as the text", {{"content", std::string(35, 'a')}}},
        {"long text, capped", {{"content", longText}}},
        {"emoji", {{"content", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBB 好 \xF0\x9F\x98\x80"}}},
        {"one picture", {{"content", emoticons(1)}, {"parse_expres", json::array({smile})}}},
        {"three pictures", {{"content", emoticons(3)}, {"parse_expres", json::array({smile})}}},
        {"nine pictures and line breaks",
         {{"content", emoticons(9) + "\n\n" + emoticons(9)}, {"parse_expres", json::array({smile})}}},
    };
    // Each message is read once as a conversation and once as a notice. The height measured from
    // the Msg alone is then compared with what fresh cells answer and lay themselves out to.
    for (const auto& [name, fields] : messages) {
        SCOPED_TRACE(name);
        json dict = fields;
        dict["user_name"] = "阿美";
        dict["tuser_name"] = "我";
        Msg conversation;
        conversation.setJson(dict, Msg::kMsgList);
        // rowHeight works from the Msg alone and builds no cell. Both setCellContent calls, with
        // true and with false, must return this same number.
        const double inMailbox = MsgCell::rowHeight(conversation);
        EXPECT_EQ(std::make_shared<MsgCell>()->setCellContent(conversation, true), inMailbox);
        auto row = std::make_shared<MsgCell>();
        EXPECT_EQ(row->setCellContent(conversation, false), inMailbox);
        // The filled row's own frame must also match, so the laid-out height and the measured
        // height agree.
        EXPECT_EQ(row->frame().height(), inMailbox);
        // The separator line sits on the row's last point, so its y is the height minus 1.
        EXPECT_EQ(row->img_line()->frame().y(), inMailbox - 1);

        const double inConversation = MsgViewCell::rowHeight(conversation);
        EXPECT_EQ(std::make_shared<MsgViewCell>()->setCellContent(conversation, true), inConversation);
        // kHeight is the floor: short text keeps it, and longer text only grows the row.
        EXPECT_GE(inConversation, MsgViewCell::kHeight);

        Msg notice;
        // The same fields, read as a notice, feed both the notice row and the system-message row,
        // and each must match its own rowHeight.
        notice.setJson(dict, Msg::kSysNotices);
        EXPECT_EQ(std::make_shared<MsgNoticesCell>()->setCellContent(notice, true), MsgNoticesCell::rowHeight(notice));
        EXPECT_EQ(std::make_shared<MsgSysCell>()->setCellContent(notice, true), MsgSysCell::rowHeight(notice));
    }
}

TEST_F(MailboxTest, ATapOpensTheReaderOfItsKindAndTheWriteButtonAnEmptyComposer) {
    // One entry of each kind puts the system message at row 0, the notice at row 1 and the
    // conversation at row 2.
    setMailbox({mailboxPage(1, 1, json::array({{{"mid", "31"}, {"title", "发货通知"}}}),
                            json::array({{{"id", 5}, {"title", "公告"}, {"content", "<p>活动</p>"}}}),
                            json::array({conversation(41)}))});
    auto box = openMailbox();
    // Tapping the system-message row passes its title and mid on to a system-message reader.
    box->tableView()->tapRow(IndexPath(0, 0));
    auto reader = std::dynamic_pointer_cast<MsgSysViewController>(nav->topViewController());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->atitle(), "发货通知");
    EXPECT_EQ(reader->mid(), "31");
    nav->popViewControllerAnimated(false);
    // Tapping the notice row opens a news-detail screen holding the notice's own title and HTML
    // content.
    box->tableView()->tapRow(IndexPath(0, 1));
    auto notice = std::dynamic_pointer_cast<NewsDetailController>(nav->topViewController());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title(), "公告");
    EXPECT_EQ(notice->content(), "<p>活动</p>");
    nav->popViewControllerAnimated(false);
    // Tapping the conversation row opens the conversation screen with the row's mlid as its lid.
    box->tableView()->tapRow(IndexPath(0, 2));
    auto talk = std::dynamic_pointer_cast<MsgViewController>(nav->topViewController());
    ASSERT_TRUE(talk);
    EXPECT_EQ(talk->lid(), "41");
    nav->popViewControllerAnimated(false);
    settle();

    // The write button opens a composer with neither a lid nor a recipient name set, so it starts
    // a new message.
    box->writeButton()->tap();
    auto composer = std::dynamic_pointer_cast<SendMsgController>(nav->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_FALSE(composer->lid());
    EXPECT_FALSE(composer->u_name());
    closeAll();
}

TEST_F(MailboxTest, AConversationPagesItsMessagesAndRepliesToTheOtherParty) {
    // Every message belongs to conversation 41 and is sent by 小王.
    auto msg = [](const std::string& content) {
        return json{{"mlid", 41}, {"user_name", "小王"}, {"content", content}, {"time", "10-03"}};
    };
    // Page 1 holds a short message and a 400-letter one, and page 2 holds a single message. Both
    // pages carry the title and t_name that the screen shows.
    setConversation({json{{"act", "msgview"},
                          {"title", "与小王的私信"},
                          {"t_name", "小王"},
                          {"page", {{"page", 1}, {"page_total", 2}}},
                          {"msg_list", json::array({msg("短"), msg(std::string(400, 'x'))})}},
                     json{{"act", "msgview"},
                          {"title", "与小王的私信"},
                          {"t_name", "小王"},
                          {"page", {{"page", 2}, {"page_total", 2}}},
                          {"msg_list", json::array({msg("早")})}}});
    auto talk = std::make_shared<MsgViewController>();
    talk->setLid("41");
    show(talk);
    answered(1);
    const json sent = server.request(0).dict();
    EXPECT_EQ(sent.value("act", ""), "msgview");
    // The lid set before the screen is shown travels as mid in the msgview request.
    EXPECT_EQ(sent.value("mid", ""), "41");
    EXPECT_EQ(sent.value("page", ""), "1");
    EXPECT_EQ(talk->navigationItem().title(), "与小王的私信");
    EXPECT_EQ(talk->t_name(), "小王");
    ASSERT_EQ(talk->msgList().size(), 2u);
    // A short message keeps the row's own height; a long one grows it.
    EXPECT_DOUBLE_EQ(talk->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)).height(), MsgViewCell::kHeight);
    EXPECT_GT(talk->tableView()->rectForRowAtIndexPath(IndexPath(0, 1)).height(), MsgViewCell::kHeight);

    // The pull-up asks for page 2, and its one message is appended after page 1's two.
    talk->tableView()->pullUp();
    answered(2);
    EXPECT_EQ(server.request(1).dict().value("page", ""), "2");
    ASSERT_EQ(talk->msgList().size(), 3u);
    EXPECT_EQ(talk->msgList()[2]->content(), "早");
    talk->tableView()->tapRow(IndexPath(0, 0));
    EXPECT_EQ(nav->topViewController(), talk) << "a message row leads nowhere";

    // A reply is addressed using the conversation's lid and the t_name taken from the reply.
    talk->replyButton()->tap();
    auto composer = std::dynamic_pointer_cast<SendMsgController>(nav->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->lid(), "41");
    EXPECT_EQ(composer->u_name(), "小王");
    closeAll();
}

TEST_F(MailboxTest, ASystemMessageShowsItsPageAndTheOverlayGoesWhenItHasLoaded) {
    // One fixed msgview reply whose msg.message HTML is what the reader loads into its web view.
    server.reply("", "msgview", json{{"act", "msgview"}, {"msg", {{"message", "<h3>已发货</h3>"}}}});
    auto reader = std::make_shared<MsgSysViewController>();
    reader->setAtitle("发货通知");
    reader->setMid("31");
    show(reader);
    EXPECT_EQ(reader->navigationItem().title(), "发货通知");
    // The overlay shows from the moment the screen appears, before any reply has come.
    EXPECT_TRUE(reader->isOverlayShown());
    answered(1);
    EXPECT_EQ(server.request(0).dict().value("mid", ""), "31");
    // The reply alone does not remove the overlay: it stays while the web view is loading. After
    // advance(1) the load has finished and the overlay is gone.
    ASSERT_TRUE(runUntil([&] { return reader->webView()->isLoading(); }));
    EXPECT_TRUE(reader->isOverlayShown()) << "until the page has finished";
    advance(1);
    EXPECT_FALSE(reader->isOverlayShown());
    EXPECT_EQ(reader->webView()->document().html, "<h3>已发货</h3>");

    // Without a message: the alert, the overlay goes and the page stays empty.
    const struct {
        const char* name;
        bool reply;
    } cases[] = {{"no msg", true}, {"no reply", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Routes are cleared so each case's msgview reply replaces the previous one.
        server.server().clearRoutes();
        if (c.reply)
            server.reply("", "msgview", json{{"act", "msgview"}, {"msg", nullptr}});
        else
            server.hostile("", "msgview", HostileReply::Kind::Html500);
        auto empty = std::make_shared<MsgSysViewController>();
        empty->setMid(c.reply ? "32" : "33");
        show(empty);
        // Only the overlay going away marks the end here, since no loaded page is expected to
        // follow.
        ASSERT_TRUE(runUntil([&] { return !empty->isOverlayShown(); }));
        EXPECT_EQ(lastAlert(), "服务器访问失败");
        EXPECT_TRUE(empty->webView()->document().html.empty());
        // Dismissing the alerts lets the next case's lastAlert see only its own alert.
        AlertView::dismissAllForTesting();
    }
}

}  // namespace
}  // namespace norvi

// The event detail against the test server: what it loads and shows of a reply, the sections and where the
// links lead, the sign-up button's states, replies that bring no event, and the comments' heights and photos.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/EventDetailFixture.h"
#include "deals/EventDetailHeadCell.h"
#include "home/MyWebViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/RefreshControl.h"
#include "social/CommentListCell.h"
#include "social/CommentListController.h"
#include "social/GoodsComment.h"

namespace norvi {
namespace {

using namespace eventdetail;
using EventDetailTest = EventDetailFixture;

// Returns one row count per section, for every section index from 0 up to kCount.
std::vector<int> sectionRows(TableView& table) {
    std::vector<int> counts;
    for (int s = 0; s < ES::kCount; ++s) counts.push_back(table.numberOfRowsInSection(s));
    return counts;
}

// The reply's three form fields give the form section three rows and its two comments give the
// comments section two, hence {1,1,1,3,1,1,2,1,1}.
TEST_F(EventDetailTest, LoadsTheEventAndShowsItInNineSections) {
    open(eventReply());
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("ctl", ""), "event");
    EXPECT_EQ(sent.value("act", ""), "index");
    // The event id goes to the server as the string "41".
    EXPECT_EQ(sent.value("data_id", ""), "41");
    EXPECT_EQ(screen->navigationItem().title(), "活动详情");

    ASSERT_TRUE(screen->event());
    EXPECT_EQ(sectionRows(table()), (std::vector<int>{1, 1, 1, 3, 1, 1, 2, 1, 1}));
    const std::vector<std::pair<int, double>> heights = {
        {ES::kHead, 400},  {ES::kDescriptionLink, 40}, {ES::kFormSpacer, 10},   {ES::kForm, 50},
        {ES::kSignUp, 50}, {ES::kCommentsSpacer, 10},  {ES::kCommentsLink, 40}, {ES::kEndSpacer, 30}};
    for (const auto& [section, height] : heights)
        EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(IndexPath(section, 0)).height(), height) << section;

    auto head = std::dynamic_pointer_cast<EventDetailHeadCell>(cellAt(ES::kHead));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->nameLabel()->text(), "周末烘焙课");
    EXPECT_EQ(head->pointLabel()->text(), "4.5");
    // The tip joins three reply values in order: total_count 30, score_limit 10 and point_limit
    // 50.
    EXPECT_EQ(head->tipLabel()->text(), "活动名额30人，报名消耗10积分，报名需要50经验");
    EXPECT_EQ(head->signUpNumLabel()->text(), "18");
    EXPECT_EQ(head->signUpTimeLabel()->text(), "12-26 10:00 至 12-26 13:00");
    EXPECT_EQ(head->signUpEndLabel()->text(), "12-20");
    EXPECT_EQ(head->eventAddressLabel()->text(), "活动地点：王府井");
    EXPECT_EQ(cellAt(ES::kCommentsLink)->textLabel()->text(), "查看评论列表");
    // The one sign-up button sits in its row.
    auto buttonRow = cellAt(ES::kSignUp);
    // The sign-up button is a single view owned by the screen and placed into its row's content
    // view.
    EXPECT_EQ(screen->signUpBtn()->superview(), buttonRow->contentView());
    EXPECT_EQ(signUpTitle(), "报 名");
    EXPECT_TRUE(screen->signUpBtn()->isEnabled());
    EXPECT_FALSE(table().refreshControl()->isRefreshing());
}

// Tapping a link pushes a page onto the navigation stack; each page is popped before the next tap
// so topViewController shows only the newest push.
TEST_F(EventDetailTest, TheLinksOpenTheDescriptionAndTheComments) {
    open(eventReply());
    table().tapRow(IndexPath(ES::kDescriptionLink, 0));
    auto page = std::dynamic_pointer_cast<MyWebViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->content(), "<p>课程</p>");
    EXPECT_EQ(page->titleStr(), "详情");
    nav->popViewControllerAnimated(false);

    table().tapRow(IndexPath(ES::kCommentsLink, 0));
    auto comments = std::dynamic_pointer_cast<CommentListController>(nav->topViewController());
    ASSERT_TRUE(comments);
    // The comment list receives the event id as the string "41" and the type "event".
    EXPECT_EQ(comments->myId(), "41");
    EXPECT_EQ(comments->myTypeStr(), "event");
    nav->popViewControllerAnimated(false);

    // Rows other than the links lead nowhere.
    for (int section : {int(ES::kHead), int(ES::kForm), int(ES::kComments)}) table().tapRow(IndexPath(section, 0));
    EXPECT_EQ(nav->topViewController(), screen);

    // A photo of a comment opens the browser over that comment's full-size photos.
    screen->clickImage("0", "1");
    auto browser = std::dynamic_pointer_cast<PhotoBrowser>(screen->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->currentAddress(), eventPicture("first1"));
    browser->close(false);
    screen->clickImage("1", "0");
    EXPECT_FALSE(screen->presentedViewController()) << "the second comment has no photos";
}

// The cases run in order on one screen, so each starts from the state the previous reply left.
// After "verified again", the unknown state 7 is stored as the status but leaves the button at
// "已报名" and disabled, while the form still shows its three rows. A verified sign-up (1) empties
// the form section. A missing, empty-array or empty-object submitted_data resets everything to a
// fresh sign-up.
TEST_F(EventDetailTest, SignUpButtonFollowsEachReplysSignUp) {
    struct Case {
        const char* name;
        json submitted;  // null: no submitted_data at all
        std::string title;
        bool enabled;
        int status;
        int formRows;
    } cases[] = {
        {"verified", {{"is_verify", 1}}, "已报名", false, 1, 0},
        {"not yet verified", {{"is_verify", "0"}}, "修改报名", true, 0, 3},
        {"not passed", {{"is_verify", 2}}, "未通过", true, 2, 3},
        {"verified again", {{"is_verify", 1}}, "已报名", false, 1, 0},
        // A state the screen does not know is kept; the button stays as it was.
        {"unknown state", {{"is_verify", 7}}, "已报名", false, 7, 3},
        // No sign-up (any more): back to a fresh sign-up, whatever the button showed.
        {"no submitted_data", nullptr, "报 名", true, 0, 3},
        {"verified once more", {{"is_verify", 1}}, "已报名", false, 1, 0},
        {"empty submitted_data", json::array(), "报 名", true, 0, 3},
        {"not passed again", {{"is_verify", 2}}, "未通过", true, 2, 3},
        {"empty object", json::object(), "报 名", true, 0, 3},
    };
    open(eventReply());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null expected value means the key is removed from the reply rather than set to null.
        json reply = eventReply();
        if (c.submitted.is_null())
            reply["event_info"].erase("submitted_data");
        else
            reply["event_info"]["submitted_data"] = c.submitted;
        reload(reply);
        EXPECT_EQ(signUpTitle(), c.title);
        EXPECT_EQ(screen->signUpBtn()->isEnabled(), c.enabled);
        EXPECT_EQ(screen->signUpStatus(), c.status);
        EXPECT_EQ(rows(ES::kForm), c.formRows);
        EXPECT_EQ(rows(ES::kFormSpacer), 1) << "the spacer stays while there is a form";
    }
}

// Each failed reply keeps the same event object, so the form, and the text typed into it, survive.
// The alert shows the reply's "info" when there is one and "服务器访问失败" otherwise, including when
// event_info is not a dictionary.
TEST_F(EventDetailTest, RepliesWithoutTheEventKeepTheEventShown) {
    open(eventReply());
    auto shown = screen->event();
    field(0).text()->setText("小林");
    struct Case {
        const char* name;
        json reply;
        std::string alert;
    } cases[] = {
        {"refused with a reason",
         {{"ctl", "event"}, {"act", "index"}, {"status", 0}, {"info", "活动已下线"}},
         "活动已下线"},
        {"no reason", {{"ctl", "event"}, {"act", "index"}}, "服务器访问失败"},
        {"event_info no dictionary", {{"ctl", "event"}, {"act", "index"}, {"event_info", "x"}}, "服务器访问失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reload(c.reply);
        EXPECT_EQ(alert(), c.alert);
        EXPECT_EQ(screen->event(), shown);
        EXPECT_EQ(field(0).text()->text(), "小林") << "what the user typed stays";
        EXPECT_EQ(rows(ES::kForm), 3);
        EXPECT_FALSE(table().refreshControl()->isRefreshing());
        // Alerts are dismissed after each case so alert() reads only the next case's message.
        AlertView::dismissAllForTesting();
    }

    // No reply at all.
    server.hostile("event", "index", HostileReply::Kind::Html500);
    const std::size_t before = server.requestCount();
    // setupRefresh sends a fresh request, and the HTML 500 answer must leave the shown event and
    // the stopped refresh control as they were.
    screen->setupRefresh();
    answered(before + 1);
    EXPECT_EQ(alert(), "服务器访问失败");
    EXPECT_EQ(screen->event(), shown);
    EXPECT_FALSE(table().refreshControl()->isRefreshing());
}

// With no event ever loaded, every section has zero rows. Once an event with no form fields and no
// comments arrives, the form spacer disappears along with the form, unlike the previous test,
// where the spacer stays while a form exists.
TEST_F(EventDetailTest, NoEventNoRowsAndAnEventWithoutFormHasNoFormSections) {
    server.hostile("event", "index", HostileReply::Kind::Html500);
    screen = std::make_shared<EventDetailController>();
    screen->setEvent_id(41);
    show(screen);
    answered(1);
    EXPECT_EQ(sectionRows(table()), (std::vector<int>(ES::kCount, 0)));
    AlertView::dismissAllForTesting();

    // Clearing the routes drops the hostile answer so that reload's reply is the one served.
    server.routes().clear();
    reload(eventReply({{"event_fields", json::array()}}, {{"dp_list", json::array()}}));
    EXPECT_EQ(sectionRows(table()), (std::vector<int>{1, 1, 0, 0, 1, 1, 0, 1, 1}));
}

// A comment row's height is what CommentListCell::setCellContent returns for that comment.
// Measuring the same comment on a scratch cell gives the height the table must use after a reload
// replaces a short comment with a 400-character one that has six photos.
TEST_F(EventDetailTest, CommentRowsAreMeasuredAgainForEachReply) {
    open(eventReply());
    const double shortRow = table().rectForRowAtIndexPath(IndexPath(ES::kComments, 1)).height();
    const std::string longText(400, 'x');
    reload(eventReply(json::object(),
                      {{"dp_list", json::array({eventComment("好", 2, "first"), eventComment(longText, 6)})}}));
    const double longRow = table().rectForRowAtIndexPath(IndexPath(ES::kComments, 1)).height();
    CommentListCell scratch;
    GoodsComment comment;
    comment.setJson(eventComment(longText, 6));
    EXPECT_DOUBLE_EQ(longRow, scratch.setCellContent(comment, 1));
    EXPECT_GT(longRow, shortRow);
    // The row shows the new comment at that height.
    auto cell = std::dynamic_pointer_cast<CommentListCell>(cellAt(ES::kComments, 1));
    ASSERT_TRUE(cell);
    // The cell shown at that row has one photo view per photo of the new comment.
    EXPECT_EQ(cell->photoViews().size(), 6u);
}

}  // namespace
}  // namespace norvi

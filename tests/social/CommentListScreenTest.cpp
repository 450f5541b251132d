// The list of an item's rated comments and the member's own comments: paging (page 1 on every appearance, a
// failed load-more asked again), the summary and the header area by the replies, the row heights, the photo
// browser, the comment button's two roads, the merchant's reply block and the taps by kind.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "social/CommentController.h"
#include "social/CommentListCell.h"
#include "social/CommentListController.h"
#include "social/CommentRows.h"
#include "social/GoodsComment.h"
#include "social/HeadView.h"
#include "social/MyCommentCell.h"
#include "social/MyCommentListController.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Photos at a closed port: their loads fail quickly.
json photoAddresses(int n, const std::string& stem = "t") {
    // Each address points at port 9 on the local host, so every load fails; for n = 2 and stem "o"
    // the list is o0.png then o1.png.
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back("http://127.0.0.1:9/" + stem + std::to_string(i) + ".png");
    return list;
}

// Thumbnails go under "images" with stem "t" and full-size photos under "oimages" with stem "o",
// both with the same count, so index i in one list matches index i in the other.
json commentJson(int id, int photoCount = 0) {
    return {{"id", id},
            {"user_name", "会员" + std::to_string(id)},
            {"content", "第" + std::to_string(id) + "条点评"},
            {"point", 4},
            {"create_time", "2026-10-01"},
            {"images", photoAddresses(photoCount)},
            {"oimages", photoAddresses(photoCount, "o")}};
}

// "page" and "page_total" drive the paging, and "allow_dp" decides whether the comment button
// shows. "message_count" of 3 is the number the tests expect on the summary label.
json commentPage(int number, int total, json items, int allow = 1) {
    return {{"status", 1},
            {"name", "老北京火锅双人套餐"},
            {"allow_dp", allow},
            {"buy_dp_avg", 4.5},
            {"message_count", 3},
            {"star_5", 2},
            {"star_4", 1},
            {"page", {{"page", number}, {"page_total", total}}},
            {"item", std::move(items)}};
}

// Each test starts with a base screen shown; the lists are pushed above it on the fixture's
// navigation stack, so popping to root returns there between cases.
class CommentListScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        base = std::make_shared<ViewController>();
        show(base);
    }
    void TearDown() override {
        // Alerts are dismissed and the screens released before closeAll; then the test waits for
        // failing thumbnail loads so none is left waiting.
        AlertView::dismissAllForTesting();
        list.reset();
        mine.reset();
        base.reset();
        closeAll();
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        ScreenFixture::TearDown();
    }
    // Page n of the item's comments answers the request for page n.
    void servePages(std::map<std::string, json> pages, const std::string& ctl = "dp",
                    const std::string& act = "index") {
        // The route captures the map by value because the handler outlives this call. A request
        // without "page" counts as page 1, and a page not in the map gets status 0.
        server.on(ctl, act, [pages](const json& request, const RecordedRequest&) {
            const auto it = pages.find(request.value("page", std::string("1")));
            return it != pages.end() ? it->second : json{{"status", 0}};
        });
    }
    void openList() {
        list = std::make_shared<CommentListController>();
        list->setMyId("51");
        list->setMyTypeStr("deal");
        // The count taken before the push lets answered wait for exactly the one request that the
        // list's appearance sends.
        const std::size_t before = server.requestCount();
        nav->pushViewController(list, false);
        answered(before + 1);
    }
    void openMine() {
        mine = std::make_shared<MyCommentListController>();
        const std::size_t before = server.requestCount();
        nav->pushViewController(mine, false);
        answered(before + 1);
    }
    static std::string alertMessage() {
        auto alerts = AlertView::visibleAlerts();
        // Gives the message of the newest visible alert, or an empty string when no alert is up or
        // it has no message.
        return alerts.empty() ? "" : alerts.back()->message().value_or("");
    }

    std::shared_ptr<ViewController> base;
    std::shared_ptr<CommentListController> list;
    std::shared_ptr<MyCommentListController> mine;
};

TEST_F(CommentListScreenTest, AsksPageOneOnEveryAppearanceAndAppendsLaterPages) {
    servePages(
        {{"1", commentPage(1, 2, {commentJson(1), commentJson(2)})}, {"2", commentPage(2, 2, {commentJson(3)})}});
    openList();
    // The first request carries the id and type set on the controller, and asks for page 1.
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("ctl", ""), "dp");
    EXPECT_EQ(sent.value("act", ""), "index");
    EXPECT_EQ(sent.value("data_id", ""), "51");
    EXPECT_EQ(sent.value("type", ""), "deal");
    EXPECT_EQ(sent.value("page", ""), "1");
    EXPECT_EQ(list->navigationItem().title().value_or(""), "评价列表");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(list->titleStr(), "老北京火锅双人套餐");

    // Pulling up asks for page 2; answered(2) waits for the second request overall, whose rows are
    // appended to make 3.
    list->tableView()->pullUp();
    answered(2);
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "2");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(list->pages().footer()->isHidden()) << "the last page is in";
    // Page 2 of 2 is the last, so a further pull-up sends nothing and the count stays at 2.
    list->tableView()->pullUp();
    settle();
    EXPECT_EQ(server.requestCount(), 2u) << "nothing more to ask";

    // Back from another screen: page 1 again, whose rows replace the list.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    nav->popViewControllerAnimated(false);
    answered(3);
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "1");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
}

TEST_F(CommentListScreenTest, TheSummaryFollowsRepliesWithCommentsAndTheHeaderFollowsAllowDp) {
    std::map<std::string, json> pages{{"1", commentPage(1, 1, {commentJson(1)}, 1)}};
    servePages(pages);
    list = std::make_shared<CommentListController>();
    // Loading the view without any reply leaves allowComment at -1 and the button outside the view
    // tree.
    list->view();
    EXPECT_EQ(list->allowComment(), -1);
    EXPECT_FALSE(list->commentButton()->superviewPointer()) << "no button before a reply allows it";
    openList();
    const double H = list->headView()->frame().height();
    EXPECT_EQ(H, HeadView::kHeight);
    EXPECT_EQ(list->headView()->sumLabel()->text(), "3");
    EXPECT_EQ(list->headerContainer()->superviewPointer(), list->tableView().get());
    EXPECT_EQ(list->commentButton()->superviewPointer(), list->headerContainer().get());
    // With the button, the header reaches H + 45: the button starts at H + 5 and the line sits 0.5
    // above the bottom, at H + 44.5.
    EXPECT_EQ(list->headerHeight(), H + 45);
    EXPECT_EQ(list->headerContainer()->frame().height(), H + 45);
    EXPECT_EQ(list->commentButton()->frame().origin.y, H + 5);
    EXPECT_EQ(list->lineView()->frame().origin.y, H + 44.5);

    // A reload without comments: the summary of the last reply with comments stays; no button.
    json empty = commentPage(1, 0, json::array(), 0);
    empty["message_count"] = 99;
    empty["name"] = "改名后的套餐";
    servePages({{"1", empty}});
    nav->pushViewController(std::make_shared<ViewController>(), false);
    nav->popViewControllerAnimated(false);
    answered(2);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(list->summary().readCount(), 3);
    EXPECT_EQ(list->headView()->sumLabel()->text(), "3");
    EXPECT_EQ(list->titleStr(), "改名后的套餐");
    EXPECT_EQ(list->allowComment(), 0);
    EXPECT_FALSE(list->commentButton()->superviewPointer());
    // Without the button the table's header height is H + 10 while the container stays H high, and
    // the line moves up to H + 9.5.
    EXPECT_EQ(list->headerHeight(), H + 10);
    EXPECT_EQ(list->headerContainer()->frame().height(), H);
    EXPECT_EQ(list->lineView()->frame().origin.y, H + 9.5);
}

TEST_F(CommentListScreenTest, RowsAreAsHighAsTheirCommentsAndAThumbnailOpensThatCommentsPhoto) {
    servePages({{"1", commentPage(1, 1, {commentJson(1), commentJson(2, 7), commentJson(3, 3)})}});
    openList();
    auto table = list->tableView();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Each row's height in the table is the height that CommentRows::measure gives for that
        // comment and row.
        EXPECT_EQ(table->rectForRowAtIndexPath({0, row}).height(),
                  CommentRows::measure(list->comments()[static_cast<std::size_t>(row)].get(), row));
    }
    // Comments 1 and 2 have texts of equal length, so only the photos differ. Seven photos add 15
    // of gap plus two lines (66 of pitch and 60 for the last) and replace the 8-point bottom
    // margin: 133 more.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(),
              table->rectForRowAtIndexPath({0, 0}).height() + 15 + 66 + 60 - 8);

    auto row = std::dynamic_pointer_cast<CommentListCell>(table->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(row);
    ASSERT_EQ(row->photoButtons().size(), 3u);
    // Tapping the second thumbnail of the third row opens that comment's full-size photos at index
    // 1.
    row->photoButtons()[1]->tap();
    auto browser = std::dynamic_pointer_cast<PhotoBrowser>(list->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->photoAddresses(), list->comments()[2]->oimages());
    EXPECT_EQ(browser->currentIndex(), 1);
}

TEST_F(CommentListScreenTest, TheCommentButtonOpensTheComposerSignedInAndTheSignInScreenOtherwise) {
    servePages({{"1", commentPage(1, 1, {commentJson(1)})}});
    openList();
    // Signed out, the button pushes the sign-in screen, which hides the bottom bar.
    list->commentButton()->tap();
    auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->hidesBottomBarWhenPushed());
    nav->popViewControllerAnimated(false);
    // Popping back makes the list appear again and reload, so this waits for the second request.
    answered(2);

    signIn();
    // Signed in, the composer gets the list's id and type, and the item name from the reply as its
    // title.
    list->commentButton()->tap();
    auto composer = std::dynamic_pointer_cast<CommentController>(nav->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->myId(), "51");
    EXPECT_EQ(composer->myTypeStr(), "deal");
    EXPECT_EQ(composer->titleStr(), "老北京火锅双人套餐");
}

TEST_F(CommentListScreenTest, AFirstLoadWithoutAReplyTellsItAndShowsNothing) {
    // Answering with HTML and status 500 makes the first load fail: an alert, no rows, and
    // allowComment still at -1.
    server.hostile("dp", "index", HostileReply::Kind::Html500);
    openList();
    EXPECT_EQ(alertMessage(), "服务器访问失败");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(list->allowComment(), -1);
}

// Both lists page the same way: a load-more that brought nothing is asked again by the next pull-up.
TEST_F(CommentListScreenTest, AFailedLoadMoreIsAskedAgain) {
    struct Case {
        const char* name;
        const char* ctl;
        const char* act;
        bool mine;
    };
    const Case cases[] = {{"the item's comments", "dp", "index", false}, {"my comments", "uc_review", "", true}};
    // Picks the table of whichever list this case opened.
    auto table = [this](const Case& c) -> TableView& { return c.mine ? *mine->tableView() : *list->tableView(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared so that indexes 0 to 2 count only this case's requests.
        server.clearRequests();
        servePages(
            {{"1", commentPage(1, 2, {commentJson(1), commentJson(2)})}, {"2", commentPage(2, 2, {commentJson(3)})}},
            c.ctl, c.act);
        if (c.mine)
            openMine();
        else
            openList();
        // Only the load-more fails; the 2 rows from page 1 stay.
        server.hostile(c.ctl, c.act, HostileReply::Kind::Html500);
        table(c).pullUp();
        answered(2);
        EXPECT_EQ(alertMessage(), "服务器访问失败");
        AlertView::dismissAllForTesting();
        EXPECT_EQ(table(c).numberOfRowsInSection(0), 2);

        // The routes are replaced to drop the failing answer before page 2 is served again.
        server.routes().clear();
        servePages(
            {{"1", commentPage(1, 2, {commentJson(1), commentJson(2)})}, {"2", commentPage(2, 2, {commentJson(3)})}},
            c.ctl, c.act);
        table(c).pullUp();
        answered(3);
        // Both the failed request and the next one ask for page 2, so a failed page is never
        // skipped.
        EXPECT_EQ(server.request(1).dict().value("page", ""), "2");
        EXPECT_EQ(server.request(2).dict().value("page", ""), "2");
        EXPECT_EQ(table(c).numberOfRowsInSection(0), 3);
        // Returning to the base screen makes the next case open a fresh list.
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

// data_id is 40 + id, so comment 1 points at item 41, which the kind test expects. An empty
// reply_content means the merchant has not replied.
json myCommentJson(int id, const std::string& type, const std::string& reply, int photoCount = 0) {
    json c = commentJson(id, photoCount);
    c["name"] = "点评对象" + std::to_string(id);
    c["type"] = type;
    c["data_id"] = 40 + id;
    c["reply_content"] = reply;
    return c;
}

TEST_F(CommentListScreenTest, MyCommentsShowTheMerchantsReplyOnlyWhenThereIsOne) {
    servePages({{"1", commentPage(1, 1,
                                  {myCommentJson(1, "deal", "感谢您的支持"), myCommentJson(2, "deal", ""),
                                   myCommentJson(3, "deal", "欢迎再来", 2)})}},
               "uc_review", "");
    openMine();
    EXPECT_EQ(mine->navigationItem().title().value_or(""), "评价列表");
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "1");
    auto table = mine->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    struct Expect {
        bool reply;
        bool photos;
    } expects[] = {{true, false}, {false, false}, {true, true}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        auto cell = std::dynamic_pointer_cast<MyCommentCell>(table->cellForRowAtIndexPath({0, r}));
        ASSERT_TRUE(cell);
        const auto& e = expects[r];
        const Rect time = cell->timeLabel()->frame();
        const Rect reply = cell->replyLabel()->frame();
        EXPECT_EQ(cell->titleLabel()->text(), "点评对象" + std::to_string(r + 1));
        EXPECT_EQ(cell->contentLabel()->frame().origin.y, cell->titleLabel()->frame().maxY() + 5);
        EXPECT_EQ(cell->ratingView()->frame().origin.y, time.origin.y);
        // With photos, the thumbnails start 15 below the time and the reply starts one 60-point
        // line below them. Without photos, the reply starts 8 below the time.
        if (e.photos) {
            ASSERT_EQ(cell->thumbnails().buttons().size(), 2u);
            EXPECT_EQ(cell->thumbnails().buttons()[0]->frame().origin.y, time.maxY() + 15);
            EXPECT_EQ(reply.origin.y, time.maxY() + 15 + 60);
        } else {
            EXPECT_EQ(reply.origin.y, time.maxY() + 8);
        }
        const double lineY = cell->lineView()->frame().origin.y;
        if (e.reply) {
            // rfind with position 0 checks only the start, so the reply text must begin with the
            // prefix.
            EXPECT_EQ(cell->replyLabel()->text().rfind("[掌柜回复]", 0), 0u);
            EXPECT_GT(reply.height(), 10);
            EXPECT_EQ(lineY, reply.maxY() + 10);
        } else {
            // A missing reply takes no height, and the line sits at the reply's top.
            EXPECT_EQ(reply.height(), 0);
            EXPECT_EQ(lineY, reply.origin.y);
        }
        // The row ends half a point below the separator line's top.
        EXPECT_EQ(table->rectForRowAtIndexPath({0, r}).height(), lineY + 0.5);
    }

    auto third = std::dynamic_pointer_cast<MyCommentCell>(table->cellForRowAtIndexPath({0, 2}));
    // Tapping the first thumbnail of row 3 opens the browser on that comment's first full-size
    // address.
    third->thumbnails().buttons()[0]->tap();
    auto browser = std::dynamic_pointer_cast<PhotoBrowser>(mine->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->currentAddress(), mine->comments()[2]->oimages()[0]);
}

TEST_F(CommentListScreenTest, ARowOfMyCommentsOpensTheItemByItsKind) {
    struct Case {
        const char* type;
        std::function<bool(const std::shared_ptr<ViewController>&)> opened;
    } cases[] = {
        {"deal",
         [](const std::shared_ptr<ViewController>& s) {
             auto d = std::dynamic_pointer_cast<GoodsDetailController>(s);
             return d && d->goodId().value_or("") == "41" && d->type() == 0;
         }},
        {"store",
         [](const std::shared_ptr<ViewController>& s) {
             auto d = std::dynamic_pointer_cast<MerchantDetailsController>(s);
             return d && d->merchantId() == 41;
         }},
        {"youhui",
         [](const std::shared_ptr<ViewController>& s) {
             auto d = std::dynamic_pointer_cast<YouhuiDetailController>(s);
             return d && d->youhuiId().value_or("") == "41";
         }},
        {"event",
         [](const std::shared_ptr<ViewController>& s) {
             auto d = std::dynamic_pointer_cast<EventDetailController>(s);
             return d && d->event_id() == 41;
         }},
        {"share",
         [](const std::shared_ptr<ViewController>& s) {
             // A "share" comment opens another list of my comments.
             return std::dynamic_pointer_cast<MyCommentListController>(s) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        servePages({{"1", commentPage(1, 1, {myCommentJson(1, c.type, "")})}}, "uc_review", "");
        openMine();
        // Tapping the single row pushes the screen for its kind, which becomes the top of the
        // stack.
        mine->tableView()->tapRow({0, 0});
        EXPECT_TRUE(c.opened(nav->topViewController()));
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

}  // namespace
}  // namespace norvi

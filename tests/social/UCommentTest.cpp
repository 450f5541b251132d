// Comments on the member's shares against the test server: the pages and the empty picture, the row sheet with
// reply (through the reply composer, then page 1 again) and delete (confirmation, overlay, accepted and refused),
// the row's texts and heights kept by comment id, the avatar, and the memory warning.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "social/AddCommentController.h"
#include "social/MyShareController.h"
#include "social/ShareRowText.h"
#include "social/UComment.h"
#include "social/UCommentCell.h"
#include "social/UCommentController.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Builds one list item; uid is id + 1000, so comment 7 has uid 1007 as the cell test expects, and
// share defaults to 100, which the composer test reads back as share_id.
json comment(int id, const std::string& name, const std::string& content = "好看", int share = 100) {
    return {{"comment_id", id},   {"share_id", share}, {"uid", id + 1000}, {"content", content},
            {"scontent", "湖边"}, {"user_name", name}, {"time", "刚刚"},   {"parse_user", json::array()}};
}

// Wraps items in the paging block; the tests expect the footer to show its last-page text once
// page equals page_total.
json ucommentPage(int number, int total, json items) {
    return {{"page", {{"page", number}, {"page_total", total}}}, {"item", std::move(items)}};
}

// Signs in and routes ucommentlist to page1 or page2. The handler reads those members when it
// replies, so a test changes the next pull's answer by assigning them.
class UCommentTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        // Page 1 of two, page 2 by the page asked.
        server.on("", "ucommentlist", [this](const json& request, const RecordedRequest&) {
            // Counts every list request, so a test can check that a pull sent nothing, e.g. a
            // footer pull past the last page leaves it at 2.
            ++listed;
            // The page arrives as the string "2"; any other value, or none, gets page1.
            return request.value("page", "") == "2" ? page2 : page1;
        });
    }
    // Sheets and alerts a test left open are dismissed, and the alert queue reset, before the base
    // fixture tears down.
    void TearDown() override {
        ActionSheet::dismissAllForTesting();
        AlertView::dismissAllForTesting();
        AlertQueue::shared().resetForTesting();
        ScreenFixture::TearDown();
    }
    // Pushes the screen, without animation, over a plain root, forces its view to load, and
    // settles so page 1 (501, 502) is in the list before any test step.
    std::shared_ptr<UCommentController> open() {
        screen = std::make_shared<UCommentController>();
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        screen->view();
        settle();
        return screen;
    }
    // Comment ids in the screen's list order, read from its model rather than from table rows.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& c : screen->ucommentList()) out.push_back(c.comment_id());
        return out;
    }
    // Calls the table delegate as a tap would; the row indexes ucommentList in section 0.
    void tapRow(int row) { screen->didSelectRowAtIndexPath(*screen->tableView(), IndexPath::forRow(row, 0)); }
    // Called between cases, so each case starts with no alert shown or queued.
    static void closeAlerts() {
        AlertView::dismissAllForTesting();
        AlertQueue::shared().resetForTesting();
    }

    // By default page 1 of 2 holds 501 and 502, and page 2 holds 503.
    json page1 = ucommentPage(1, 2, {comment(501, "小林"), comment(502, "阿杰")});
    json page2 = ucommentPage(2, 2, {comment(503, "晓雨")});
    int listed = 0;
    std::shared_ptr<UCommentController> screen;
};

TEST_F(UCommentTest, PagesFollowTheServersNumberingAndTheEmptyPictureShowsOverNoComments) {
    open();
    EXPECT_EQ(screen->navigationItem().title().value_or(""), "评论我的");
    EXPECT_EQ(server.request(0).dict().value("act", ""), "ucommentlist");
    EXPECT_EQ(server.request(0).dict().value("page", ""), "1");
    EXPECT_EQ(ids(), (std::vector<int>{501, 502}));
    EXPECT_TRUE(screen->empty_img()->isHidden());
    EXPECT_EQ(screen->pages().footer()->attributedTitle(), "上拉可以加载更多数据");

    // A footer pull asks for page 2 and appends 503 after 501 and 502.
    screen->pages().footer()->beginRefreshing();
    settle();
    EXPECT_EQ(server.request(1).dict().value("page", ""), "2");
    EXPECT_EQ(ids(), (std::vector<int>{501, 502, 503}));
    EXPECT_EQ(screen->pages().footer()->attributedTitle(), "已经是最后一页了");
    // Page 2 was the last, so this pull sends nothing: listed stays at the first two requests.
    screen->pages().footer()->beginRefreshing();
    settle();
    EXPECT_EQ(listed, 2);

    // A page without its list changes nothing; an empty first page empties the list and shows the picture,
    // and the first comment that comes hides it again.
    page1 = {{"page", {{"page", 1}, {"page_total", 1}}}};
    // This reply has no "item" list, and the three rows from before stay.
    screen->pages().header()->beginRefreshing();
    settle();
    EXPECT_EQ(ids(), (std::vector<int>{501, 502, 503}));
    // An empty item array on a header pull replaces the list with nothing.
    page1 = ucommentPage(1, 1, json::array());
    screen->pages().header()->beginRefreshing();
    settle();
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(screen->empty_img()->isHidden());
    page1 = ucommentPage(1, 1, {comment(504, "Lily")});
    screen->pages().header()->beginRefreshing();
    settle();
    EXPECT_EQ(ids(), (std::vector<int>{504}));
    EXPECT_TRUE(screen->empty_img()->isHidden());

    // No reply: the server's failure text, the list stays.
    server.server().clearRoutes();
    server.hostile("", "ucommentlist", HostileReply::Kind::Html500);
    screen->pages().header()->beginRefreshing();
    settle();
    EXPECT_EQ(alertText(), "服务器访问失败");
    EXPECT_EQ(ids(), (std::vector<int>{504}));
}

TEST_F(UCommentTest, DeleteAfterTheConfirmationUnderTheOverlayAcceptedOrRefused) {
    // Each case gives the delete reply, the alert it must show and how many list requests must
    // follow; a reply with no "return" counts as refused.
    const struct {
        json reply;
        const char* alert;
        int listsAfter;  // page 1 again only after an accepted deletion
    } cases[] = {
        {{{"return", 1}}, "删除成功", 1},
        {{{"return", 0}, {"info", "不能删除"}}, "删除失败", 0},
        {{{"info", "无返回"}}, "删除失败", 0},
    };
    open();
    for (const auto& c : cases) {
        server.reply("", "delcomment", c.reply);
        const int listedBefore = listed;
        // Row 1 is comment 502, so the confirmation is tagged 502 and the request sends "502" as
        // id.
        tapRow(1);
        auto sheet = screen->rowSheet();
        ASSERT_TRUE(sheet && sheet->isVisible());
        EXPECT_EQ(sheet->buttonTitleAtIndex(0), "回复");
        EXPECT_EQ(sheet->buttonTitleAtIndex(1), "删除");
        EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "取消");
        sheet->tapButton(1);
        auto confirm = AlertView::topAlert();
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->title().value_or(""), "温馨提示");
        EXPECT_EQ(confirm->message().value_or(""), "确定要删除吗?");
        EXPECT_EQ(confirm->buttonTitleAtIndex(0), "取消");
        EXPECT_EQ(confirm->tag(), 502);
        const std::size_t before = server.requestCount();
        confirm->tapButton(1);
        // The overlay is already up before the reply is handled.
        EXPECT_TRUE(screen->isOverlayShown());
        answered(before + 1);
        const json sent = server.request(before).dict();
        EXPECT_EQ(sent.value("act", ""), "delcomment");
        EXPECT_EQ(sent.value("id", ""), "502");
        settle();
        EXPECT_FALSE(screen->isOverlayShown()) << c.alert;
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_EQ(listed - listedBefore, c.listsAfter) << c.alert;
        // Even after an accepted deletion both rows remain, because the reload gets page 1 from a
        // server that still lists 502.
        EXPECT_EQ(ids(), (std::vector<int>{501, 502})) << c.alert;
        closeAlerts();
    }

    // "取消" in the sheet or in the confirmation sends nothing.
    const std::size_t before = server.requestCount();
    // First the sheet's own cancel, then the sheet's delete followed by the confirmation's button
    // 0.
    tapRow(0);
    screen->rowSheet()->tapButton(screen->rowSheet()->cancelButtonIndex());
    tapRow(0);
    screen->rowSheet()->tapButton(1);
    AlertView::topAlert()->tapButton(0);
    settle();
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(UCommentTest, ARowsAnswerOpensTheComposerAndItsSentReplyReloadsPageOne) {
    server.reply("", "addcomment", {{"user_login_status", 1}, {"status", 1}});
    open();
    // The sheet answers for the comment it was opened on, though a reload moved the rows meanwhile.
    tapRow(0);
    page1 = ucommentPage(1, 2, {comment(502, "阿杰"), comment(501, "小林")});
    screen->pages().header()->beginRefreshing();
    settle();
    screen->rowSheet()->tapButton(0);
    auto composer = std::dynamic_pointer_cast<AddCommentController>(nav->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->re_comment().value_or(""), "回复 @小林:");
    EXPECT_EQ(composer->share_id(), 100);
    EXPECT_EQ(composer->comment_id(), 501);
    EXPECT_EQ(composer->comment()->text(), "回复 @小林:");

    const int listedBefore = listed;
    composer->comment()->type("谢谢");
    composer->onActionListener();
    settle();
    // The manual clock moves 0.05 s past the composer's close delay, so its delayed close fires
    // and the screen is back on top.
    advance(AddCommentController::kCloseDelay + 0.05);
    EXPECT_EQ(nav->topViewController(), screen);
    settle();
    // The sent reply brings exactly one list request, and it asks for page 1.
    EXPECT_EQ(listed, listedBefore + 1);
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "1");

    // A comment gone from the list by the time the sheet is answered is neither answered nor deleted.
    tapRow(1);
    page1 = ucommentPage(1, 1, {comment(502, "阿杰")});
    screen->pages().header()->beginRefreshing();
    settle();
    screen->rowSheet()->tapButton(0);
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(UCommentTest, RowTextsAndHeightsKeptByCommentIdUntilAMemoryWarning) {
    // 2000 characters, far longer than the content label's cap allows.
    const std::string longText(2000, 'x');
    page1 = ucommentPage(1, 2, {comment(7, "小林"), comment(8, "阿杰", longText)});
    page2 = ucommentPage(2, 2, {comment(7, "小林", longText)});
    open();
    auto& table = *screen->tableView();
    auto cell = std::dynamic_pointer_cast<UCommentCell>(screen->cellForRowAtIndexPath(table, IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->user_name()->text(), "小林");
    EXPECT_EQ(cell->time()->text(), "刚刚");
    EXPECT_EQ(cell->uid(), 1007);
    EXPECT_EQ(cell->lbl_scontent()->text().string(), "回复我的微博：湖边");
    // The share text sits 5 points below the bottom of the comment's text.
    EXPECT_EQ(cell->lbl_scontent()->frame().y(), cell->lbl_content()->frame().maxY() + 5);

    const double shortHeight = *screen->heightForRowAtIndexPath(table, IndexPath::forRow(0, 0));
    EXPECT_EQ(shortHeight, cell->frame().height());
    // The height is kept under comment id 7, not under the row.
    EXPECT_EQ(screen->cachedHeight(7), shortHeight);
    // A very long comment stops at the cap.
    auto longCell =
        std::dynamic_pointer_cast<UCommentCell>(screen->cellForRowAtIndexPath(table, IndexPath::forRow(1, 0)));
    // The content label stops at ShareRowText::kCap, however long the text.
    EXPECT_EQ(longCell->lbl_content()->frame().height(), ShareRowText::kCap);
    EXPECT_GT(*screen->heightForRowAtIndexPath(table, IndexPath::forRow(1, 0)), shortHeight);

    // The same id on page 2 keeps the first height.
    screen->pages().footer()->beginRefreshing();
    settle();
    ASSERT_EQ(ids(), (std::vector<int>{7, 8, 7}));
    // Row 2 is id 7 again, now with the long text, yet it gets the first, short height kept under
    // that id.
    EXPECT_EQ(*screen->heightForRowAtIndexPath(table, IndexPath::forRow(2, 0)), shortHeight);

    // The avatar opens the commenter's page.
    cell->onGoUserAction();
    auto member = std::dynamic_pointer_cast<MyShareController>(nav->topViewController());
    ASSERT_TRUE(member);
    EXPECT_EQ(member->uid(), 1007);
    EXPECT_EQ(member->nibName().value_or(""), "MyShareController");
    nav->popToViewController(screen, false);

    // A memory warning drops rows and heights; the next pull brings the rows back.
    screen->didReceiveMemoryWarning();
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(screen->cachedHeight(7));
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    screen->pages().header()->beginRefreshing();
    settle();
    EXPECT_EQ(ids(), (std::vector<int>{7, 8}));
}

}  // namespace
}  // namespace norvi

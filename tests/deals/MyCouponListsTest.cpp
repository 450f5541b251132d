// The member's claimed coupons and lucky draws against the test server: paging to the last page, the empty
// picture, the serial-number alert, the lucky draws' sign-in routing and a reply that brings no entries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "deals/LuckDrawCell.h"
#include "deals/LuckDrawListController.h"
#include "deals/MyYhListController.h"
#include "deals/MyYouhuiListItem.h"
#include "deals/YouhuiDetailController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"
#include "widgets/LoomImageButton.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Entries first..first+count-1 of a page, numbered by the server.
json entriesPage(int page, int pageTotal, int first, int count, const char* snKey) {
    // Example: entriesPage(1, 3, 1, 10, …) gives ids 1 to 10 with serials 1001 to 1010. Every
    // entry shows as signed in, with user_login_status 1.
    json items = json::array();
    for (int i = first; i < first + count; ++i)
        items.push_back({{"id", i}, {"name", "券" + std::to_string(i)}, {snKey, 1000 + i}, {"expire_time", "12-31"}});
    return {{"user_login_status", 1}, {"item", items}, {"page", {{"page", page}, {"page_total", pageTotal}}}};
}

// Three pages of ten entries, each page answering the page asked.
json threePages(const json& request, const char* snKey) {
    // Page n carries ids (n−1)×10+1 to n×10, so page 3 ends with id 30, named "券30".
    const int page = std::stoi(request.value("page", std::string("1")));
    return entriesPage(page, 3, (page - 1) * 10 + 1, 10, snKey);
}

class MyCouponListsTest : public ScreenFixture {
protected:
    void TearDown() override {
        AlertView::dismissAllForTesting();
        ScreenFixture::TearDown();
    }
    template <typename Screen>
    std::shared_ptr<Screen> open() {
        // Clearing first makes answered(1) and sentPages() count only this screen's requests.
        server.clearRequests();
        auto screen = std::make_shared<Screen>();
        // The screen is pushed over a plain root, so it sits on a stack as it would in the app.
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        answered(1);
        return screen;
    }
    std::vector<std::string> sentPages() const {
        std::vector<std::string> out;
        // "?" marks a request sent without a page.
        for (const auto& r : server.requests()) out.push_back(r.dict().value("page", std::string("?")));
        return out;
    }
};

TEST_F(MyCouponListsTest, ClaimedCouponsPageToTheLastAndAPullDownStartsAgain) {
    server.on("uc_youhui", "*",
              [](const json& request, const RecordedRequest&) { return threePages(request, "youhui_sn"); });
    auto list = open<MyYhListController>();
    EXPECT_EQ(list->navigationItem().title().value_or(""), "我的优惠券");
    auto table = list->tableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    EXPECT_FALSE(server.lastRequest().dict().contains("act"));

    table->pullUp();
    answered(2);
    table->pullUp();
    answered(3);
    // Two pull-ups add pages 2 and 3, giving 30 rows.
    EXPECT_EQ(table->numberOfRowsInSection(0), 30);
    EXPECT_EQ(list->youhuiList().row(29)->yh_title(), "券30");
    // Page 3 of 3 hides the footer, and a further pull-up asks nothing.
    EXPECT_TRUE(list->youhuiList().footer()->isHidden());
    table->pullUp();
    settle();
    EXPECT_EQ(server.requestCount(), 3u);

    table->pull();
    answered(4);
    // The pull-down asks page 1 again and replaces the 30 rows with 10.
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    EXPECT_FALSE(list->youhuiList().footer()->isHidden());
    EXPECT_EQ(sentPages(), (std::vector<std::string>{"1", "2", "3", "1"}));
}

TEST_F(MyCouponListsTest, NoClaimedCouponsShowsThePictureInsteadOfTheTable) {
    // With no items and a page_total of 0, the screen shows the picture instead of the table.
    server.reply("uc_youhui", "*", {{"item", json::array()}, {"page", {{"page", 1}, {"page_total", 0}}}});
    auto list = open<MyYhListController>();
    EXPECT_FALSE(list->empty_image()->isHidden());
    EXPECT_TRUE(list->tableView()->isHidden());
}

TEST_F(MyCouponListsTest, SerialButtonAlertsTheSerialAndTheLogoOpensTheCoupon) {
    // Sixty characters are enough for the content label to reach its height cap in row 0, while
    // row 1's short text stays below the cap.
    const std::string longText(60, 'x');  // three lines and more in the row's text width
    server.reply("uc_youhui", "*",
                 {{"item", json::array({{{"id", 71}, {"youhui_sn", "SN-0071"}, {"content", longText}},
                                        {{"id", "72"}, {"content", "短"}},
                                        {{"id", 73}, {"youhui_sn", 5566}}})},
                  {"page", {{"page", 1}, {"page_total", 1}}}});
    auto list = open<MyYhListController>();
    struct Case {
        int row;
        std::string alert;
        std::string couponId;
    } cases[] = {{0, "序列号：SN-0071", "71"}, {1, "序列号：", "72"}, {2, "序列号：5566", "73"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto cell =
            std::dynamic_pointer_cast<MyYouhuiListItem>(list->tableView()->cellForRowAtIndexPath(IndexPath(0, c.row)));
        ASSERT_TRUE(cell);
        cell->btn()->sendActions(ControlEvent::TouchUpInside);
        EXPECT_EQ(alertText(), c.alert);
        // Each row's alert and detail screen are cleared before the next row, so every check sees
        // only its own row's result.
        AlertView::dismissAllForTesting();

        cell->logoBtn()->sendActions(ControlEvent::TouchUpInside);
        auto detail = std::dynamic_pointer_cast<YouhuiDetailController>(nav->topViewController());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->youhuiId().value_or(""), c.couponId);
        nav->popViewControllerAnimated(false);
    }
    auto first = std::dynamic_pointer_cast<MyYouhuiListItem>(list->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    EXPECT_DOUBLE_EQ(first->contentLabel()->frame().height(), MyYouhuiListItem::kContentMaxHeight);
    auto second =
        std::dynamic_pointer_cast<MyYouhuiListItem>(list->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
    EXPECT_LT(second->contentLabel()->frame().height(), MyYouhuiListItem::kContentMaxHeight);
}

TEST_F(MyCouponListsTest, LuckyDrawsPageToTheLastPageAndSayItIsTheLast) {
    server.on("uc_lottery", "*",
              [](const json& request, const RecordedRequest&) { return threePages(request, "lottery_sn"); });
    auto list = open<LuckDrawListController>();
    auto table = list->tableView();
    EXPECT_EQ(list->navigationItem().title().value_or(""), "我的抽奖");
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    EXPECT_EQ(list->titleLabel()->text(), "据苹果公司免责条款特此声明:该抽奖与苹果公司无关");
    EXPECT_EQ(table->headerViewForSection(0), list->titleLabel());
    auto cell = std::dynamic_pointer_cast<LuckDrawCell>(table->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    // The serial is 1000 + id, so id 1 gives 1001. The entries carry no draw time, so only the
    // prefix shows.
    EXPECT_EQ(cell->snLabel()->text(), "抽奖号：1001");
    EXPECT_EQ(cell->timeLabel()->text(), "抽奖时间：");

    table->pullUp();
    answered(2);
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "2");
    EXPECT_EQ(table->numberOfRowsInSection(0), 20);
    table->pullUp();
    answered(3);
    EXPECT_EQ(list->luckDrawArray().currentPage(), 3);
    table->pullUp();
    settle();
    EXPECT_EQ(server.requestCount(), 3u);
    // Unlike the claimed coupons, the lucky-draw footer stays visible on the last page and says it
    // is the last. A pull-down restores its usual title.
    EXPECT_EQ(list->luckDrawArray().footer()->attributedTitle(), "已经是最后一页了");
    EXPECT_FALSE(list->luckDrawArray().footer()->isHidden());

    table->pull();
    answered(4);
    EXPECT_EQ(list->luckDrawArray().footer()->attributedTitle(), "上拉可以加载更多数据");
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
}

TEST_F(MyCouponListsTest, LuckyDrawRepliesActOnTheSignInStatus) {
    // Signs in first, so that status 0 can be shown to sign out.
    app().setUserInfo("9", "lin", "secret", "", "", "");
    app().setSessionId("sess-9");
    server.reply("uc_lottery", "*", entriesPage(1, 1, 1, 2, "lottery_sn"));
    auto list = open<LuckDrawListController>();
    ASSERT_EQ(list->luckDrawArray().rowCount(), 2u);

    struct Case {
        json status;
        bool presented;
        bool revalidation;
        bool signedOut;
    } cases[] = {{2, true, true, false}, {5, false, false, false}, {0, true, false, true}};
    // Starts at 1 because opening the screen sent one request.
    std::size_t sent = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.dump());
        json reply = entriesPage(1, 1, 50, 4, "lottery_sn");
        reply["user_login_status"] = c.status;
        server.reply("uc_lottery", "*", reply);
        list->tableView()->pull();
        answered(++sent);
        EXPECT_EQ(list->luckDrawArray().rowCount(), 2u) << "the rows stay as they were";
        auto modal = std::dynamic_pointer_cast<MyNaController>(list->presentedViewController());
        EXPECT_EQ(modal != nullptr, c.presented);
        if (modal) {
            auto login = std::dynamic_pointer_cast<LoginController>(modal->viewControllers().front());
            ASSERT_TRUE(login);
            EXPECT_EQ(login->isRevalidation(), c.revalidation);
            // Dismissing leaves nothing presented when the next case starts.
            list->dismissViewController(false);
        }
        EXPECT_EQ(app().is_login(), !c.signedOut);
    }
}

TEST_F(MyCouponListsTest, ALuckyDrawReplyWithoutEntriesKeepsTheListToPullAgain) {
    server.reply("uc_lottery", "*", entriesPage(1, 3, 1, 10, "lottery_sn"));
    auto list = open<LuckDrawListController>();
    auto table = list->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 10);

    // One reply has no "item" and the other has a null "item". Either one empties the rows, shows
    // the picture over a table that stays visible and ends the refresh.
    for (const json& broken : {json{{"user_login_status", 1}}, json{{"user_login_status", 1}, {"item", nullptr}}}) {
        SCOPED_TRACE(broken.dump());
        server.reply("uc_lottery", "*", broken);
        table->pull();
        // Waits for one request beyond those already counted, which is the one this pull sends.
        answered(server.requestCount() + 1);
        EXPECT_EQ(table->numberOfRowsInSection(0), 0);
        EXPECT_FALSE(table->isHidden());
        EXPECT_FALSE(list->emptyImg()->isHidden());
        EXPECT_FALSE(list->luckDrawArray().header()->isRefreshing());

        // The pull-down is still there and fills the list again.
        server.reply("uc_lottery", "*", entriesPage(1, 1, 1, 3, "lottery_sn"));
        table->pull();
        answered(server.requestCount() + 1);
        EXPECT_EQ(table->numberOfRowsInSection(0), 3);
        EXPECT_TRUE(list->emptyImg()->isHidden());
    }
}

}  // namespace
}  // namespace norvi

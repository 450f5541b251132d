// The affiliate centre's market tab against the test server: the search keys of each page, the add flow
// with its confirmation, and the commission and price texts.

#include <gtest/gtest.h>

#include "affiliate/AffiliateCentreFixture.h"
#include "affiliate/MarketDistributionCell.h"
#include "affiliate/MarketDistributionController.h"
#include "affiliate/MyDistribution.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Every test opens the market through openMarket. SetUp gives the first tab an empty list, so its
// load adds no rows, and answers deal_fx from a handler, so each page's rows can be told apart by
// id and name.
class MarketDistributionTest : public AffiliateCentreFixture {
protected:
    void SetUp() override {
        AffiliateCentreFixture::SetUp();
        server.reply("uc_fx", "my_fx", {{"user_login_status", 1}, {"item", json::array()}});
        // Builds two rows per page, with ids page*10 and page*10+1, each named after the sent key
        // followed by the page number. Page 2 of "火锅" gives ids 20 and 21, both named "火锅2".
        // page_total stays 3, so pages 1 and 2 always have a next page.
        server.on("uc_fx", "deal_fx", [](const json& request, const RecordedRequest&) {
            const std::string page = request.value("page", "1");
            json items = json::array();
            for (int i = 0; i < 2; ++i)
                items.push_back({{"id", std::stoi(page) * 10 + i},
                                 {"name", request.value("fx_seach_key", "") + page},
                                 {"end_status", 1}});
            return json{
                {"user_login_status", 1}, {"item", items}, {"page", {{"page", std::stoi(page)}, {"page_total", 3}}}};
        });
    }
    // Alerts are shared across tests, so any left open, such as the failure alert, are dismissed
    // before the base fixture tears down.
    void TearDown() override {
        AlertView::dismissAllForTesting();
        AffiliateCentreFixture::TearDown();
    }
    // answered(1) waits for the first tab's my_fx. Tapping the second tab button sends deal_fx,
    // the second request, and only after its reply is the market the root of tab 1.
    std::shared_ptr<MarketDistributionController> openMarket() {
        openCentre();
        answered(1);
        deck->tabBar()->buttons()[1]->tap();
        answered(2);
        return root<MarketDistributionController>(1);
    }
};

TEST_F(MarketDistributionTest, PagesCarryTheSearchTextOfTheirFirstPage) {
    auto market = openMarket();
    EXPECT_EQ(sent("deal_fx").back()["fx_seach_key"], "") << "an empty field lists the whole market";
    market->searchTF()->becomeFirstResponder();
    market->searchTF()->type("火锅");
    market->searchBtn()->tap();
    answered(3);
    EXPECT_EQ(sent("deal_fx").back()["fx_seach_key"], "火锅");
    EXPECT_EQ(sent("deal_fx").back()["page"], "1");
    // The field changes without a new search: the next page still belongs to the last search.
    market->searchTF()->type("x");
    market->goods().footer()->beginRefreshing();
    answered(4);
    EXPECT_EQ(sent("deal_fx").back()["fx_seach_key"], "火锅");
    EXPECT_EQ(sent("deal_fx").back()["page"], "2");
    // Load-more appends two rows from page 1 and two from page 2, so row 2 is the first row of
    // page 2 and carries that page number in its name.
    EXPECT_EQ(market->goods().rowCount(), 4u);
    EXPECT_EQ(market->goods().row(2)->name(), "火锅2");
}

TEST_F(MarketDistributionTest, ASearchThatGetsNoReplyLeavesLoadMoreOnTheShownRows) {
    // The server answers every search but "烧烤", whose page 1 gets nothing that reads as a reply.
    server.on("uc_fx", "deal_fx", [](const json& request, const RecordedRequest&) {
        const std::string key = request.value("fx_seach_key", "");
        // An array instead of a reply object is what makes this search fail. Every other key gets
        // one row per page, with an id equal to the page.
        if (key == "烧烤") return json::array();
        const int page = std::stoi(request.value("page", "1"));
        return json{{"user_login_status", 1},
                    {"item", {{{"id", page}, {"name", key + std::to_string(page)}, {"end_status", 1}}}},
                    {"page", {{"page", page}, {"page_total", 3}}}};
    });
    auto market = openMarket();
    market->searchTF()->becomeFirstResponder();
    market->searchTF()->type("火锅");
    market->searchBtn()->tap();
    answered(3);
    ASSERT_EQ(market->goods().rowCount(), 1u);
    EXPECT_EQ(market->searchKey(), "火锅");

    market->searchTF()->clearByUser();
    market->searchTF()->type("烧烤");
    market->searchBtn()->tap();
    // Request 4 is the failed search. It shows the failure alert, does not replace the rows and
    // does not take the new key as searchKey, which is why the next load-more still continues
    // "火锅".
    answered(4);
    EXPECT_EQ(alertText(), "服务器访问失败");
    dismissAlerts();
    EXPECT_EQ(market->goods().row(0)->name(), "火锅1") << "the old search's rows stay";
    EXPECT_EQ(market->searchKey(), "火锅");

    market->goods().footer()->beginRefreshing();
    answered(5);
    EXPECT_EQ(sent("deal_fx").back()["fx_seach_key"], "火锅") << "load-more pages the rows shown";
    EXPECT_EQ(sent("deal_fx").back()["page"], "2");
    ASSERT_EQ(market->goods().rowCount(), 2u);
    EXPECT_EQ(market->goods().row(1)->name(), "火锅2");
}

TEST_F(MarketDistributionTest, AddingAsksFirstSendsAnActionAndReloadsOnSuccess) {
    auto market = openMarket();
    server.reply("uc_fx", "add_user_fx_deal", {{"user_login_status", 1}, {"status", 1}, {"info", "已加入我的分销"}});
    auto cell =
        std::dynamic_pointer_cast<MarketDistributionCell>(market->tableView()->cellForRowAtIndexPath(IndexPath{1, 1}));
    ASSERT_TRUE(cell);
    cell->leftBtn()->tap();
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->title().value_or(""), "确认分销？");
    // Button 0 is the cancel button; settle runs pending work, and no add request may appear.
    AlertView::topAlert()->tapButton(0);
    settle();
    EXPECT_TRUE(sent("add_user_fx_deal").empty()) << "取消 sends nothing";

    cell->leftBtn()->tap();
    AlertView::topAlert()->tapButton(1);
    // Request 3 is the add. Its status of 1 shows its info as a note and brings request 4, a
    // deal_fx reload of page 1.
    answered(4);
    ASSERT_EQ(sent("add_user_fx_deal").size(), 1u);
    EXPECT_EQ(sent("add_user_fx_deal")[0]["deal_id"], "11");
    EXPECT_EQ(sent("deal_fx").back()["page"], "1") << "a successful add reloads page 1";
    EXPECT_EQ(note(), "已加入我的分销");

    // A refused add is told and reloads nothing; it is never answered from the cache.
    server.reply("uc_fx", "add_user_fx_deal", {{"user_login_status", 1}, {"status", 0}, {"info", "已在小店"}});
    cell->leftBtn()->tap();
    AlertView::topAlert()->tapButton(1);
    // Request 5 is the refused add alone, so deal_fx stays at two sends: the opening read and the
    // one reload.
    answered(5);
    EXPECT_EQ(note(), "已在小店");
    EXPECT_EQ(sent("deal_fx").size(), 2u);
}

TEST(MarketDistributionCellTest, WholeAmountsShowNoDecimals) {
    struct Case {
        float commission, price;
        const char* commissionText;
        const char* priceText;
        bool strip;
        int endStatus;
    } cases[] = {
        {12, 98, "佣金:12元", "现价:98元", false, 1},
        {12.5f, 19.9f, "佣金:12.50元", "现价:19.90元", true, 0},
        {0, 0, "佣金:0元", "现价:0元", false, 2},
    };
    // One cell serves every case, so each setCellContent must undo what the previous one set. The
    // third case comes after the second added the end_status 0 badge and checks that the badge is
    // taken off again.
    MarketDistributionCell cell(TableViewCell::Style::Default, "id");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commissionText);
        MyDistribution item;
        // Whole values print with no decimals (12 gives "12元"), others with two (19.9 gives
        // "19.90元"). The badge is in a view only for end_status 0.
        item.setJson({{"fx_salary_money", c.commission}, {"current_price", c.price}, {"end_status", c.endStatus}});
        cell.setCellContent(item, "0");
        EXPECT_EQ(cell.commissionLabel()->text(), c.commissionText);
        EXPECT_EQ(cell.currentPriceLabel()->text(), c.priceText);
        EXPECT_EQ(cell.overdueLabel()->superviewPointer() != nullptr, c.strip);
        // The line view's x stays two points left of the price label's x, whatever the price text
        // is.
        EXPECT_EQ(cell.currentPriceLineView()->frame().x(), cell.currentPriceLabel()->frame().x() - 2);
    }
}

}  // namespace
}  // namespace norvi

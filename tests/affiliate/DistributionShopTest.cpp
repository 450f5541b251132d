// The member's shop page against the test server: its title, its menu and the types it asks for, the rows
// and where they lead, the price texts, and a reply without goods.

#include <gtest/gtest.h>

#include "affiliate/AffiliateCentreFixture.h"
#include "affiliate/DistributionShop.h"
#include "affiliate/DistributionShopCell.h"
#include "affiliate/DistributionShopController.h"
#include "affiliate/DistributionShopGoodsController.h"
#include "affiliate/MyDistributionController.h"
#include "deals/GoodsDetailController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Drives DistributionShopController and its cell and goods list against the fixture's test server,
// whose mall handler answers with two rows whose ids depend on the requested type: 80 and 81, or
// 88 and 89 for type "1". Each test shows a screen and waits on answered with a running count of
// requests. It then reads labels, the requests recorded under sent("mall") and the goods list.
// Tapping a menu item changes the type and restarts at page 1. A row tap pushes
// GoodsDetailController, and popping back asks page 1 of the chosen type again. Other cases cover
// a null deal_list, the centre's tab bar while the shop is pushed, and the cell's price texts and
// strike line.
json mall(const json& request) {
    const std::string type = request.value("type", "?");
    json list = json::array();
    for (int i = 0; i < 2; ++i)
        list.push_back({{"id", 80 + i + (type == "1" ? 8 : 0)}, {"name", "t" + type}, {"current_price", 12}});
    return {{"user_login_status", 1},
            {"user_data", {{"user_name", "amy"}}},
            {"deal_list", list},
            {"page", {{"page", 1}, {"page_total", 1}}}};
}

class DistributionShopTest : public AffiliateCentreFixture {
protected:
    void SetUp() override {
        AffiliateCentreFixture::SetUp();
        // Registered in SetUp so every test here gets a mall answer; a test can replace it with
        // its own server.on, as the second test does.
        server.on("uc_fx", "mall", [](const json& request, const RecordedRequest&) { return mall(request); });
    }
};

TEST_F(DistributionShopTest, TitleMenuTypesAndRows) {
    auto shop = std::make_shared<DistributionShopController>();
    show(shop);
    answered(1);
    EXPECT_EQ(shop->title().value_or(""), "amy的小店");
    EXPECT_EQ(shop->userNameLabel()->text(), "amy的小店");
    // The first load asks type "0", page "1", both sent as strings.
    EXPECT_EQ(sent("mall").back()["type"], "0");
    EXPECT_EQ(sent("mall").back()["page"], "1");

    tapButton(shop->menuVC()->view(), "商城热销");
    answered(2);
    EXPECT_EQ(sent("mall").back()["type"], "1");
    EXPECT_EQ(sent("mall").back()["page"], "1");
    // The handler names type "1" rows "t1", so this shows the list now holds the new type's reply.
    EXPECT_EQ(shop->goods().row(0)->name(), "t1");
    // The selected item again: nothing.
    tapButton(shop->menuVC()->view(), "商城热销");
    settle();
    EXPECT_EQ(sent("mall").size(), 2u);

    // Section 3 holds the goods. Row 0 with type "1" has id 80 + 0 + 8 = 88, which the detail
    // receives as the string "88".
    shop->tableView()->tapRow(IndexPath{3, 0});
    auto detail = std::dynamic_pointer_cast<GoodsDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->goodId().value_or(""), "88");
    EXPECT_EQ(detail->type(), 1);
}

TEST_F(DistributionShopTest, ComingBackAsksPageOneOfTheChosenTypeWhoseRowsReplaceTheList) {
    server.on("uc_fx", "mall", [](const json& request, const RecordedRequest&) {
        const int page = std::stoi(request.value("page", "1"));
        const std::string type = request.value("type", "?");
        json list = json::array();
        for (int i = 0; i < 2; ++i)
            list.push_back({{"id", page * 10 + i}, {"name", "t" + type + " p" + std::to_string(page)}});
        return json{{"user_login_status", 1},
                    {"user_data", {{"user_name", "amy"}}},
                    {"deal_list", list},
                    {"page", {{"page", page}, {"page_total", 2}}}};
    });
    auto shop = std::make_shared<DistributionShopController>();
    show(shop);
    answered(1);
    tapButton(shop->menuVC()->view(), "商城热销");
    answered(2);
    // With page_total 2, the footer pull asks page 2 after page 1, giving 2 + 2 = 4 rows.
    shop->goods().footer()->beginRefreshing();
    answered(3);
    ASSERT_EQ(shop->goods().rowCount(), 4u);

    // Row 3 is the last row, which came from page 2.
    shop->tableView()->tapRow(IndexPath{3, 3});
    ASSERT_TRUE(std::dynamic_pointer_cast<GoodsDetailController>(nav->topViewController()));
    settle();
    // Counted after settle, so the refetch caused by the pop is the only new mall request.
    const std::size_t before = sent("mall").size();
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(runUntil([&] { return sent("mall").size() == before + 1; }));
    settle();
    EXPECT_EQ(sent("mall").back()["page"], "1");
    EXPECT_EQ(sent("mall").back()["type"], "1") << "the chosen type stays";
    ASSERT_EQ(shop->goods().rowCount(), 2u) << "page 1 replaces the rows: none shows twice";
    EXPECT_EQ(shop->goods().row(1)->name(), "t1 p1");
    // The page is back at 1, so a later footer pull asks page 2 again.
    EXPECT_EQ(shop->goods().currentPage(), 1);
}

TEST_F(DistributionShopTest, AReplyWithoutGoodsKeepsThePage) {
    auto shop = std::make_shared<DistributionShopController>();
    show(shop);
    answered(1);
    server.reply("uc_fx", "mall",
                 {{"user_login_status", 1}, {"user_data", {{"user_name", "amy"}}}, {"deal_list", nullptr}});
    shop->goods().header()->beginRefreshing();
    answered(2);
    EXPECT_EQ(shop->goods().rowCount(), 0u);
    EXPECT_FALSE(shop->tableView()->isHidden());
    // Section 2 holds the menu row, which stays at one row even with no goods.
    EXPECT_EQ(shop->tableView()->numberOfRowsInSection(2), 1) << "the menu stays";
}

TEST_F(DistributionShopTest, InsideTheCentreTheBarHidesWhileThePageIsOnTop) {
    server.reply("uc_fx", "my_fx", {{"user_login_status", 1}, {"item", json::array()}});
    openCentre();
    answered(1);
    // Pushed on tab 0's stack; answered(2) covers the centre's my_fx and the shop's mall.
    tab(0)->pushViewController(std::make_shared<DistributionShopController>(), false);
    answered(2);
    EXPECT_TRUE(deck->isTabBarHidden());
    tab(0)->popViewControllerAnimated(false);
    EXPECT_FALSE(deck->isTabBarHidden());
}

TEST(DistributionShopCellTest, PricesFollowThePriceRuleAndTheLineStrikesTheOriginPrice) {
    struct Case {
        float current, origin;
        const char* currentText;
        const char* originText;
    } cases[] = {
        {12, 15.8f, "现价:12元", "原价:15.80元"},
        {12.5f, 19.9f, "现价:12.50元", "原价:19.90元"},
    };
    DistributionShopCell cell(TableViewCell::Style::Default, "CellIdentifier3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentText);
        DistributionShop goods;
        goods.setJson({{"current_price", c.current}, {"origin_price", c.origin}});
        cell.setCellContent(goods);
        EXPECT_EQ(cell.currentPriceLabel()->text(), c.currentText);
        EXPECT_EQ(cell.originPriceLabel()->text(), c.originText);
        EXPECT_EQ(cell.strikeLine()->frame().x(), cell.originPriceLabel()->frame().x() - 2);
        EXPECT_EQ(cell.strikeLine()->frame().width(), cell.originPriceLabel()->frame().width() - 18 + 4);
    }
}

TEST_F(DistributionShopTest, TheGoodsListAsksForItsType) {
    auto list = std::make_shared<DistributionShopGoodsController>();
    list->setGoodsType("1");
    show(list);
    answered(1);
    EXPECT_EQ(sent("mall").back()["type"], "1");
    EXPECT_EQ(list->goods().rowCount(), 2u);
}

}  // namespace
}  // namespace norvi

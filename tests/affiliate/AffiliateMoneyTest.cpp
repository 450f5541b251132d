// The affiliate screens' amounts as the server wrote them, text or number, never through a 32-bit float
// (which shows "200000.01" as 200000.02 and "1234567.89" as 1234567.88): the member's goods rows and header,
// the market rows and the shop page's rows.

#include <gtest/gtest.h>

#include "affiliate/AffiliateCentreFixture.h"
#include "affiliate/DistributionShop.h"
#include "affiliate/DistributionShopCell.h"
#include "affiliate/MarketDistributionCell.h"
#include "affiliate/MyDistribution.h"
#include "affiliate/MyDistributionCell.h"
#include "affiliate/MyDistributionController.h"
#include "platform/ui/Label.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Checks that each amount in kAmounts, given as JSON text or number, shows the expected text on
// the three row cells and on the centre's header. One MyDistribution record goes first to
// MyDistributionCell and then to MarketDistributionCell, so both cells read the same fields. The
// shop cell gets its own DistributionShop record with equal current and origin prices. For the
// header, the my_fx reply is queued, the centre is opened, and the test waits for exactly one more
// answered request before it reads the MyDistributionController's label.
struct AmountCase {
    json amount;
    const char* twoDecimals;  // "%.2f" rows: the member's goods and header
    const char* wholeOrTwo;   // price rows: no decimals when whole
};

// 16777217 is 2^24 + 1, the first integer a 32-bit float cannot hold, so a float path would print
// 16777216. "0.005" expecting "0.01" shows that a half rounds up. A null amount gives "0.00" or
// "0". In wholeOrTwo, 12 gives "12" but 12.5 gives "12.50", so a fractional price always gets two
// decimals.
const AmountCase kAmounts[] = {
    {"200000.01", "200000.01", "200000.01"},
    {200000.01, "200000.01", "200000.01"},
    {"1234567.89", "1234567.89", "1234567.89"},
    {1234567.89, "1234567.89", "1234567.89"},
    {"16777217", "16777217.00", "16777217"},
    {12.5, "12.50", "12.50"},
    {"19.90", "19.90", "19.90"},
    {12, "12.00", "12"},
    {"0.005", "0.01", "0.01"},
    {nullptr, "0.00", "0"},
};

TEST(AffiliateMoneyTest, RowsShowTheServersDigits) {
    // The cells are built once and reused across amounts, so a label left over from the previous
    // amount would fail the next comparison.
    MyDistributionCell mine(TableViewCell::Style::Default, "mine");
    MarketDistributionCell market(TableViewCell::Style::Default, "market");
    DistributionShopCell shop(TableViewCell::Style::Default, "shop");
    for (const AmountCase& c : kAmounts) {
        SCOPED_TRACE(c.amount.dump());
        MyDistribution goods;
        // sale_count 1 shows up as the fixed "销量:1 | " prefix expected on the member's price line.
        goods.setJson({{"fx_salary_money", c.amount},
                       {"sale_total", c.amount},
                       {"current_price", c.amount},
                       {"sale_count", 1},
                       {"ud_is_effect", 1},
                       {"end_status", 1}});
        mine.setCellContent(goods, "0");
        EXPECT_EQ(mine.commissionLabel()->text(), std::string("佣金:") + c.twoDecimals + "元");
        EXPECT_EQ(mine.currentPriceLabel()->text(), std::string("销量:1 | ") + c.twoDecimals + "元");
        market.setCellContent(goods, "0");
        // The market row follows wholeOrTwo while the member's row follows twoDecimals: for 12 it
        // shows "12" here and "12.00" above.
        EXPECT_EQ(market.commissionLabel()->text(), std::string("佣金:") + c.wholeOrTwo + "元");
        EXPECT_EQ(market.currentPriceLabel()->text(), std::string("现价:") + c.wholeOrTwo + "元");

        DistributionShop item;
        item.setJson({{"current_price", c.amount}, {"origin_price", c.amount}});
        shop.setCellContent(item);
        EXPECT_EQ(shop.currentPriceLabel()->text(), std::string("现价:") + c.wholeOrTwo + "元");
        EXPECT_EQ(shop.originPriceLabel()->text(), std::string("原价:") + c.wholeOrTwo + "元");
    }
}

using AffiliateHeaderMoneyTest = AffiliateCentreFixture;

TEST_F(AffiliateHeaderMoneyTest, TheCommissionEarnedShowsTheServersDigits) {
    for (const AmountCase& c : kAmounts) {
        SCOPED_TRACE(c.amount.dump());
        server.reply("uc_fx", "my_fx",
                     {{"user_login_status", 1},
                      {"user_data", {{"user_name", "amy"}, {"fx_money", c.amount}}},
                      {"item", json::array()}});
        // The count is taken before opening because earlier iterations' requests stay counted, so
        // answered waits for just this iteration's my_fx.
        const std::size_t before = server.requestCount();
        openCentre();
        answered(before + 1);
        auto screen = root<MyDistributionController>(0);
        EXPECT_EQ(screen->commissionLabel()->text(), std::string("当前佣金") + c.twoDecimals + "元");
    }
}

}  // namespace
}  // namespace norvi

// The sample data set's payments and order lists agree: an order whose payment goes through is listed first
// among the paid orders (an order settled from the cart with the checkout's goods, an unpaid order of the
// lists moved over), once, under the number and the total the payment page shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "deals/SampleRoutesFixture.h"
#include "orders/Order.h"
#include "orders/SampleMemberFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Fixture whose helpers send each request as the signed-in sample member, so every test reads and
// pays that member's orders.
class SampleOrderJoinTest : public SampleMemberFixture {
protected:
    // Reads page 1 of the member's order list, filtered by this pay_status ("1" for the paid list,
    // "0" for the unpaid list), as Order values from the reply's "item" list.
    std::vector<Order> firstPage(const char* payStatus) {
        return readList<Order>(ask("uc_order", "index", member({{"pay_status", payStatus}, {"page", "1"}})), "item");
    }
    // The payment route's reply for one order: before payment it is the payment page (pay_status 0
    // and its payment_code), after markPaid it reports pay_status 1; the tests call it both ways
    // and also repeat it.
    json pay(int orderId) { return ask("payment", "done", member({{"id", std::to_string(orderId)}})); }
    // The goods lines' sub_names in list order, so two orders' goods compare as one vector.
    static std::vector<std::string> goodsNames(const Order& order) {
        std::vector<std::string> names;
        for (const OrderGoods& g : order.order_goods()) names.push_back(g.sub_name());
        return names;
    }
};

TEST_F(SampleOrderJoinTest, AnOrderSettledFromTheCartIsListedFirstAmongThePaidOnceItIsPaid) {
    // The newest paid order before this test's order exists; later checks use it to show the new
    // order was not listed while unpaid, and that once paid it sits just ahead of this order.
    const std::string olderFirst = firstPage("1").at(0).order_sn();
    // A reply without order_id yields 0, so the assertion stops the test when settling fails.
    const int orderId = ask("cart", "done", member({{"delivery_id", "1"}, {"payment", "7"}})).value("order_id", 0);
    ASSERT_GT(orderId, 0);

    const json unpaid = pay(orderId);
    EXPECT_EQ(unpaid.value("pay_status", -1), 0);
    // The payment asks what checkout's totals asked for the settled cart: goods and delivery.
    EXPECT_EQ(unpaid["payment_code"].value("pay_money", 0.0), 350.8);
    // The same amount as pay_money, formatted with two decimals: 350.8 shows as "¥350.80".
    EXPECT_EQ(unpaid["payment_code"]["config"].value("total_fee_format", ""), "¥350.80");
    EXPECT_EQ(firstPage("1").at(0).order_sn(), olderFirst) << "not listed while unpaid";
    EXPECT_EQ(firstPage("0").at(0).order_id(), orderId) << "listed first among the unpaid";

    ASSERT_TRUE(shop->markPaid(unpaid.value("order_sn", "")));
    const json paid = pay(orderId);
    ASSERT_EQ(paid.value("pay_status", -1), 1);
    // This repeated query must not add a second entry; orders[1] being the older order proves
    // that.
    pay(orderId);  // a later query lists it no second time
    const auto orders = firstPage("1");
    ASSERT_GE(orders.size(), 2u);
    EXPECT_EQ(orders[0].order_id(), orderId);
    EXPECT_EQ(orders[0].order_sn(), paid.value("order_sn", ""));
    // The list reports a paid order as 2, while the payment reply above reports it as 1.
    EXPECT_EQ(orders[0].pay_status(), 2);
    EXPECT_EQ(orders[0].total_price(), 350.8f) << "the total the payment page asked";
    EXPECT_EQ(goodsNames(orders[0]), (std::vector<std::string>{"降噪蓝牙耳机 黑色", "护眼台灯 暖光"}));
    // rfind(prefix, 0) returns 0 only when the icon address starts with kSampleOrigin.
    EXPECT_EQ(orders[0].order_goods()[0].deal_icon().rfind(kSampleOrigin, 0), 0u);
    EXPECT_EQ(orders[1].order_sn(), olderFirst);
}

TEST_F(SampleOrderJoinTest, ContinuingAnUnpaidOrderPaysItAndMovesItToThePaidList) {
    const Order unpaid = firstPage("0").at(0);
    const json done =
        ask("cart", "order_done", member({{"order_id", unpaid.order_id()}, {"delivery_id", "1"}, {"payment", "8"}}));
    EXPECT_EQ(done.value("status", 0), 1);
    EXPECT_EQ(done.value("order_id", 0), unpaid.order_id());

    const json asked = pay(unpaid.order_id());
    EXPECT_EQ(asked.value("pay_status", -1), 0);
    EXPECT_EQ(asked["payment_code"].value("class_name", ""), "WxApp") << "the way chosen";
    EXPECT_EQ(asked["payment_code"].value("pay_money", 0.0), 143.9) << "the goods and the delivery the totals asked";
    ASSERT_TRUE(shop->markPaid("wx" + unpaid.order_sn())) << "WeChat's prepay id names the order";
    const json paid = pay(unpaid.order_id());
    EXPECT_EQ(paid.value("pay_status", -1), 1);
    EXPECT_EQ(paid.value("order_sn", ""), unpaid.order_sn());

    EXPECT_NE(firstPage("0").at(0).order_id(), unpaid.order_id());
    const Order moved = firstPage("1").at(0);
    EXPECT_EQ(moved.order_id(), unpaid.order_id());
    EXPECT_EQ(moved.pay_status(), 2);
    EXPECT_EQ(goodsNames(moved), goodsNames(unpaid));
}

// Each case must be refused the same way: status 0, a non-empty info text and no order_id. The
// cases are a guest with empty sign-in, an order id that is not a number, and order id 0.
TEST_F(SampleOrderJoinTest, ContinuingToPayIsRefusedToGuestsAndWithoutAnOrder) {
    struct Case {
        const char* what;
        json request;
    } cases[] = {
        {"guest", {{"email", ""}, {"pwd", ""}, {"order_id", 501}}},
        {"not a number", member({{"order_id", "abc"}})},
        {"no order", member({{"order_id", 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json reply = ask("cart", "order_done", c.request);
        // The default of -1 makes a reply without status fail instead of passing as 0.
        EXPECT_EQ(reply.value("status", -1), 0);
        EXPECT_FALSE(reply.value("info", "").empty());
        EXPECT_FALSE(reply.contains("order_id"));
    }
}

}  // namespace
}  // namespace norvi

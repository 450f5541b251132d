// The sample data set's orders: settling the cart makes an order whose payment is unpaid by Alipay on the
// first query and paid with group-buy coupons from the next one on; guests and unknown orders get neither.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "deals/SampleRoutesFixture.h"
#include "orders/Aliapp.h"
#include "orders/Pay.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class PaySampleOrdersTest : public SampleRoutesFixture {
protected:
    json member() {
        const json login = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
        return {{"email", "norvi"}, {"pwd", login.value("user_pwd", "")}};
    }
    static Pay read(const json& reply) {
        Pay pay;
        pay.setJson(reply);
        return pay;
    }
};

TEST_F(PaySampleOrdersTest, AnOrderIsUnpaidByAlipayFirstThenPaidWithCoupons) {
    const json first = ask("cart", "done", member());
    EXPECT_EQ(first.value("status", -1), 1);
    const int orderId = first.value("order_id", 0);
    ASSERT_GT(orderId, 0);
    EXPECT_EQ(ask("cart", "done", member()).value("order_id", 0), orderId + 1);  // each settlement a new order

    json query = member();
    query["id"] = std::to_string(orderId);
    const Pay unpaid = read(ask("payment", "done", query));
    EXPECT_EQ(unpaid.pay_status(), 0);
    EXPECT_EQ(unpaid.order_id(), orderId);
    EXPECT_EQ(unpaid.pay_code(), "Malipay");
    ASSERT_TRUE(unpaid.aliapp());
    EXPECT_FALSE(unpaid.aliapp()->order_spec().empty());
    EXPECT_FALSE(unpaid.aliapp()->sign().empty());

    for (int again = 0; again < 2; ++again) {
        const Pay paid = read(ask("payment", "done", query));
        EXPECT_EQ(paid.pay_status(), 1);
        ASSERT_EQ(paid.couponArray().size(), 2u);
        EXPECT_FALSE(paid.couponArray()[0].password().empty());
        EXPECT_EQ(paid.couponArray()[0].qrcode().rfind("http://127.0.0.1:", 0), 0u);
    }
}

TEST_F(PaySampleOrdersTest, GuestsAndUnknownOrdersGetNoPayment) {
    const json guest = {{"email", ""}, {"pwd", ""}};
    EXPECT_EQ(ask("cart", "done", guest).value("status", -1), 0);
    json guestQuery = guest;
    guestQuery["id"] = "1001";
    EXPECT_EQ(ask("payment", "done", guestQuery).value("status", -1), 0);

    json unknown = member();
    unknown["id"] = "999999";
    const json reply = ask("payment", "done", unknown);
    EXPECT_EQ(reply.value("status", -1), 1);
    EXPECT_EQ(read(reply).pay_status(), 2);
}

}  // namespace
}  // namespace norvi

// The sample data set's orders: settling the cart makes an order whose payment stays unpaid by the way chosen
// however often it is asked, and is paid with group-buy coupons once the payment's notice came; guests and
// unknown orders get neither.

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
    // Settling the cart with a delivery way and Alipay; the cart is filled again first.
    int settle() {
        json request = member();
        request["id"] = "61";
        ask("cart", "addcart", request);
        request.erase("id");
        request["delivery_id"] = "1";
        request["payment"] = "7";
        return ask("cart", "done", request).value("order_id", 0);
    }
    static Pay read(const json& reply) {
        Pay pay;
        pay.setJson(reply);
        return pay;
    }
};

TEST_F(PaySampleOrdersTest, AnOrderStaysUnpaidByAlipayUntilItsPaymentIsNotified) {
    const int orderId = settle();
    ASSERT_GT(orderId, 0);
    EXPECT_EQ(settle(), orderId + 1);  // each settlement a new order

    json query = member();
    query["id"] = std::to_string(orderId);
    const Pay unpaid = read(ask("payment", "done", query));
    EXPECT_EQ(unpaid.pay_status(), 0);
    EXPECT_EQ(unpaid.order_id(), orderId);
    EXPECT_EQ(unpaid.pay_code(), "Malipay");
    ASSERT_TRUE(unpaid.aliapp());
    EXPECT_FALSE(unpaid.aliapp()->order_spec().empty());
    EXPECT_FALSE(unpaid.aliapp()->sign().empty());
    EXPECT_EQ(read(ask("payment", "done", query)).pay_status(), 0) << "asking again pays nothing";

    EXPECT_FALSE(shop->markPaid(std::string("20161214999999"))) << "a notice for no order";
    EXPECT_TRUE(shop->markPaid(unpaid.order_sn()));
    EXPECT_FALSE(shop->markPaid(unpaid.order_sn())) << "paid once";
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

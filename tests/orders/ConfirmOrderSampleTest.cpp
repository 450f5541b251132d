// The sample data set's checkout: the member's cart checks out in two supplier groups with ways, vouchers and
// fee lines (one a number with a fraction), the unpaid order likewise, and a guest is sent to sign in.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "deals/SampleRoutesFixture.h"
#include "orders/ConfirmOrderDeliveryWay.h"
#include "orders/ConfirmOrderFeeinfo.h"
#include "orders/ConfirmOrderGoods.h"
#include "orders/ConfirmOrderPayWay.h"
#include "orders/ConfirmOrderVoucher.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Fixture over the sample routes. Each request is built from member() or guest() plus the keys a
// test adds, so every cart request carries the credentials as its base.
class ConfirmOrderSampleTest : public SampleRoutesFixture {
protected:
    json member() {
        // member() signs in through user/dologin on every call and puts the reply's user_pwd into
        // pwd, or "" if the reply has none. A test that calls it three times sends three sign-in
        // requests before its own.
        const json login = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
        return {{"email", "norvi"}, {"pwd", login.value("user_pwd", "")}};
    }
    // Empty email and pwd are what the refusal test expects to give status 0 together with
    // user_login_status 0.
    static json guest() { return {{"email", ""}, {"pwd", ""}}; }
};

TEST_F(ConfirmOrderSampleTest, TheMembersCartChecksOutInTwoSupplierGroups) {
    const json check = ask("cart", "check", member());
    EXPECT_EQ(check.value("status", 0), 1);
    ASSERT_TRUE(check["cart_list_group"].is_object());
    ASSERT_EQ(check["cart_list_group"].size(), 2u);
    // Each key of cart_list_group is one supplier group. SCOPED_TRACE tags any failure inside the
    // loop with that key.
    for (const auto& [id, value] : check["cart_list_group"].items()) {
        SCOPED_TRACE(id);
        ConfirmOrderGoods group;
        group.setJson(value);
        EXPECT_FALSE(group.supplier().empty());
        EXPECT_GE(group.lineCount(), 1);
    }
    // readList turns the named array of the reply into typed items. The exact counts tie the test
    // to the sample data set.
    EXPECT_EQ(readList<ConfirmOrderDeliveryWay>(check, "delivery_list").size(), 2u);
    EXPECT_GE(readList<ConfirmOrderPayWay>(check, "payment_list").size(), 2u);
    EXPECT_EQ(readList<ConfirmOrderVoucher>(check, "voucher_list").size(), 2u);
    EXPECT_EQ(check.value("is_delivery", 0), 1);

    // The fee lines come from a separate count_buy_total request, not from the check reply.
    const auto fees = readList<ConfirmOrderFeeinfo>(ask("cart", "count_buy_total", member()), "feeinfo");
    ASSERT_EQ(fees.size(), 3u);
    // feeinfo_value is compared as text, so "338.8" shows that the fraction survives as written.
    EXPECT_EQ(fees[0].feeinfo_value(), "338.8") << "a fee with a fraction keeps it";
    json done = member();
    // The ids are sent as strings: delivery way 1 and payment way 7.
    done["delivery_id"] = "1";
    done["payment"] = "7";
    EXPECT_GT(ask("cart", "done", done).value("order_id", 0), 0);
}

TEST_F(ConfirmOrderSampleTest, TheUnpaidOrderChecksOutItsLines) {
    json request = member();
    // The same request, with id 501, serves both the order read and count_order_total.
    request["id"] = "501";
    const json order = ask("cart", "order", request);
    EXPECT_EQ(order.value("status", 0), 1);
    ASSERT_TRUE(order["cart_list"].is_object());
    EXPECT_EQ(order["cart_list"].size(), 2u);
    const auto fees = readList<ConfirmOrderFeeinfo>(ask("cart", "count_order_total", request), "feeinfo");
    ASSERT_EQ(fees.size(), 3u);
    EXPECT_EQ(fees[0].feeinfo_value(), "131.9");
    EXPECT_EQ(fees[1].feeinfo_value(), "12") << "the order's goods come from two suppliers, one of them free";
    json done = member();
    done["order_id"] = "501";
    done["delivery_id"] = "1";
    done["payment"] = "8";
    // order_done answers with the id it was given rather than a new one.
    EXPECT_EQ(ask("cart", "order_done", done).value("order_id", 0), 501);
}

TEST_F(ConfirmOrderSampleTest, AGuestIsRefusedTheCheckAndTheOrder) {
    // Both acts go through one loop, so a guest must be refused by check and by order alike.
    for (const char* act : {"check", "order"}) {
        SCOPED_TRACE(act);
        const json refused = ask("cart", act, guest());
        EXPECT_EQ(refused.value("status", -1), 0);
        EXPECT_EQ(refused.value("user_login_status", -1), 0);
    }
}

}  // namespace
}  // namespace norvi

// The sample data set's refund and complaint answers: the member gets a goods line (and refundable coupons
// for the coupon refund) and the submits are accepted; a guest is signed out with a message; a registration
// answers with a user record that the sample's signed-in replies recognise.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "deals/SampleRoutesFixture.h"
#include "orders/RefundCoupon.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// The sample data set answers every route through ask. member signs in first and then sends the
// pwd the login returned, so later requests count as signed in.
class RefundSampleDataTest : public SampleRoutesFixture {
protected:
    json member() {
        const json login = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
        return {{"email", "norvi"}, {"pwd", login.value("user_pwd", "")}, {"item_id", "9101"}};
    }
    // Empty email and pwd make the request a guest's.
    static json guest() { return {{"email", ""}, {"pwd", ""}, {"item_id", "9101"}}; }
};

// Loads and submits alike answer the member with user_login_status 1 and the guest with 0, a
// message and no goods line. A load must also bring a goods line with a name, and a submit status
// 1 with info.
TEST_F(RefundSampleDataTest, TheMemberIsAnsweredAndAGuestIsSignedOutWithAMessage) {
    struct Case {
        const char* act;
        bool load;
    } cases[] = {{"refund", true},     {"refund_coupon", true},     {"refuse_delivery", true},
                 {"do_refund", false}, {"do_refund_coupon", false}, {"do_refuse_delivery", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        const json answered = ask("uc_order", c.act, member());
        EXPECT_EQ(answered.value("user_login_status", -1), 1);
        if (c.load) {
            ASSERT_TRUE(answered.contains("item") && answered["item"].is_object());
            EXPECT_FALSE(answered["item"].value("sub_name", "").empty());
        } else {
            EXPECT_EQ(answered.value("status", -1), 1);
            EXPECT_FALSE(answered.value("info", "").empty());
        }
        const json refused = ask("uc_order", c.act, guest());
        EXPECT_EQ(refused.value("user_login_status", -1), 0);
        EXPECT_FALSE(refused.value("info", "").empty());
        EXPECT_FALSE(refused.contains("item") && refused["item"].is_object());
    }
}

TEST_F(RefundSampleDataTest, TheCouponRefundListsRefundableCouponsAndOneThatIsNot) {
    // readList takes the coupon_list array of the reply and reads each entry as a RefundCoupon.
    const auto coupons = readList<RefundCoupon>(ask("uc_order", "refund_coupon", member()), "coupon_list");
    // The list must mix both kinds: at least two refundable coupons but not all of them, so a
    // screen has both radio rows and rows without one.
    ASSERT_GE(coupons.size(), 2u);
    int refundable = 0;
    for (const auto& coupon : coupons) refundable += coupon.is_refund() != 0;
    EXPECT_GE(refundable, 2);
    EXPECT_LT(refundable, static_cast<int>(coupons.size()));
}

// The pwd that the registration returns serves as the signed-in password, and the sample's refund
// load accepts that pair with user_login_status 1.
TEST_F(RefundSampleDataTest, ARegistrationAnswersWithAUserTheSampleRecognises) {
    const json reg =
        ask("user", "doregister", {{"user_name", "amy"}, {"user_email", "amy@sample.invalid"}, {"user_pwd", "secret"}});
    EXPECT_EQ(reg.value("status", -1), 1);
    const json signedIn{{"email", reg.value("user_name", "")}, {"pwd", reg.value("user_pwd", "")}, {"item_id", "9101"}};
    EXPECT_EQ(ask("uc_order", "refund", signedIn).value("user_login_status", -1), 1);
}

}  // namespace
}  // namespace norvi

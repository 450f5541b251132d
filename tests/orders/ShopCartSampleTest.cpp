// The sample cart: a guest and the signed-in member each get their own cart, a deleted line leaves it, and a
// settlement is accepted for the member or a guest with the member's code and refused otherwise.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "deals/SampleRoutesFixture.h"
#include "orders/ShopCart.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Each case sends its own request to the sample routes and reads the JSON reply, so cases do not
// share any state held in this fixture.
class ShopCartSampleTest : public SampleRoutesFixture {
protected:
    // Signs in through user/dologin on every call and sends back the user_pwd from that reply as
    // pwd; if the reply has no user_pwd, pwd is empty.
    json member() {
        const json login = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
        return {{"email", "norvi"}, {"pwd", login.value("user_pwd", "")}};
    }
    // Empty email and pwd are what the cart routes get when nobody is signed in.
    static json guest() { return {{"email", ""}, {"pwd", ""}}; }
};

TEST_F(ShopCartSampleTest, GuestAndMemberEachGetTheirCart) {
    struct Case {
        const char* who;
        json request;
        int loginStatus;
        int isScore;
    } cases[] = {{"guest", guest(), 0, 1}, {"member", member(), 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        const json reply = ask("cart", "index", c.request);
        EXPECT_EQ(toInt(reply, "user_login_status"), c.loginStatus);
        EXPECT_EQ(toInt(reply, "is_score"), c.isScore);
        ASSERT_TRUE(reply["cart_list"].is_object());
        ASSERT_FALSE(reply["cart_list"].empty());
        // Each key is the line's shop_id as decimal text, so shop_id 201 sits under "201".
        for (const auto& [key, value] : reply["cart_list"].items()) {
            ShopCart line;
            line.setJson(value);
            SCOPED_TRACE(line.describe());
            EXPECT_EQ(std::to_string(line.shop_id()), key);
            EXPECT_GE(line.max(), line.number());
            // rfind starting at position 0 can only match at 0, so this checks that the icon
            // address begins with kSampleOrigin.
            EXPECT_EQ(line.icon_url().rfind(kSampleOrigin, 0), 0u);
        }
        ASSERT_TRUE(reply["like"].is_array());
        EXPECT_LE(reply["like"].size(), 3u);
    }
    // One recommended price comes as a number with a fraction, as some servers send it.
    bool fractionalNumber = false;
    const json memberCart = ask("cart", "index", member());
    // is_number_float tells 1.5 from 1, and the |= keeps the flag true once any entry matches.
    for (const auto& like : memberCart["like"]) fractionalNumber |= like["current_price_format"].is_number_float();
    EXPECT_TRUE(fractionalNumber);
}

TEST_F(ShopCartSampleTest, ADeletedLineLeavesTheCart) {
    const json before = ask("cart", "index", member());
    ASSERT_TRUE(before["cart_list"].contains("201"));
    json del = member();
    del["id"] = "201";
    // A second delete of the same id gets status 0, so deleting is not repeatable.
    EXPECT_EQ(toInt(ask("cart", "del", del), "status"), 1);
    EXPECT_EQ(toInt(ask("cart", "del", del), "status"), 0) << "gone already";
    const json after = ask("cart", "index", member());
    EXPECT_FALSE(after["cart_list"].contains("201"));
    // Exactly one line has gone: for example, four lines before leaves three after.
    EXPECT_EQ(after["cart_list"].size(), before["cart_list"].size() - 1);
}

TEST_F(ShopCartSampleTest, SettlementAcceptsTheMemberOrTheMembersCode) {
    json memberCheck = member();
    json rightCode = guest();
    // rightCode and wrongCode differ only in sms_verify, so the code alone decides whether the
    // guest settles.
    rightCode.update({{"mobile", "13800000000"}, {"sms_verify", "123456"}});
    json wrongCode = guest();
    wrongCode.update({{"mobile", "13800000000"}, {"sms_verify", "654321"}});
    struct Case {
        const char* who;
        json request;
        bool settles;
    } cases[] = {{"member", memberCheck, true},
                 {"guest with the code", rightCode, true},
                 {"guest with a wrong code", wrongCode, false},
                 {"guest without a phone", guest(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        const json reply = ask("cart", "check_cart", c.request);
        EXPECT_EQ(toInt(reply, "status"), c.settles ? 1 : 0);
        // user_data comes back exactly when settlement is accepted; a refusal carries a non-empty
        // info text instead.
        EXPECT_EQ(reply.contains("user_data"), c.settles);
        if (c.settles)
            EXPECT_EQ(toString(reply["user_data"], "user_name"), "norvi");
        else
            EXPECT_FALSE(toString(reply, "info").empty());
    }
}

}  // namespace
}  // namespace norvi

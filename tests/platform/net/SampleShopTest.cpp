// The sample shop follows what the client sends: a table of requests, in order, and the key fields of their
// replies (as JSON pointers), over one shop: the city, the lists' filters, the cart, checkout's totals, the
// payment way, the paid list, the balance, addresses and accounts.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/SampleRoutesFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// A Guest sends no credentials. A Member signs in as the sample member "norvi", and Registered
// signs in as "新用户", which works only once a step in the same test has registered that name.
enum class As { Guest, Member, Registered };

// Holds one request and the checks on its reply. In expected, a null value means the pointer must
// be absent; any other value must be at the pointer and equal to it.
struct Step {
    const char* what;
    As as;
    const char* ctl;
    const char* act;
    json keys;
    std::vector<std::pair<const char*, json>> expected;  // JSON pointer → value
};

class SampleShopTest : public SampleRoutesFixture {
protected:
    // Each signed-in step logs in again with dologin and copies the reply's "user_pwd" into "pwd"
    // with the name as "email". Guests' keys pass through unchanged.
    json signedIn(As as, json keys) {
        if (as == As::Guest) return keys;
        const bool member = as == As::Member;
        const json login = ask("user", "dologin",
                               {{"user_key", member ? "norvi" : "新用户"}, {"user_pwd", member ? "123456" : "secret"}});
        keys["email"] = member ? "norvi" : "新用户";
        keys["pwd"] = login.value("user_pwd", "");
        return keys;
    }
    // Steps run in order against the one shop, so each step sees what earlier steps changed. A
    // failed ASSERT_TRUE returns from run, which skips the rest of the table.
    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const json reply = ask(step.ctl, step.act, signedIn(step.as, step.keys));
            for (const auto& [pointer, value] : step.expected) {
                // The pointer text is parsed here, and a malformed pointer throws.
                const json::json_pointer at(pointer);
                if (value.is_null()) {  // nothing there
                    EXPECT_FALSE(reply.contains(at)) << pointer << " in " << reply.dump();
                    continue;
                }
                ASSERT_TRUE(reply.contains(at)) << pointer << " in " << reply.dump();
                // nlohmann compares integer and floating numbers by value, so 138 matches 138.0. A
                // string never equals a number, which is why the keyword step expects the id "74"
                // as text.
                EXPECT_EQ(reply[at], value) << pointer;
            }
        }
    }
    // The id of the newest order of the member's unpaid or paid list.
    std::string newestOrder(const char* payStatus) {
        // The first item of page 1 is taken as the newest order. Its numeric id is returned as
        // text for use in a request's keys.
        const json page = ask("uc_order", "index", signedIn(As::Member, {{"pay_status", payStatus}, {"page", "1"}}));
        return std::to_string(page["item"][0].value("id", 0));
    }
};

TEST_F(SampleShopTest, TheCityTheListsAndTheCartFollowTheRequest) {
    run({
        {"a known city stays", As::Guest, "init", "", {{"city_id", "4"}}, {{"/city_id", 4}}},
        {"the launch's city 0 is the first", As::Guest, "init", "", {{"city_id", "0"}}, {{"/city_id", 1}}},
        {"a city the data lacks", As::Guest, "init", "", {{"city_id", "99"}}, {{"/city_id", 1}}},
        {"the home page too", As::Guest, "index", "", {{"city_id", "2"}}, {{"/city_id", 2}}},
        {"all deals, page 1", As::Guest, "tuan", "", {{"page", "1"}}, {{"/item/0/id", 51}, {"/page/page_total", 2}}},
        {"美食 › 火锅",
         As::Guest,
         "tuan",
         "",
         {{"cate_id", "1"}, {"tid", "8"}, {"page", "1"}},
         {{"/item/0/id", 51}, {"/item/1", nullptr}, {"/page/page_total", 1}}},
        {"an area holds its inner areas",
         As::Guest,
         "stores",
         "",
         {{"qid", "101"}},
         {{"/item/0/id", 31}, {"/item/1/id", 34}, {"/item/2", nullptr}}},
        {"cheapest first",
         As::Guest,
         "goods",
         "",
         {{"order_type", "price_asc"}},
         {{"/item/0/id", 65}, {"/item/1/id", 62}}},
        {"a keyword", As::Guest, "youhuis", "", {{"keyword", "洗车"}}, {{"/item/0/id", "74"}, {"/item/1", nullptr}}},
        {"past the last page", As::Guest, "tuan", "", {{"page", "3"}}, {{"/item", json::array()}}},
        {"add goods", As::Member, "cart", "addcart", {{"id", "62"}, {"deal_attr", json::object()}}, {{"/status", 1}}},
        {"add goods and a related one",
         As::Member,
         "cart",
         "addcartbyrelate",
         {{"ids", {"62", "63"}}},
         {{"/status", 1}}},
        {"unknown goods", As::Member, "cart", "addcart", {{"id", "9999"}}, {{"/status", 0}}},
        {"the cart holds them",
         As::Member,
         "cart",
         "index",
         json::object(),
         {{"/cart_list/401/sub_name", "不锈钢保温杯500毫升"},
          {"/cart_list/401/number", 2},
          {"/cart_list/401/total_price", 138},
          {"/cart_list/402/sub_name", "通勤双肩背包"},
          {"/cart_list/201/number", 1}}},
        {"the guests' cart is their own",
         As::Guest,
         "cart",
         "index",
         json::object(),
         {{"/user_login_status", 0}, {"/cart_list/301/sub_name", "保温杯 积分兑换"}}},
        {"a quantity changed on settling",
         As::Member,
         "cart",
         "check_cart",
         {{"num", {{"201", "3"}, {"202", "99"}}}},
         {{"/status", 1}, {"/user_data/user_name", "norvi"}}},
        {"the quantities stay within the line's max",
         As::Member,
         "cart",
         "index",
         json::object(),
         {{"/cart_list/201/number", 3}, {"/cart_list/201/total_price", 477}, {"/cart_list/202/number", 10}}},
        {"a deleted line", As::Member, "cart", "del", {{"id", "202"}}, {{"/status", 1}}},
        {"is gone",
         As::Member,
         "cart",
         "check",
         json::object(),
         {{"/cart_list_group/3/goods_list/0/id", 201}, {"/cart_list_group/5/goods_list/2", nullptr}}},
        {"an unknown request",
         As::Guest,
         "",
         "no_such_act",
         json::object(),
         {{"/status", 0}, {"/info", "unknown request"}}},
        {"an act-only request with a file",
         As::Guest,
         "",
         "userfrequentedlist",
         {{"del_id", "0"}},
         {{"/item/0/title", "公司"}}},
    });
}

TEST_F(SampleShopTest, TotalsFollowTheChoicesAndPaymentsTheWayChosen) {
    // The pay prices are worked out as follows. 159 + 179.80 + 12 = 350.8, and 同城配送 gives 159 +
    // 179.80 + 2 × 15 = 368.8. Red packet 8800123 takes 20 off, giving 348.8. The balance covers
    // 268.50 of 350.8, leaving 82.3. Order 1001 pays 358.8, which is 368.8 less 10 for red packet
    // 8800456. A Registered member asking for order 1001 gets pay_status 2 rather than the owner's
    // 0.
    run({
        {"another member",
         As::Guest,
         "user",
         "doregister",
         {{"user_name", "新用户"}, {"user_pwd", "secret"}},
         {{"/status", 1}}},
        // The member's cart: 159 (数码生活馆, free delivery by 快递) and 179.80 (家居好物店, 12 by 快递).
        {"no way chosen prices as the first",
         As::Member,
         "cart",
         "count_buy_total",
         json::object(),
         {{"/pay_price", 350.8}, {"/feeinfo/1/value", 12}, {"/delivery_fee_supplier/5", 12}}},
        {"同城配送 costs 15 per supplier",
         As::Member,
         "cart",
         "count_buy_total",
         {{"delivery_id", "2"}},
         {{"/pay_price", 368.8}, {"/feeinfo/1/value", 30}}},
        {"a red packet whose threshold the goods reach",
         As::Member,
         "cart",
         "count_buy_total",
         {{"delivery_id", "2"}, {"ecvsn", "8800123"}},
         {{"/pay_price", 348.8}, {"/feeinfo/2/name", "红包"}, {"/feeinfo/2/value", "-20.00"}}},
        {"the balance pays part",
         As::Member,
         "cart",
         "count_buy_total",
         {{"delivery_id", "1"}, {"all_account_money", "1"}},
         {{"/pay_price", 82.3}, {"/feeinfo/2/name", "余额支付"}, {"/feeinfo/2/value", "-268.50"}}},
        {"no payment way while something is owed",
         As::Member,
         "cart",
         "done",
         {{"delivery_id", "1"}},
         {{"/status", 0}, {"/info", "请选择支付方式"}}},
        {"no delivery way", As::Member, "cart", "done", {{"payment", "8"}}, {{"/status", 0}}},
        {"an order paid by WeChat",
         As::Member,
         "cart",
         "done",
         {{"delivery_id", "2"}, {"ecvsn", "8800456"}, {"payment", "8"}},
         {{"/status", 1}, {"/order_id", 1001}}},
        {"the cart is empty after it", As::Member, "cart", "index", json::object(), {{"/cart_list", json::object()}}},
        {"the payment page follows the way and the amount",
         As::Member,
         "payment",
         "done",
         {{"id", "1001"}},
         {{"/pay_status", 0},
          {"/payment_code/class_name", "WxApp"},
          {"/payment_code/payment_name", "微信支付"},
          {"/payment_code/pay_money", 358.8},
          {"/payment_code/config/ios/prepayid", "wx201612141001"}}},
        {"refreshing pays nothing", As::Member, "payment", "done", {{"id", "1001"}}, {{"/pay_status", 0}}},
        {"nor is it someone else's", As::Registered, "payment", "done", {{"id", "1001"}}, {{"/pay_status", 2}}},
    });
    // No request in the tables marks a payment paid. The order is marked paid by the prepay id its
    // WeChat payment page handed out, and it must be found.
    ASSERT_TRUE(shop->markPaid(std::string("wx201612141001")));
    // The payment page reports pay_status 1 for order 1001, while uc_order lists the same order
    // with pay_status 2. Order 1003 is paid from the balance alone, so 268.50 − 101 = 167.5 is
    // left. Both the account centre and checkout show that amount.
    run({
        {"paid after the payment's notice",
         As::Member,
         "payment",
         "done",
         {{"id", "1001"}},
         {{"/pay_status", 1}, {"/order_sn", "201612141001"}}},
        {"listed first among the paid with that total",
         As::Member,
         "uc_order",
         "index",
         {{"pay_status", "1"}},
         {{"/item/0/id", 1001}, {"/item/0/total_price", 358.8}, {"/item/0/pay_status", 2}}},
        {"more goods", As::Member, "cart", "addcart", {{"id", "65"}}, {{"/status", 1}}},
        {"UnionPay", As::Member, "cart", "done", {{"delivery_id", "1"}, {"payment", "9"}}, {{"/order_id", 1002}}},
        {"hands over its transaction number",
         As::Member,
         "payment",
         "done",
         {{"id", "1002"}},
         {{"/payment_code/class_name", "Upacpapp"}, {"/payment_code/config/tn", "201612141002"}}},
        {"more goods again", As::Member, "cart", "addcart", {{"id", "64"}}, {{"/status", 1}}},
        {"the balance pays the whole order",
         As::Member,
         "cart",
         "done",
         {{"delivery_id", "1"}, {"all_account_money", "1"}, {"payment", "0"}},
         {{"/order_id", 1003}}},
        {"which is paid at once",
         As::Member,
         "payment",
         "done",
         {{"id", "1003"}},
         {{"/pay_status", 1}, {"/payment_code/payment_name", "余额支付"}, {"/payment_code/pay_money", 101}}},
        {"and less is left", As::Member, "user_center", "", json::object(), {{"/user_money_format", 167.5}}},
        {"the checkout shows it", As::Member, "cart", "check", json::object(), {{"/account_money", 167.5}}},
    });
}

TEST_F(SampleShopTest, RegisteringCreatesTheAccountItNames) {
    // A name is refused once it is taken, whether it was registered just now or belongs to the
    // sample member. An empty password is refused too. The new account signs in only with its own
    // password, and it starts with no money, cart lines, addresses or paid orders.
    run({
        {"register",
         As::Guest,
         "user",
         "doregister",
         {{"user_name", "新用户"}, {"user_email", "new@sample.invalid"}, {"user_pwd", "secret"}},
         {{"/status", 1}, {"/user_name", "新用户"}, {"/is_tmp", 0}}},
        {"the name is taken now",
         As::Guest,
         "user",
         "doregister",
         {{"user_name", "新用户"}, {"user_email", "x@sample.invalid"}, {"user_pwd", "x"}},
         {{"/status", 0}, {"/info", "用户名已被注册"}}},
        {"the sample member's name too",
         As::Guest,
         "user",
         "doregister",
         {{"user_name", "norvi"}, {"user_email", ""}, {"user_pwd", "x"}},
         {{"/status", 0}}},
        {"no password", As::Guest, "user", "doregister", {{"user_name", "另一个"}, {"user_pwd", ""}}, {{"/status", 0}}},
        {"signs in with its password",
         As::Guest,
         "user",
         "dologin",
         {{"user_key", "新用户"}, {"user_pwd", "secret"}},
         {{"/status", 1}, {"/user_name", "新用户"}}},
        {"and no other",
         As::Guest,
         "user",
         "dologin",
         {{"user_key", "新用户"}, {"user_pwd", "123456"}},
         {{"/status", 0}}},
        {"its account centre",
         As::Registered,
         "user_center",
         "",
         json::object(),
         {{"/user_login_status", 1}, {"/user_name", "新用户"}, {"/user_money_format", 0}}},
        {"an empty cart of its own",
         As::Registered,
         "cart",
         "index",
         json::object(),
         {{"/user_login_status", 1}, {"/cart_list", json::object()}}},
        {"no addresses", As::Registered, "uc_address", "index", json::object(), {{"/consignee_list", json::array()}}},
        {"no orders", As::Registered, "uc_order", "index", {{"pay_status", "1"}}, {{"/item", json::array()}}},
    });
}

}  // namespace
}  // namespace norvi

// The sample data set's affiliate answers that follow what is sent: the market's search, a withdrawal (the
// code goes to the signed-in member's bound mobile, `save` takes a plain amount within the earnings with the
// code asked for, and what follows, the earnings in every reply that carries them and the withdrawal log, shows
// the withdrawal), and the referrals of the member or of a member they referred. The affiliate goods:
// SampleAffiliateGoodsTest.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orders/SampleStepsFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using SampleWithdrawalsTest = SampleMemberFixture;
using SampleMarketTest = SampleMemberFixture;
using SampleReferralsTest = SampleStepsFixture;

// The form a member sends, with the given keys changed.
json withdrawal(const json& changed = json::object()) {
    json form{{"money", "100"}, {"sms_verify", "123456"}, {"type", "0"}};
    form.update(changed);
    return form;
}

TEST_F(SampleWithdrawalsTest, ASaveIsRefusedWithItsReasonAndChangesNothing) {
    // Before any code was asked for.
    json reply = ask("uc_fxwithdraw", "save", member(withdrawal()));
    EXPECT_EQ(reply.value("status", -1), 0);
    EXPECT_EQ(reply.value("info", ""), "请先获取验证码");
    EXPECT_EQ(reply.value("user_login_status", -1), 1);
    // A code asked for the wrong number, or by a guest, is refused and counts for nothing.
    reply = ask("sms", "send_sms_code", member({{"mobile", "13900000000"}, {"unique", "3"}}));
    EXPECT_EQ(reply.value("status", -1), 0);
    EXPECT_EQ(reply.value("info", ""), "请使用绑定的手机号码");
    reply = ask("sms", "send_sms_code", {{"mobile", "13800000000"}, {"unique", "3"}});
    EXPECT_EQ(reply.value("status", -1), 0);
    EXPECT_EQ(ask("uc_fxwithdraw", "save", member(withdrawal())).value("info", ""), "请先获取验证码");

    reply = ask("sms", "send_sms_code", member({{"mobile", "13800000000"}, {"unique", "3"}}));
    EXPECT_EQ(reply.value("status", -1), 1);
    EXPECT_EQ(reply.value("lesstime", 0), 60);
    struct Case {
        json form;
        const char* info;
    } cases[] = {
        {withdrawal({{"sms_verify", "000000"}}), "验证码错误"},
        {withdrawal({{"sms_verify", ""}}), "验证码错误"},
        {withdrawal({{"money", ""}}), "请输入正确的提现金额"},
        {withdrawal({{"money", "0"}}), "请输入正确的提现金额"},
        {withdrawal({{"money", "-5"}}), "请输入正确的提现金额"},
        {withdrawal({{"money", "1e999"}}), "请输入正确的提现金额"},
        {withdrawal({{"money", "5abc"}}), "请输入正确的提现金额"},
        {withdrawal({{"money", "1,000"}}), "请输入正确的提现金额"},
        {withdrawal({{"money", "1.005"}}), "请输入正确的提现金额"},
        {withdrawal({{"money", "12."}}), "请输入正确的提现金额"},
        {withdrawal({{"money", "9999999999999"}}), "请输入正确的提现金额"},
        {withdrawal({{"money", "128.51"}}), "提现金额不能大于当前分销收益"},
        {withdrawal({{"type", "2"}}), "请选择提现方式"},
        {withdrawal({{"type", "1"}, {"bank_name", "招商银行"}, {"bank_account", "6225"}}), "请填写完整的银行卡信息"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.dump());
        reply = ask("uc_fxwithdraw", "save", member(c.form));
        EXPECT_EQ(reply.value("status", -1), 0);
        EXPECT_EQ(reply.value("info", ""), c.info);
    }
    // A guest is sent to sign in.
    reply = ask("uc_fxwithdraw", "save", withdrawal());
    EXPECT_EQ(reply.value("status", -1), 0);
    EXPECT_EQ(reply.value("user_login_status", -1), 0);
    // Nothing was withdrawn: the earnings and the log stand as the data has them.
    reply = ask("uc_fxwithdraw", "index", member());
    EXPECT_EQ(reply.value("fxmoney", json()).dump(), "128.5");
    ASSERT_TRUE(reply["list"].is_array());
    EXPECT_EQ(reply["list"].size(), 3u);
}

TEST_F(SampleWithdrawalsTest, AWithdrawalLowersTheEarningsEverywhereAndHeadsTheLog) {
    ask("sms", "send_sms_code", member({{"mobile", "13800000000"}, {"unique", "3"}}));
    json reply = ask("uc_fxwithdraw", "save", member(withdrawal({{"money", "100.5"}})));
    EXPECT_EQ(reply.value("status", -1), 1);
    EXPECT_EQ(reply.value("user_login_status", -1), 1);
    // The code served that withdrawal: another one asks again.
    EXPECT_EQ(ask("uc_fxwithdraw", "save", member(withdrawal({{"money", "1"}}))).value("info", ""), "请先获取验证码");
    ask("sms", "send_sms_code", member({{"mobile", "13800000000"}, {"unique", "3"}}));
    reply = ask("uc_fxwithdraw", "save",
                member(withdrawal({{"money", "8"},
                                   {"type", "1"},
                                   {"bank_name", "招商银行"},
                                   {"bank_account", "6225880000000000"},
                                   {"bank_user", "诺维"}})));
    EXPECT_EQ(reply.value("status", -1), 1);

    const std::pair<const char*, const char*> carriers[] = {
        {"uc_fxwithdraw", "index"}, {"uc_fxinvite", "index"}, {"uc_fxinvite", "money_log"}};
    for (const auto& [ctl, act] : carriers) {
        SCOPED_TRACE(std::string(ctl) + "/" + act);
        EXPECT_EQ(ask(ctl, act, member()).value("fxmoney", json()).dump(), "20");
    }
    EXPECT_EQ(ask("uc_fx", "my_fx", member())["user_data"].value("fx_money", json()).dump(), "20");
    reply = ask("uc_fxwithdraw", "index", member());
    ASSERT_TRUE(reply["list"].is_array());
    ASSERT_EQ(reply["list"].size(), 5u);
    EXPECT_EQ(reply["list"][0].value("money", ""), "8.00");
    EXPECT_EQ(reply["list"][0].value("type", -1), 1);
    EXPECT_EQ(reply["list"][0].value("is_paid", -1), 0);
    EXPECT_EQ(reply["list"][1].value("money", ""), "100.50");
    EXPECT_EQ(reply["list"][1].value("type", -1), 0);
    EXPECT_GT(reply["list"][1].value("id", 0), 31);
    EXPECT_EQ(reply["list"][2].value("id", 0), 31);
    // Page 2 is the data's, with the earnings as they stand.
    reply = ask("uc_fxwithdraw", "index", member({{"page", "2"}}));
    EXPECT_EQ(reply["list"].size(), 1u);
    EXPECT_EQ(reply.value("fxmoney", json()).dump(), "20");
    // All that is left can go; nothing more.
    ask("sms", "send_sms_code", member({{"mobile", "13800000000"}, {"unique", "3"}}));
    EXPECT_EQ(ask("uc_fxwithdraw", "save", member(withdrawal({{"money", "20.01"}}))).value("info", ""),
              "提现金额不能大于当前分销收益");
    EXPECT_EQ(ask("uc_fxwithdraw", "save", member(withdrawal({{"money", "20"}}))).value("status", -1), 1);
    EXPECT_EQ(ask("uc_fx", "my_fx", member())["user_data"].value("fx_money", json()).dump(), "0");
    // A guest's reply is the data's.
    EXPECT_EQ(ask("uc_fxinvite", "index", json::object()).value("fxmoney", json()).dump(), "128.5");
}

// The code requests of the other forms (sign-in, registration, binding) are answered as before.
TEST_F(SampleWithdrawalsTest, OtherCodeRequestsAreAnsweredAsBefore) {
    for (const char* unique : {"0", "1", ""}) {
        SCOPED_TRACE(unique);
        const json reply = ask("sms", "send_sms_code", {{"mobile", "13912345678"}, {"unique", unique}});
        EXPECT_EQ(reply.value("status", -1), 1);
        EXPECT_EQ(reply.value("info", ""), "验证码已发送，请查收短信");
    }
}

// The market keeps the goods whose name holds the search text.
TEST_F(SampleMarketTest, KeepsTheGoodsWhoseNameHoldsTheSearchText) {
    struct Case {
        const char* key;  // nullptr: none sent
        std::vector<std::string> names;
    } cases[] = {
        {nullptr, {"日式料理双人餐", "无线鼠标", "自助午餐"}},
        {"", {"日式料理双人餐", "无线鼠标", "自助午餐"}},
        {"日式", {"日式料理双人餐"}},
        {"餐", {"日式料理双人餐", "自助午餐"}},
        {"火锅", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "(none)");
        json keys{{"page", "1"}};
        if (c.key) keys["fx_seach_key"] = c.key;
        const json reply = ask("uc_fx", "deal_fx", member(keys));
        EXPECT_EQ(reply.value("status", -1), 1);
        EXPECT_EQ(reply.value("user_login_status", -1), 1);
        std::vector<std::string> names;
        for (const json& item : reply.value("item", json::array())) names.push_back(item.value("name", ""));
        EXPECT_EQ(names, c.names);
    }
    // A guest gets the data's guest reply (no goods), search or not.
    const json guest = ask("uc_fx", "deal_fx", {{"fx_seach_key", "日式"}});
    EXPECT_EQ(guest.value("user_login_status", -1), 0);
    EXPECT_TRUE(guest.value("item", json()).is_null());
}

// The members a member referred, and those each of them referred in turn; nobody else's.
TEST_F(SampleReferralsTest, AreTheMembersOwnAndTheirReferralsOwn) {
    const std::vector<std::string> own{"小李", "阿芳", "游客"};
    struct Case {
        const char* what;
        As as;
        json keys;
        std::vector<std::string> names;
    } cases[] = {
        {"the member's own", As::Member, json::object(), own},
        {"named by the member's own id", As::Member, {{"user_id", "101"}}, own},
        {"a referral's, without the referral", As::Member, {{"user_id", "57"}}, {"小周", "游客"}},
        {"the same id as a number", As::Member, {{"user_id", 57}}, {"小周", "游客"}},
        {"a referral's referral's", As::Member, {{"user_id", "59"}}, {"小陈"}},
        {"a referral who referred nobody", As::Member, {{"user_id", "58"}}, {}},
        {"the guest row names nobody", As::Member, {{"user_id", "0"}}, {}},
        {"a member the member did not refer", As::Member, {{"user_id", "999"}}, {}},
        {"no id", As::Member, {{"user_id", "../57"}}, {}},
        {"past the last page", As::Member, {{"page", "2"}}, {}},
        {"a new member referred nobody", As::Registered, json::object(), {}},
        {"nor reads the sample member's referrals'", As::Registered, {{"user_id", "57"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json reply = ask("uc_fxinvite", "index", signedIn(c.as, c.keys));
        EXPECT_EQ(reply.value("status", -1), 1);
        EXPECT_EQ(reply.value("user_login_status", -1), 1);
        std::vector<std::string> names;
        for (const json& row : reply.value("list", json::array())) names.push_back(row.value("user_name", ""));
        EXPECT_EQ(names, c.names);
    }
    EXPECT_EQ(ask("uc_fxinvite", "index", {{"user_id", "57"}}).value("user_login_status", -1), 0);
}

}  // namespace
}  // namespace norvi

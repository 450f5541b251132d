// The sample data set's answers to changes of an account: password recovery by mobile and code, binding a
// mobile, completing the temporary account and binding an external account, each for the signed-in member;
// the changes last as long as the server.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SampleAccounts.h"
#include "deals/SampleRoutesFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using SampleAccountChangesTest = SampleRoutesFixture;

TEST_F(SampleAccountChangesTest, ChangesAnswerByWhoAsksAndWhatWasTyped) {
    const json member{{"email", "norvi"}, {"pwd", "c2FtcGxlLTEwMQ"}};
    const json temporary{{"email", "qq_102"}, {"pwd", "c2FtcGxlLTEwMg"}};
    const auto as = [](json who, const json& typed) {
        who.update(typed);
        return who;
    };
    struct Case {
        const char* ctl;
        const char* act;
        json request;
        const char* id;  // "" for a refusal
        const char* mobile;
    } cases[] = {
        {"user",
         "phmodifypassword",
         {{"mobile", "13800000000"}, {"sms_verify", "123456"}, {"new_pwd", "n"}},
         "101",
         "13800000000"},
        {"user", "phmodifypassword", {{"mobile", "13800000000"}, {"sms_verify", "1"}, {"new_pwd", "n"}}, "", ""},
        {"user", "phmodifypassword", {{"mobile", "13900000000"}, {"sms_verify", "123456"}, {"new_pwd", "n"}}, "", ""},
        {"user", "dophbind", as(temporary, {{"mobile", "13911112222"}, {"sms_verify", "123456"}}), "102",
         "13911112222"},
        {"user", "dophbind", as(temporary, {{"mobile", "13911112222"}, {"sms_verify", "000000"}}), "", ""},
        {"user", "dophbind", {{"mobile", "13911112222"}, {"sms_verify", "123456"}}, "", ""},
        // The temporary account keeps the mobile bound above.
        {"uc_account", "save", as(temporary, {{"user_name", "lily"}, {"user_email", "l@x.cn"}, {"user_pwd", "p"}}),
         "102", "13911112222"},
        {"uc_account", "save", {{"user_name", "lily"}}, "", ""},
        {"syncbind", "", as(member, {{"login_type", "Qq"}}), "101", "13800000000"},
        {"syncbind", "", {{"login_type", "Qq"}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ctl) + "/" + c.act + " " + c.request.dump());
        const json reply = ask(c.ctl, c.act, c.request);
        EXPECT_EQ(reply.value("status", -1), *c.id ? 1 : 0);
        EXPECT_EQ(reply.value("id", ""), c.id);
        EXPECT_FALSE(reply.value("info", "").empty());
        EXPECT_FALSE(reply.contains("password"));
        if (*c.id) {
            EXPECT_EQ(reply.value("mobile", "?"), c.mobile);
        }
    }
    // The saved account is "lily" now, no longer temporary, and its old name signs in no more.
    const json lily{{"email", "lily"}, {"pwd", "c2FtcGxlLTEwMg"}};
    const json saved = ask("uc_account", "save", as(lily, {{"user_name", "lily"}, {"user_email", "l@x.cn"}}));
    EXPECT_EQ(saved.value("user_name", ""), "lily");
    EXPECT_EQ(saved.value("email", ""), "l@x.cn");
    EXPECT_EQ(saved.value("is_tmp", -1), 0);
    EXPECT_EQ(ask("uc_account", "save", as(temporary, {{"user_name", "x"}})).value("status", -1), 0);
    EXPECT_EQ(ask("user", "loginout", member).value("status", 0), 1);
}

}  // namespace
}  // namespace norvi

// The sample data set's accounts: signing in by name, by code and with an external account, and the
// sign-in status that the sample replies tell a member's requests from a guest's by.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SampleAccounts.h"
#include "deals/SampleRoutesFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using SampleAccountsTest = SampleRoutesFixture;

// A row's id is "" for a refusal, and *c.id tests its first character, so a non-empty id expects
// status 1 and an empty one status 0.
TEST_F(SampleAccountsTest, SignInRepliesByWhatWasTyped) {
    struct Case {
        const char* act;
        json request;
        const char* id;  // "" for a refusal
    } cases[] = {
        {"dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}}, "101"},
        {"dologin", {{"user_key", "norvi@sample.invalid"}, {"user_pwd", "123456"}}, "101"},
        {"dologin", {{"user_key", "norvi"}, {"user_pwd", "12345"}}, ""},
        {"dologin", {{"user_key", ""}, {"user_pwd", ""}}, ""},
        {"dologin", {{"user_key", 5}}, ""},
        {"dophlogin", {{"mobile", "13800000000"}, {"sms_verify", "123456"}}, "101"},
        {"dophlogin", {{"mobile", "13800000000"}, {"sms_verify", "000000"}}, ""},
        {"dophlogin", {{"mobile", ""}, {"sms_verify", ""}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.dump());
        const json reply = ask("user", c.act, c.request);
        EXPECT_EQ(reply.value("status", -1), *c.id ? 1 : 0);
        EXPECT_EQ(reply.value("id", ""), c.id);
        EXPECT_FALSE(reply.value("info", "").empty());
        EXPECT_FALSE(reply.contains("password")) << "the typed password is never handed back";
        if (*c.id) {
            // A successful sign-in must hand back a non-empty stored password and a permanent
            // account (is_tmp 0).
            EXPECT_FALSE(reply.value("user_pwd", "").empty());
            EXPECT_EQ(reply.value("is_tmp", -1), 0);
        }
    }
    // An external sign-in yields a temporary account (is_tmp 1) whose mobile is present but empty.
    const json external = ask("synclogin", "", {{"login_type", "Qq"}, {"qqv2_id", "x"}, {"access_token", "t"}});
    EXPECT_EQ(external.value("status", 0), 1);
    EXPECT_EQ(external.value("is_tmp", 0), 1);
    EXPECT_EQ(external.value("mobile", "x"), "") << "the temporary account has no mobile";
}

// A member's status is proven with the user_pwd the sign-in returned, so the typed password in the
// third row gives 0.
TEST_F(SampleAccountsTest, LoginStatusTellsAMemberFromAGuest) {
    const json member = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
    const json external = ask("synclogin", "", json::object());
    struct Case {
        json request;
        int status;
    } cases[] = {
        {{{"email", "norvi"}, {"pwd", member.value("user_pwd", "")}}, 1},
        {{{"email", external.value("user_name", "")}, {"pwd", external.value("user_pwd", "")}}, 1},
        {{{"email", "norvi"}, {"pwd", "123456"}}, 0},  // the typed password is not the returned one
        {{{"email", ""}, {"pwd", ""}}, 0},
        {json::object(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.dump());
        EXPECT_EQ(sampleLoginStatus(*shop, c.request), c.status);
        // "by_user" asks for the status to be computed; the reply keeps its own info for a member,
        // takes the guest's info for a guest, and loses the guest object either way.
        json reply{{"user_login_status", "by_user"}, {"status", 1}, {"info", "ok"}, {"guest", {{"info", "请先登录"}}}};
        applySampleLoginStatus(*shop, c.request, reply);
        EXPECT_EQ(reply.value("user_login_status", -1), c.status);
        EXPECT_EQ(reply.value("info", ""), c.status ? "ok" : "请先登录");
        EXPECT_FALSE(reply.contains("guest"));
    }
    // A numeric status is left unchanged, even with an empty request.
    json fixed{{"user_login_status", 1}};
    applySampleLoginStatus(*shop, json::object(), fixed);
    EXPECT_EQ(fixed.value("user_login_status", -1), 1) << "a fixed status stays";
}

}  // namespace
}  // namespace norvi

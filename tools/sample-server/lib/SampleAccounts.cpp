#include "SampleAccounts.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"

namespace norvi {

namespace {

using json = nlohmann::json;

json sampleAccounts(const std::string& dataDir) {
    auto accounts = readSampleReplyFile(dataDir + "/user/accounts.json");
    return accounts && accounts->is_object() ? *accounts : json::object();
}

std::vector<json> accountsOf(const json& accounts) {
    std::vector<json> all;
    if (auto members = accounts.find("members"); members != accounts.end() && members->is_array())
        for (const auto& member : *members)
            if (member.is_object()) all.push_back(member);
    if (auto external = accounts.find("external"); external != accounts.end() && external->is_object())
        all.push_back(*external);
    return all;
}

std::string textOf(const json& dict, const char* key) {
    auto it = dict.find(key);
    return it != dict.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The reply of a sign-in: the account's record, without what only the server knows.
json signedIn(const json& account) {
    json reply{{"status", 1}, {"info", "登录成功"}};
    for (const char* key : {"id", "user_name", "email", "user_pwd", "mobile", "user_avatar", "is_tmp"})
        if (account.contains(key)) reply[key] = account[key];
    return reply;
}

// The account a request is signed in as (its `email` and `pwd`), or an empty object for a guest.
json signedInAccount(const std::string& dataDir, const json& request) {
    const std::string name = textOf(request, "email");
    const std::string pwd = textOf(request, "pwd");
    if (name.empty() || pwd.empty()) return json::object();
    for (const json& account : accountsOf(sampleAccounts(dataDir)))
        if (name == textOf(account, "user_name") && pwd == textOf(account, "user_pwd")) return account;
    return json::object();
}

// The answer to a change of the signed-in account: its record as changed.
json changedAccount(const json& account, const char* info) {
    json reply = signedIn(account);
    reply["info"] = info;
    reply["user_login_status"] = 1;
    return reply;
}

// Changes of the signed-in account (binding, saving the temporary account, binding an external account).
// The sample data is read-only: each answer is the record as changed, and nothing is kept.
void installSampleAccountChangeRoutes(ProtocolRoutes& routes, const std::string& dataDir) {
    // Password recovery and change: the account of the mobile, with its SMS code.
    routes.on("user", "phmodifypassword", [dataDir](const json& request, const RecordedRequest&) {
        const std::string mobile = textOf(request, "mobile");
        const std::string code = textOf(request, "sms_verify");
        for (const json& account : accountsOf(sampleAccounts(dataDir))) {
            if (mobile.empty() || mobile != textOf(account, "mobile")) continue;
            if (code.empty() || code != textOf(account, "sms_code")) return json{{"status", 0}, {"info", "验证码错误"}};
            if (textOf(request, "new_pwd").empty()) return json{{"status", 0}, {"info", "请输入新密码"}};
            json reply = signedIn(account);
            reply["info"] = "密码修改成功";
            return reply;
        }
        return json{{"status", 0}, {"info", "该手机号码未绑定帐号"}};
    });
    // Binding a mobile: the sample code of every number is the members' code.
    routes.on("user", "dophbind", [dataDir](const json& request, const RecordedRequest&) {
        json account = signedInAccount(dataDir, request);
        if (account.empty()) return json{{"status", 0}, {"info", "请先登录"}, {"user_login_status", 0}};
        const std::string mobile = textOf(request, "mobile");
        const std::string code = textOf(request, "sms_verify");
        if (mobile.empty()) return json{{"status", 0}, {"info", "请输入手机号码"}};
        if (code != "123456") return json{{"status", 0}, {"info", "验证码错误"}};
        account["mobile"] = mobile;
        return changedAccount(account, "绑定成功");
    });
    // Completing the temporary account with a name, e-mail and password.
    routes.on("uc_account", "save", [dataDir](const json& request, const RecordedRequest&) {
        json account = signedInAccount(dataDir, request);
        if (account.empty()) return json{{"status", 0}, {"info", "请先登录"}, {"user_login_status", 0}};
        if (textOf(request, "user_name").empty())
            return json{{"status", 0}, {"info", "请输入用户名"}, {"user_login_status", 1}};
        account["user_name"] = textOf(request, "user_name");
        account["email"] = textOf(request, "user_email");
        account["is_tmp"] = 0;
        return changedAccount(account, "保存成功");
    });
    routes.on("syncbind", "*", [dataDir](const json& request, const RecordedRequest&) {
        json account = signedInAccount(dataDir, request);
        if (account.empty()) return json{{"status", 0}, {"info", "请先登录"}};
        json reply = signedIn(account);
        reply["info"] = "绑定成功";
        return reply;
    });
}

}  // namespace

void installSampleAccountRoutes(ProtocolRoutes& routes, const std::string& dataDir) {
    routes.on("user", "dologin", [dataDir](const json& request, const RecordedRequest&) {
        const std::string key = textOf(request, "user_key");
        const std::string password = textOf(request, "user_pwd");
        for (const json& account : accountsOf(sampleAccounts(dataDir))) {
            const bool named = !key.empty() && (key == textOf(account, "user_name") || key == textOf(account, "email"));
            if (named && !password.empty() && password == textOf(account, "password")) return signedIn(account);
        }
        return json{{"status", 0}, {"info", "用户名或密码错误"}};
    });
    routes.on("user", "dophlogin", [dataDir](const json& request, const RecordedRequest&) {
        const std::string mobile = textOf(request, "mobile");
        const std::string code = textOf(request, "sms_verify");
        for (const json& account : accountsOf(sampleAccounts(dataDir))) {
            if (!mobile.empty() && mobile == textOf(account, "mobile") && !code.empty() &&
                code == textOf(account, "sms_code"))
                return signedIn(account);
        }
        return json{{"status", 0}, {"info", "验证码错误"}};
    });
    routes.on("synclogin", "*", [dataDir](const json&, const RecordedRequest&) {
        const json accounts = sampleAccounts(dataDir);
        auto external = accounts.find("external");
        if (external == accounts.end() || !external->is_object()) return json{{"status", 0}, {"info", "同步失败"}};
        return signedIn(*external);
    });
    installSampleAccountChangeRoutes(routes, dataDir);
}

std::int32_t sampleLoginStatus(const std::string& dataDir, const json& request) {
    const std::string name = textOf(request, "email");
    const std::string pwd = textOf(request, "pwd");
    if (name.empty() || pwd.empty()) return 0;
    for (const json& account : accountsOf(sampleAccounts(dataDir)))
        if (name == textOf(account, "user_name") && pwd == textOf(account, "user_pwd")) return 1;
    return 0;
}

void applySampleLoginStatus(const std::string& dataDir, const json& request, json& reply) {
    if (!reply.is_object()) return;
    auto status = reply.find("user_login_status");
    if (status == reply.end() || !status->is_string() || status->get<std::string>() != "by_user") return;
    const std::int32_t signedInNow = sampleLoginStatus(dataDir, request);
    reply["user_login_status"] = signedInNow;
    auto guest = reply.find("guest");
    json guestKeys = guest != reply.end() && guest->is_object() ? *guest : json::object();
    if (guest != reply.end()) reply.erase(guest);
    if (!signedInNow) reply.update(guestKeys);
}

}  // namespace norvi

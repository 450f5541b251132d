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

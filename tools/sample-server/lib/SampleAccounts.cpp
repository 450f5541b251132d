/*
 * Installs the sample shop's account routes on a ProtocolRoutes: sign-in by name and password, by
 * mobile and SMS code, registering, the external sync sign-in, the user centre, and changes to the
 * signed-in account. Every handler locks the shop's mutex before reading or changing an account,
 * so accounts change one request at a time and the changes last for the server's life. Replies
 * come from signedIn(), which copies only public keys of the record. applySampleLoginStatus
 * rewrites reply files that ask for a status "by_user", using the same signed-in lookup.
 */
#include "SampleAccounts.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

namespace {

using json = nlohmann::json;
using Shop = std::shared_ptr<SampleShop>;

// The reply of a sign-in: the account's record, without what only the server knows.
json signedIn(const json& account) {
    // Only these seven keys are copied, and only when the record has them; keys such as "password"
    // and "sms_code" never leave the server.
    json reply{{"status", 1}, {"info", "登录成功"}};
    for (const char* key : {"id", "user_name", "email", "user_pwd", "mobile", "user_avatar", "is_tmp"})
        if (account.contains(key)) reply[key] = account[key];
    return reply;
}

// The answer to a change of the signed-in account: its record as changed.
json changedAccount(const json& account, const char* info) {
    // Built on the sign-in reply, so a changed account answers its new record with
    // `user_login_status` 1 and the given info text.
    json reply = signedIn(account);
    reply["info"] = info;
    reply["user_login_status"] = 1;
    return reply;
}

// Changes of the signed-in account (binding, saving the temporary account, binding an external account).
void installSampleAccountChangeRoutes(ProtocolRoutes& routes, const Shop& shop) {
    // Password recovery and change: the account of the mobile, with its SMS code.
    routes.on("user", "phmodifypassword", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        // No sign-in is needed here: the mobile alone picks the account.
        SampleShopAccount* account = shop->withMobile(sampleText(request, "mobile"));
        if (!account) return json{{"status", 0}, {"info", "该手机号码未绑定帐号"}};
        const std::string code = sampleText(request, "sms_verify");
        // An empty code is refused before the comparison, so an account without an "sms_code"
        // cannot be matched by sending nothing.
        if (code.empty() || code != sampleText(account->record, "sms_code"))
            return json{{"status", 0}, {"info", "验证码错误"}};
        const std::string password = sampleText(request, "new_pwd");
        if (password.empty()) return json{{"status", 0}, {"info", "请输入新密码"}};
        account->record["password"] = password;
        json reply = signedIn(account->record);
        reply["info"] = "密码修改成功";
        return reply;
    });
    // Binding a mobile: the sample code of every number is the members' code.
    routes.on("user", "dophbind", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account) return json{{"status", 0}, {"info", "请先登录"}, {"user_login_status", 0}};
        const std::string mobile = sampleText(request, "mobile");
        if (mobile.empty()) return json{{"status", 0}, {"info", "请输入手机号码"}};
        // Any mobile binds with this one fixed code; the account's own "sms_code" is not
        // consulted.
        if (sampleText(request, "sms_verify") != "123456") return json{{"status", 0}, {"info", "验证码错误"}};
        account->record["mobile"] = mobile;
        return changedAccount(account->record, "绑定成功");
    });
    // Completing the temporary account with a name, e-mail and password.
    routes.on("uc_account", "save", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account) return json{{"status", 0}, {"info", "请先登录"}, {"user_login_status", 0}};
        const std::string name = sampleText(request, "user_name");
        if (name.empty()) return json{{"status", 0}, {"info", "请输入用户名"}, {"user_login_status", 1}};
        // A name held by another account is refused, but the account may keep or resend its own
        // name.
        SampleShopAccount* holder = shop->named(name);
        if (holder && holder != account)
            return json{{"status", 0}, {"info", "用户名已被注册"}, {"user_login_status", 1}};
        account->record["user_name"] = name;
        account->record["email"] = sampleText(request, "user_email");
        // The password changes only when one is sent, so saving the name and e-mail alone keeps
        // the old one.
        if (!sampleText(request, "user_pwd").empty()) account->record["password"] = sampleText(request, "user_pwd");
        // Clearing "is_tmp" takes the account out of the "synclogin" search, which only matches
        // records with "is_tmp" 1.
        account->record["is_tmp"] = 0;
        return changedAccount(account->record, "保存成功");
    });
    // Any act of "syncbind" answers the signed-in account's record.
    routes.on("syncbind", "*", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->signedIn(request);
        if (!account) return json{{"status", 0}, {"info", "请先登录"}};
        json reply = signedIn(account->record);
        reply["info"] = "绑定成功";
        return reply;
    });
}

}  // namespace

// `origin` is captured by value and called on every "user_center" request, so the address it gives
// may change while the server runs.
void installSampleAccountRoutes(ProtocolRoutes& routes, const Shop& shop, std::function<std::string()> origin) {
    routes.on("user", "dologin", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->named(sampleText(request, "user_key"));
        const std::string password = sampleText(request, "user_pwd");
        // The password must be non-empty and equal the record's "password"; an unknown name and a
        // wrong password give the same reply.
        if (account && !password.empty() && password == sampleText(account->record, "password"))
            return signedIn(account->record);
        return json{{"status", 0}, {"info", "用户名或密码错误"}};
    });
    routes.on("user", "dophlogin", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        SampleShopAccount* account = shop->withMobile(sampleText(request, "mobile"));
        const std::string code = sampleText(request, "sms_verify");
        if (account && !code.empty() && code == sampleText(account->record, "sms_code"))
            return signedIn(account->record);
        return json{{"status", 0}, {"info", "验证码错误"}};
    });
    routes.on("user", "doregister", [shop](const json& request, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        std::string why;
        SampleShopAccount* account = shop->registerMember(
            sampleText(request, "user_name"), sampleText(request, "user_email"), sampleText(request, "user_pwd"), why);
        if (!account) return json{{"status", 0}, {"info", why}};
        json reply = signedIn(account->record);
        reply["info"] = "注册成功";
        return reply;
    });
    // The request is ignored: the reply is the first account the iteration meets with a non-empty
    // id and "is_tmp" 1.
    routes.on("synclogin", "*", [shop](const json&, const RecordedRequest&) {
        std::lock_guard lock(shop->mutex);
        for (const auto& [id, account] : shop->accounts)
            if (!id.empty() && account.record.value("is_tmp", 0) == 1) return signedIn(account.record);
        return json{{"status", 0}, {"info", "同步失败"}};
    });
    routes.on("user_center", "*", [shop, origin](const json& request, const RecordedRequest&) {
        // The reply file is read before the lock is taken; a missing file or one that is not an
        // object starts from an empty object.
        json reply = readSampleReplyFile(shop->dataDir + "/user_center.json").value_or(json::object());
        if (!reply.is_object()) reply = json::object();
        std::lock_guard lock(shop->mutex);
        const SampleShopAccount* account = shop->signedIn(request);
        if (!account) return json{{"status", 0}, {"info", "请先登录"}, {"user_login_status", 0}};
        // The file's "guest" keys are meant for guests only, so a signed-in reply drops them.
        reply.erase("guest");
        reply["user_login_status"] = 1;
        reply["user_name"] = account->record.value("user_name", std::string());
        reply["user_money_format"] = account->money;
        // Example: account "101" with "is_tmp" 0 keeps the file's counts and picture; a temporary
        // account, or any other id, gets zeros and its own avatar.
        if (account->record.value("is_tmp", 0) != 0 || sampleText(account->record, "id") != "101") {
            // Only the sample member has the file's points, coupons and picture.
            reply["user_score"] = 0;
            reply["coupon_count"] = 0;
            reply["youhui_count"] = 0;
            reply["wait_dp_count"] = 0;
            reply["user_avatar"] = account->record.value("user_avatar", std::string());
        }
        pointSampleAddresses(reply, origin());
        return reply;
    });
    installSampleAccountChangeRoutes(routes, shop);
}

// Takes the shop's lock just for the lookup, so callers must not already hold it.
std::int32_t sampleLoginStatus(SampleShop& shop, const json& request) {
    std::lock_guard lock(shop.mutex);
    return shop.signedIn(request) ? 1 : 0;
}

void applySampleLoginStatus(SampleShop& shop, const json& request, json& reply) {
    if (!reply.is_object()) return;
    auto status = reply.find("user_login_status");
    // Only the text "by_user" triggers the rewrite; a number or any other value leaves the reply
    // as it is.
    if (status == reply.end() || !status->is_string() || status->get<std::string>() != "by_user") return;
    const std::int32_t signedInNow = sampleLoginStatus(shop, request);
    reply["user_login_status"] = signedInNow;
    auto guest = reply.find("guest");
    // A "guest" that is not an object is still removed but adds no keys.
    json guestKeys = guest != reply.end() && guest->is_object() ? *guest : json::object();
    if (guest != reply.end()) reply.erase(guest);
    // update() overwrites top-level keys; example:
    // {"user_login_status":"by_user","title":"A","guest":{"title":"B"}} becomes
    // {"user_login_status":1,"title":"A"} when signed in and {"user_login_status":0,"title":"B"}
    // for a guest.
    if (!signedInNow) reply.update(guestKeys);
}

}  // namespace norvi

/*
 * Handles a member's withdrawal of affiliate earnings through three routes that share the shop's
 * account state under its mutex. A code request with the withdrawal scope only marks the account
 * as having asked; any other code request is answered from a file. Save then checks the code, the
 * amount, the earnings and the payout type, in that order. It changes the account only once every
 * check has passed: it lowers fxMoney in whole cents, clears the code flag and puts a new row at
 * the head of the account's withdrawals. The index merges those rows into page 1 of the log file
 * and refreshes the earnings shown.
 */
#include "SampleWithdrawals.h"

#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleAccounts.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

namespace {

using json = nlohmann::json;
using Shop = std::shared_ptr<SampleShop>;

// The scope of the code requests that confirm a withdrawal.
constexpr const char* kWithdrawalScope = "3";

// An amount written as a plain positive decimal of at most two decimals ("100", "0.5", "12.34"), in cents;
// nothing for anything else ("1e3", "5abc", "1,000", "-1", "0", more than twelve digits before the point).
std::optional<long long> plainAmountCents(const std::string& text) {
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string part = point == std::string::npos ? "" : text.substr(point + 1);
    auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    if (whole.empty() || whole.size() > 12 || !digits(whole)) return std::nullopt;
    if (point != std::string::npos && (part.empty() || part.size() > 2 || !digits(part))) return std::nullopt;
    // "12.5" gives 1200 + 50 = 1250 and "12.34" gives 1234; ".5" and "12." were rejected above.
    // Twelve digits times 100 still fits in a long long.
    long long cents = std::stoll(whole) * 100;
    if (!part.empty()) cents += std::stoll(part) * (part.size() == 1 ? 10 : 1);
    // "0" or "0.00" parse to 0 cents and are rejected here.
    if (cents <= 0) return std::nullopt;
    return cents;
}

// Rounds to whole cents, so comparisons and subtractions avoid floating-point error.
long long centsOf(double amount) { return std::llround(amount * 100); }

// The earnings as the data writes them: a whole amount as an integer (20, not 20.0), else its decimal.
json earningsValue(double amount) {
    const long long cents = centsOf(amount);
    // 20.0 is 2000 cents and gives the integer 20; 12.5 is 1250 cents and gives 12.5.
    if (cents % 100 == 0) return cents / 100;
    return static_cast<double>(cents) / 100;
}

json refused(const char* info) { return json{{"status", 0}, {"info", info}, {"user_login_status", 1}}; }

json signInFirst() { return json{{"status", 0}, {"info", "请先登录"}, {"user_login_status", 0}}; }

json codeReply(SampleShop& shop, const json& request) {
    // Only scope "3" needs a signed-in member; every other scope returns the file without looking
    // at the account.
    if (sampleText(request, "unique") != kWithdrawalScope) {
        auto file = readSampleReplyFile(shop.dataDir + "/sms_send_sms_code.json");
        return file && file->is_object() ? *file : json{{"status", 0}, {"info", "unknown request"}};
    }
    std::lock_guard lock(shop.mutex);
    SampleShopAccount* account = shop.signedIn(request);
    if (!account) return json{{"status", 0}, {"info", "请先登录"}};
    const std::string mobile = sampleText(account->record, "mobile");
    if (mobile.empty()) return json{{"status", 0}, {"info", "请先绑定手机号码"}};
    if (sampleText(request, "mobile") != mobile) return json{{"status", 0}, {"info", "请使用绑定的手机号码"}};
    // No code is generated: the flag only allows a save, which compares against the record's
    // existing sms_code.
    account->withdrawalCodeSent = true;
    return json{{"status", 1}, {"lesstime", 60}, {"info", "验证码已发送，请查收短信"}};
}

json saveReply(SampleShop& shop, const json& request) {
    std::lock_guard lock(shop.mutex);
    SampleShopAccount* account = shop.signedIn(request);
    if (!account) return signInFirst();
    // A save needs a code request first, even when the right code is known.
    if (!account->withdrawalCodeSent) return refused("请先获取验证码");
    const std::string code = sampleText(request, "sms_verify");
    if (code.empty() || code != sampleText(account->record, "sms_code")) return refused("验证码错误");
    const auto cents = plainAmountCents(sampleText(request, "money"));
    if (!cents) return refused("请输入正确的提现金额");
    const long long earnings = centsOf(account->fxMoney);
    // Both sides are in cents: with earnings of 20.00, "20" passes and "20.01" is refused.
    if (*cents > earnings) return refused("提现金额不能大于当前分销收益");
    const std::string type = sampleText(request, "type");
    if (type != "0" && type != "1") return refused("请选择提现方式");
    if (type == "1") {
        for (const char* key : {"bank_name", "bank_account", "bank_user"})
            if (sampleText(request, key).empty()) return refused("请填写完整的银行卡信息");
    }
    // The balance is recomputed from cents: 2000 - 1250 = 750, stored as 7.5.
    account->fxMoney = static_cast<double>(earnings - *cents) / 100;
    // Clearing the flag means each code request allows one withdrawal.
    account->withdrawalCodeSent = false;
    json row{{"id", shop.nextWithdrawalId++},
             {"money", sampleMoneyText(static_cast<double>(*cents) / 100)},
             {"create_time", sampleLocalTime("%Y-%m-%d %H:%M")},
             {"is_paid", 0},
             {"type", type == "1" ? 1 : 0}};
    // New withdrawals go first, so the newest heads the log.
    account->withdrawals.insert(account->withdrawals.begin(), std::move(row));
    return json{{"status", 1}, {"info", "提现申请已提交"}, {"user_login_status", 1}};
}

// The page of the withdrawal log ("uc_fxwithdraw_index.json", later pages beside it) the request asks for.
json logPage(const std::string& dataDir, long long page) {
    const std::string stem = dataDir + "/uc_fxwithdraw_index";
    std::optional<json> reply;
    if (page > 1) reply = readSampleReplyFile(stem + ".page" + std::to_string(page) + ".json");
    if (!reply) reply = readSampleReplyFile(stem + ".json");
    return reply && reply->is_object() ? *reply : json{{"status", 0}, {"info", "bad fixture"}};
}

json indexReply(SampleShop& shop, const json& request) {
    // A missing or non-numeric page becomes 0, which logPage and the check below treat like page
    // 1.
    const long long page = std::atoll(sampleText(request, "page").c_str());
    json reply = logPage(shop.dataDir, page);
    applySampleLoginStatus(shop, request, reply);
    // applySampleEarnings takes the shop's lock itself, so it must run before this function takes
    // the same lock.
    applySampleEarnings(shop, request, reply);
    std::lock_guard lock(shop.mutex);
    const SampleShopAccount* account = shop.signedIn(request);
    // Only the first page gets the member's own withdrawals, placed before the file's rows.
    if (!account || page > 1 || account->withdrawals.empty()) return reply;
    json rows = account->withdrawals;
    // When the file's list is missing or not an array, the page lists the member's withdrawals
    // alone.
    const json fileRows = reply.value("list", json::array());
    if (fileRows.is_array()) rows.insert(rows.end(), fileRows.begin(), fileRows.end());
    reply["list"] = std::move(rows);
    return reply;
}

}  // namespace

void applySampleEarnings(SampleShop& shop, const json& request, json& reply) {
    if (!reply.is_object()) return;
    json* user = reply.contains("user_data") && reply["user_data"].is_object() ? &reply["user_data"] : nullptr;
    const bool carries = reply.contains("fxmoney") || (user && user->contains("fx_money"));
    // Only fields the reply already carries are overwritten; none are added.
    if (!carries) return;
    std::lock_guard lock(shop.mutex);
    const SampleShopAccount* account = shop.signedIn(request);
    // A guest's reply keeps the file's earnings.
    if (!account) return;
    if (reply.contains("fxmoney")) reply["fxmoney"] = earningsValue(account->fxMoney);
    if (user && user->contains("fx_money")) (*user)["fx_money"] = earningsValue(account->fxMoney);
}

void installSampleWithdrawalRoutes(ProtocolRoutes& routes, const Shop& shop, std::function<std::string()> origin) {
    routes.on("sms", "send_sms_code",
              [shop](const json& request, const RecordedRequest&) { return codeReply(*shop, request); });
    routes.on("uc_fxwithdraw", "save",
              [shop](const json& request, const RecordedRequest&) { return saveReply(*shop, request); });
    routes.on("uc_fxwithdraw", "index", [shop, origin](const json& request, const RecordedRequest&) {
        json reply = indexReply(*shop, request);
        pointSampleAddresses(reply, origin());
        return reply;
    });
}

}  // namespace norvi

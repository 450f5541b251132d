// What the client hands to other apps and vendor screens (payment apps, the UnionPay plug-in, third-party
// sign-in, the photo picker), how the console says so, and the commands that answer for them.
#include <sstream>

#include <nlohmann/json.hpp>

#include "Console.h"
#include "ConsoleText.h"
#include "core/AppDelegate.h"
#include "platform/services/Alipay.h"
#include "platform/services/ShareService.h"
#include "platform/services/UnionPay.h"
#include "platform/services/UrlParts.h"
#include "platform/services/WeChat.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PhotoPicker.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {

// The result Alipay hands back for a paid order: the order's own text, which names its number.
std::string alipayPaidAddress(const Alipay::Order& order) {
    AlipayResult paid;
    paid.resultStatus = 9000;
    paid.result = order.orderString;
    return Alipay::returnURL(order.scheme, paid);
}

}  // namespace

Console::HandOffCounts Console::handOffCounts() const {
    HandOffCounts counts;
    counts.alipay = Alipay::shared().orders().size();
    counts.weChat = WeChat::shared().payRequests().size();
    counts.unionPay = UnionPay::shared().payments().size();
    counts.signIns = ShareService::shared().signIns().size();
    counts.topScreen = topScreen().get();
    return counts;
}

std::string Console::handOffLines(const HandOffCounts& before) const {
    std::string out;
    const auto& alipay = Alipay::shared().orders();
    if (alipay.size() > before.alipay) {
        const auto& order = alipay.back();
        out += "hand-off: the Alipay app has the order \"" + ConsoleText::cut(order.orderString, 80) +
               "\"; come back paid with: open " + alipayPaidAddress(order) + "\n";
    }
    const auto& weChat = WeChat::shared();
    if (weChat.payRequests().size() > before.weChat) {
        const auto& request = weChat.payRequests().back();
        const std::string scheme = weChat.appId().empty() ? request.openId : weChat.appId();
        out += "hand-off: the WeChat app has the payment \"" + ConsoleText::cut(request.prepayId, 80) +
               "\"; come back paid with: open " + scheme + "://pay/?returnKey=&ret=0 (ret=-2: cancelled)\n";
    }
    const auto& unionPay = UnionPay::shared().payments();
    if (unionPay.size() > before.unionPay) {
        out += "hand-off: the UnionPay plug-in has the transaction \"" + ConsoleText::cut(unionPay.back().tn, 80) +
               "\"; answer with: unionpay success (or fail, cancel)\n";
    }
    const auto& signIns = ShareService::shared().signIns();
    if (signIns.size() > before.signIns) {
        out += "hand-off: the " + signIns.back().platform +
               " sign-in is open; answer with: sign-in ok [USID [NAME]] (or sign-in fail, sign-in cancel)\n";
    }
    auto top = topScreen();
    if (top.get() != before.topScreen) {
        if (auto picker = std::dynamic_pointer_cast<PhotoPicker>(top)) {
            int most = picker->maximumPhotoCount();
            out += std::string("hand-off: the photo picker is open (") +
                   (most == 1 ? "one photo" : "up to " + std::to_string(most) + " photos") +
                   "); answer with: pick-photo FILE" + (most == 1 ? "" : "...") + ", or back\n";
        }
    }
    return out;
}

std::string Console::signIn(const std::string& args) {
    std::istringstream in(args);
    std::string answer, usid, name, extra;
    in >> answer >> usid >> name;
    auto& service = ShareService::shared();
    const bool ok = answer == "ok";
    if ((!ok && answer != "fail" && answer != "cancel") || (!ok && !usid.empty()) || (in >> extra))
        return fail("sign-in: give ok [USID [NAME]], fail or cancel");
    if (!service.isSignInOpen()) return fail("sign-in: no QQ or Sina sign-in is open");
    const std::string platform = service.signIns().back().platform;
    if (!ok) {
        service.finishSignIn(answer == "fail" ? ShareResponse::kFailed : ShareResponse::kCancelled);
        return "sign-in: the " + platform + " sign-in answered " + answer;
    }
    SocialAccount account;
    account.usid = usid.empty() ? "sample-" + platform + "-user" : usid;
    account.userName = name.empty() ? "sample" : name;
    account.accessToken = "sample-token-" + account.usid;
    service.finishSignIn(ShareResponse::kSuccess, account);
    return "sign-in: the " + platform + " sign-in answered ok for " + account.usid;
}

std::string Console::unionPay(const std::string& args) {
    if (args != "success" && args != "fail" && args != "cancel") return fail("unionpay: give success, fail or cancel");
    auto& plugin = UnionPay::shared();
    if (!plugin.finishPay(args)) return fail("unionpay: no UnionPay payment is open");
    return "unionpay: the plug-in answered " + args;
}

std::string Console::open(const std::string& url) {
    if (url.empty()) return fail("open: give an address");
    std::string chainBefore = ConsoleText::screenChain(topScreen());
    auto alertsBefore = AlertView::visibleAlerts().size() + ActionSheet::visibleSheets().size();
    bool handled = app_->openURL(url, "", nullptr);
    // WeChat's library reads its response from the address it handled and reports it at once.
    if (handled && UrlParts::host(url) == "pay" && !WeChat::shared().appId().empty() &&
        UrlParts::scheme(url) == UrlParts::scheme(WeChat::shared().appId() + ":")) {
        WeChatResponse response;
        response.kind = WeChatResponse::Kind::Payment;
        int code = 0;
        if (auto ret = UrlParts::queryValue(url, "ret"); ret && !ret->empty()) {
            std::istringstream number(*ret);
            if (!(number >> code)) code = WeChatResponse::kCommonError;
        }
        response.errCode = code;
        WeChat::shared().respond(response);
    }
    settle();
    std::vector<std::string> acts;
    if (AlertView::visibleAlerts().size() + ActionSheet::visibleSheets().size() > alertsBefore)
        acts.push_back("showed an alert");
    if (ConsoleText::screenChain(topScreen()) != chainBefore) acts.push_back("changed the screen");
    std::string out = handled ? "open: the app handled the address" : "open: the app's handler answered no";
    for (std::size_t i = 0; i < acts.size(); ++i) out += (i == 0 ? ", and " : " and ") + acts[i];
    if (!handled && acts.empty()) out += ", and nothing changed";
    return out;
}

}  // namespace norvi

// What the client hands to other apps and vendor screens (payment apps, the UnionPay plug-in, third-party
// sign-in, the share sheet, the photo picker), how the console says so, and the commands that answer for them.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Console.h"
#include "ConsoleText.h"
#include "core/AppDelegate.h"
#include "platform/graphics/Image.h"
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
    // A result status of 9000 is the one this console treats as paid; open checks for the same
    // value before it sends the payment notice.
    AlipayResult paid;
    paid.resultStatus = 9000;
    // The whole order string is handed back as the result, so the order number the app reads from
    // it is the one it sent.
    paid.result = order.orderString;
    return Alipay::returnURL(order.scheme, paid);
}

std::string pictureText(const std::shared_ptr<Image>& picture) {
    if (!picture) return "no picture";
    char size[48];
    // The size reads as pixels, width by height, such as "640x480"; a picture without a name is
    // described by its size alone.
    std::snprintf(size, sizeof size, "%dx%d", picture->pixelWidth(), picture->pixelHeight());
    if (picture->name().empty()) return std::string("a ") + size + " picture";
    return "the picture " + ConsoleText::cut(picture->name(), 60) + " (" + size + ")";
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    // An empty list reads "no target", so a sheet that offers nothing still gives a readable line.
    return out.empty() ? "no target" : out;
}

}  // namespace

std::string Console::openShareSheetText() {
    const auto& service = ShareService::shared();
    // Only the newest sheet is described, and only while it is open; otherwise the answer is
    // empty.
    if (!service.isSheetOpen() || service.sheets().empty()) return "";
    const auto& sheet = service.sheets().back();
    return "the text \"" + ConsoleText::cut(sheet.text, 80) + "\", " +
           (sheet.link.empty() ? std::string("no link") : "the link " + ConsoleText::cut(sheet.link, 120)) + ", " +
           pictureText(sheet.image) + ", to " + joined(sheet.platforms);
}

// The counts are a snapshot taken before a command runs; handOffLines compares against them
// afterwards, so the two must be used as a pair around the same command.
Console::HandOffCounts Console::handOffCounts() const {
    HandOffCounts counts;
    counts.alipay = Alipay::shared().orders().size();
    counts.weChat = WeChat::shared().payRequests().size();
    counts.unionPay = UnionPay::shared().payments().size();
    counts.signIns = ShareService::shared().signIns().size();
    counts.shares = ShareService::shared().sheets().size();
    // Only the top screen's address is kept, to tell whether a new screen has come up; it is
    // compared and never followed.
    counts.topScreen = topScreen().get();
    return counts;
}

std::string Console::handOffLines(const HandOffCounts& before) const {
    std::string out;
    const auto& alipay = Alipay::shared().orders();
    // A count that grew means a hand-off happened during the command; only the newest entry of
    // each kind is reported, even when several were added.
    if (alipay.size() > before.alipay) {
        const auto& order = alipay.back();
        out += "hand-off: the Alipay app has the order \"" + ConsoleText::cut(order.orderString, 80) +
               "\"; come back paid with: open " + alipayPaidAddress(order) + "\n";
    }
    const auto& weChat = WeChat::shared();
    if (weChat.payRequests().size() > before.weChat) {
        const auto& request = weChat.payRequests().back();
        out += "hand-off: the WeChat app has the payment \"" + ConsoleText::cut(request.prepayId, 80) + "\"; ";
        // WeChat returns to the app under the id the app registered; without one no return reaches it.
        if (weChat.appId().empty())
            out += "no return can reach the app: it registered no WeChat app id (weixin_appId in the settings file)\n";
        else
            out += "come back paid with: open " + weChat.appId() + "://pay/?returnKey=&ret=0 (ret=-2: cancelled)\n";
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
    // A share sheet is reported only when one was added and it is still open, since one already
    // answered needs nothing from the console.
    if (ShareService::shared().sheets().size() > before.shares && ShareService::shared().isSheetOpen()) {
        out += "hand-off: the share sheet offers " + openShareSheetText() +
               "; answer with: share TARGET (sent there), share fail or share cancel\n";
    }
    auto top = topScreen();
    // The photo picker is reported only when the top screen changed, so a picker that was already
    // open is not announced again.
    if (top.get() != before.topScreen) {
        if (auto picker = openPhotoPicker()) {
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
    // A user id or name is allowed only with ok, and any fourth word is refused; "fail 42" and "ok
    // a b c" both fail.
    if ((!ok && answer != "fail" && answer != "cancel") || (!ok && !usid.empty()) || (in >> extra))
        return fail("sign-in: give ok [USID [NAME]], fail or cancel");
    if (!service.isSignInOpen()) return fail("sign-in: no QQ or Sina sign-in is open");
    // The answer goes to the newest sign-in, whose platform names it in the reply.
    const std::string platform = service.signIns().back().platform;
    if (!ok) {
        service.finishSignIn(answer == "fail" ? ShareResponse::kFailed : ShareResponse::kCancelled);
        return "sign-in: the " + platform + " sign-in answered " + answer;
    }
    SocialAccount account;
    // Without a given id the account is made up from the platform, and its token is built from the
    // id, so each answer with the same id gives the same account.
    account.usid = usid.empty() ? "sample-" + platform + "-user" : usid;
    account.userName = name.empty() ? "sample" : name;
    account.accessToken = "sample-token-" + account.usid;
    service.finishSignIn(ShareResponse::kSuccess, account);
    return "sign-in: the " + platform + " sign-in answered ok for " + account.usid;
}

std::string Console::share(const std::string& args) {
    auto& service = ShareService::shared();
    // The target is a single word; anything with a blank in it is refused before the sheet is
    // looked at.
    if (args.empty() || args.find_first_of(" \t") != std::string::npos)
        return fail("share: give the target it went to (one the sheet offers), fail or cancel");
    if (!service.isSheetOpen() || service.sheets().empty()) return fail("share: no share sheet is open");
    if (args == "cancel" || args == "fail") {
        service.finishShare(args == "cancel" ? ShareService::Outcome::Cancel : ShareService::Outcome::Failure);
        return "share: the sheet answered " + std::string(args == "cancel" ? "cancelled" : "failed");
    }
    const auto& targets = service.sheets().back().platforms;
    // A target the newest sheet does not offer is refused and the sheet stays open.
    if (std::find(targets.begin(), targets.end(), args) == targets.end())
        return fail("share: the sheet offers " + joined(targets) + ", not " + ConsoleText::cut(args, 40));
    service.finishShare(ShareService::Outcome::Success, args);
    return "share: the sheet answered sent to " + args;
}

std::string Console::notifyPayment(const std::string& trade) {
    // With no notice handler set, or no trade to name, nothing is sent and the reply gets no extra
    // line.
    if (!paymentNotice_ || trade.empty()) return "";
    const bool paid = paymentNotice_(trade);
    return "notice: the payment's notice for " + ConsoleText::escape(ConsoleText::cut(trade, 60)) +
           (paid ? " reached the sample server\n" : " named no unpaid order of the sample server\n");
}

std::string Console::unionPay(const std::string& args) {
    if (args != "success" && args != "fail" && args != "cancel") return fail("unionpay: give success, fail or cancel");
    auto& plugin = UnionPay::shared();
    // The transaction is paid before the plug-in reports, as the bank tells the server first.
    const std::string notice =
        args == "success" && !plugin.payments().empty() ? notifyPayment(plugin.payments().back().tn) : "";
    if (!plugin.finishPay(args)) return fail("unionpay: no UnionPay payment is open");
    return notice + "unionpay: the plug-in answered " + args;
}

std::string Console::open(const std::string& url) {
    if (url.empty()) return fail("open: give an address");
    // A return that says paid comes after the payment vendor's notice to the server: the order number of an
    // Alipay return, the last WeChat payment handed over for a WeChat return with ret=0.
    std::string notice;
    // The address is first read as an Alipay return; only a paid one leads to a notice, under the
    // order number read from its result text, or an empty number, which sends nothing.
    const auto alipay = Alipay::processOrderWithPaymentResult(url);
    if (alipay && alipay->resultStatus == 9000) {
        notice = notifyPayment(AppDelegate::orderNumberInAlipayResult(alipay->result).value_or(""));
    } else if (url.rfind("wx", 0) == 0 && UrlParts::host(url) == "pay" && UrlParts::queryValue(url, "ret") == "0" &&
               !WeChat::shared().payRequests().empty()) {
        // A WeChat return with ret=0 is matched to the newest payment handed to WeChat, whose
        // prepay id names the trade.
        notice = notifyPayment(WeChat::shared().payRequests().back().prepayId);
    }
    // The screen chain, the shown text and the number of alerts and sheets are recorded before the
    // app handles the address, so the reply can tell what the address changed.
    const std::string chainBefore = ConsoleText::screenChain(topScreen());
    const std::string shownBefore = screenText();
    auto alertsBefore = AlertView::visibleAlerts().size() + ActionSheet::visibleSheets().size();
    bool handled = app_->openURL(url, "", nullptr);
    // WeChat's library reads its response from the address it handled and reports it at once.
    if (handled && UrlParts::host(url) == "pay" && !WeChat::shared().appId().empty() &&
        UrlParts::scheme(url) == UrlParts::scheme(WeChat::shared().appId() + ":")) {
        // The response is built only for a handled pay address under the scheme of the registered
        // WeChat app id.
        WeChatResponse response;
        response.kind = WeChatResponse::Kind::Payment;
        int code = 0;
        // A missing or empty ret counts as 0, which is paid; text that does not start with a
        // number gives the common error code; "ret=-2" gives -2.
        if (auto ret = UrlParts::queryValue(url, "ret"); ret && !ret->empty()) {
            std::istringstream number(*ret);
            if (!(number >> code)) code = WeChatResponse::kCommonError;
        }
        response.errCode = code;
        WeChat::shared().respond(response);
    }
    // The app is let to settle before the screen is compared, so changes that follow the address
    // are counted.
    settle();
    std::vector<std::string> acts;
    if (AlertView::visibleAlerts().size() + ActionSheet::visibleSheets().size() > alertsBefore)
        acts.push_back("showed an alert");
    // A changed screen chain is reported alone; changed text is reported only when the chain
    // stayed the same.
    if (ConsoleText::screenChain(topScreen()) != chainBefore)
        acts.push_back("changed the screen");
    else if (screenText() != shownBefore)
        acts.push_back("changed what the screen shows");
    std::string out = notice + "open: ";
    if (handled)
        out += "the app handled the address";
    else if (alipay)
        out += "the app read the Alipay return (resultStatus " + std::to_string(alipay->resultStatus) + ")";
    else
        out += "the app's handler answered no";
    // The acts join as ", and showed an alert and changed the screen".
    for (std::size_t i = 0; i < acts.size(); ++i) out += (i == 0 ? ", and " : " and ") + acts[i];
    if (!handled && !alipay && acts.empty()) out += ", and nothing changed";
    // The app reads an Alipay return on the road every address but WeChat's takes, and answers what the QQ
    // service answers for the address: no, as the return is not QQ's. The answer tells nothing of the return.
    if (!handled && alipay) out += "; its handler answered no, the QQ service's answer for an address not its own";
    return out;
}

}  // namespace norvi

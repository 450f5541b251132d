/*
 * Launches the client and answers the phone's later calls. The launch runs in a fixed order: a
 * blocking init request whose reply fills the shared configuration, session and user; then the
 * status bar, the map, share and statistics services, push and WeChat registration; and last the
 * first screen, chosen from the stored install flag and page count. Addresses handed back by other
 * apps go to WeChat when they look like WeChat replies, and otherwise to Alipay parsing, the share
 * service and QQ in turn. Payment results end in an alert and, on success, a check_order_status
 * notification.
 */
#include "core/AppDelegate.h"

#include <cstdio>
#include <cstdlib>

#include "core/AdController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/NewfeatureController.h"
#include "core/NorviMessage.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Alipay.h"
#include "platform/services/PushService.h"
#include "platform/services/QQ.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemInfo.h"
#include "platform/services/UrlParts.h"
#include "platform/services/UsageStatistics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {
constexpr unsigned kBadgeSoundAlert = kNotificationTypeBadge | kNotificationTypeSound | kNotificationTypeAlert;

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A version text read as a number, as far as it is one ("8.0.1" reads 8.0).
double versionNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
}  // namespace

bool AppDelegate::didFinishLaunchingWithOptions(const nlohmann::json& launchOptions) {
    window_ = std::make_shared<Window>(Screen::main().bounds());
    norviApp_ = &GlobalVariables::sharedInstance();

    nlohmann::json request = {{"ctl", "init"}, {"device_type", "ios"}};
    NetworkManager manager;
    // The reply is returned by this call, so the configuration and session are set before anything
    // below reads them.
    auto reply = manager.sendAndWaitResponse(request, true, true);
    // A missing or non-dictionary reply leaves the configuration and session untouched and sets
    // the city id to -1.
    if (reply && reply->is_object())
        applyInitReply(*reply);
    else
        norviApp_->setCurCityID(-1);

    // Only the leading number is compared: "7.1" reads 7.1 and passes, while "6.1.3" reads 6.1 and
    // keeps the default bar style.
    if (versionNumber(SystemInfo::shared().systemVersion()) >= 7)
        Application::shared().setStatusBarStyle(Application::StatusBarStyle::LightContent, false);

    registerServices();
    setUMessage(launchOptions);

    std::string wxKey = norviApp_->sysCfg().wx_app_key().value_or("");
    // The server's WeChat key wins; the local settings value is used only when the server sent
    // none or an empty one.
    if (wxKey.empty()) wxKey = getAppKey("weixin_appId").value_or("");
    WeChat::shared().registerApp(wxKey, getAppKey("app_name").value_or(""));

    // firstScreen reads the install flag as the previous launch left it, because the flag is
    // written as "0" only after the root screen has been chosen.
    window_->setRootViewController(firstScreen());
    norviApp_->setIsFirstInstallation("0");
    window_->setBackgroundColor(Color::white());
    window_->makeKeyAndVisible();
    return true;
}

void AppDelegate::applyInitReply(const nlohmann::json& reply) {
    norviApp_->sysCfg().setJson(reply);
    norviApp_->setCurCityID(toInt(reply, "city_id"));
    // Always replaced and stored, with "" when the reply carries none.
    norviApp_->setSessionId(toString(reply, "sess_id"));
    auto user = reply.find("user");
    // An empty or non-dictionary user leaves the stored user as it was.
    if (user != reply.end() && user->is_object() && !user->empty()) {
        // is_tmp is stored as decimal text, so 1 becomes "1".
        norviApp_->setUserIsTmp(std::to_string(toInt(*user, "is_tmp")));
        norviApp_->setUserInfo(toString(*user, "id"), toString(*user, "user_name"), toString(*user, "user_pwd"),
                               toString(*user, "email"), toString(*user, "mobile"), toString(*user, "user_avatar"));
    }
}

void AppDelegate::registerServices() {
    auto key = [this](const char* name) { return getAppKey(name).value_or(""); };

    // The map manager gets this object only as a weak listener. A failed start is logged and the
    // launch carries on.
    if (!MapManager::shared().start(key("baidu_map_key"), std::weak_ptr<MapGeneralListener>(weak_from_this())))
        log("manager start failed!");

    auto& share = ShareService::shared();
    share.setAppKey(key("umeng_key"));
    auto& statistics = UsageStatistics::shared();
    statistics.startWithAppkey(key("umeng_key"), 0, std::nullopt);
    statistics.setEncryptEnabled(true);
    // The share links are host and domain run together, without the dot of the server address.
    std::string link = key("host") + key("domain");
    share.setWeChat(key("weixin_appId"), key("weixin_secret"), link);
    share.setQQ(key("qq_appId"), key("qq_secret"), link);
    share.setQQSupportWebView(true);
    share.setSinaSsoRedirect(ShareService::kSinaSsoRedirectURL);
}

std::shared_ptr<ViewController> AppDelegate::firstScreen() const {
    // Only a stored "0" leads to the start pages. A page count of 2 or more opens the feature
    // pages, a count of exactly 1 opens the single start picture, and any other count or flag
    // opens the main screen.
    if (norviApp_->is_first_installation().value_or("") == "0") {
        std::int32_t pages = textIntValue(norviApp_->pageCount().value_or(""));
        if (pages >= 2) return std::make_shared<NewfeatureController>();
        if (pages == 1) return std::make_shared<AdController>();
    }
    return std::make_shared<MainController>();
}

std::optional<std::string> AppDelegate::getAppKey(const std::string& key) const {
    return GlobalVariables::sharedInstance().configText(key);
}

void AppDelegate::setUMessage(const nlohmann::json& launchOptions) {
    auto& push = PushService::shared();
    push.startWithAppkey(getAppKey("umeng_push_appkey").value_or(""), launchOptions);
    push.setLogEnabled(true);
    // Systems below 8.0 register the three kinds the old way. Newer systems also register
    // category1, with a foreground Accept action and a background, destructive Reject action that
    // requires authentication.
    if (versionNumber(SystemInfo::shared().systemVersion()) < 8.0) {
        push.registerForRemoteNotificationTypes(kBadgeSoundAlert);
    } else {
        NotificationAction accept;
        accept.identifier = "action1_identifier";
        accept.title = "Accept";
        accept.activationMode = NotificationAction::ActivationMode::Foreground;
        NotificationAction reject;
        reject.identifier = "action2_identifier";
        reject.title = "Reject";
        reject.activationMode = NotificationAction::ActivationMode::Background;
        reject.authenticationRequired = true;
        reject.destructive = true;
        push.registerUserNotificationSettings(kBadgeSoundAlert, {NotificationCategory{"category1", {accept, reject}}});
    }
    push.setLogEnabled(true);
}

void AppDelegate::applicationWillEnterForeground() {
    Application::shared().setApplicationIconBadgeNumber(0);
    Application::shared().cancelAllLocalNotifications();
}

bool AppDelegate::handleOpenURL(const std::string& url) {
    // Any address starting with wx goes to WeChat here, whereas openURL sends it there only when
    // its host is pay.
    if (startsWith(url, "wx"))
        return WeChat::shared().handleOpenURL(url, std::weak_ptr<WeChatDelegate>(weak_from_this()));
    return otherAppRoad(url);
}

bool AppDelegate::openURL(const std::string& url, const std::string& /*sourceApplication*/,
                          const nlohmann::json& /*annotation*/) {
    if (startsWith(url, "wx") && UrlParts::host(url) == "pay")
        return WeChat::shared().handleOpenURL(url, std::weak_ptr<WeChatDelegate>(weak_from_this()));
    return otherAppRoad(url);
}

// Every address that reaches this point is offered to Alipay parsing and to the share service, but
// only QQ's answer becomes the return value.
bool AppDelegate::otherAppRoad(const std::string& url) {
    parseURL(url);
    ShareService::shared().handleOpenURL(url);
    return QQ::shared().handleOpenURL(url);
}

std::optional<std::string> AppDelegate::orderNumberInAlipayResult(const std::string& result) {
    static const std::string kMarker = "&out_trade_no=\"";
    auto start = result.find(kMarker);
    if (start == std::string::npos) return std::nullopt;
    // For example, in a=1&out_trade_no="42"&b=2 the order number is 42.
    start += kMarker.size();
    auto end = result.find('"', start);
    if (end == std::string::npos) return std::nullopt;
    return result.substr(start, end - start);
}

void AppDelegate::parseURL(const std::string& url) {
    auto result = Alipay::processOrderWithPaymentResult(url);
    if (!result) return;
    // 9000 is Alipay's success status; any other status only shows the result's memo.
    if (result->resultStatus == 9000) {
        // Without a readable order number the payment screen asks the server for the order's state.
        NotificationCenter::defaultCenter().postNotification("check_order_status",
                                                             orderNumberInAlipayResult(result->result));
        return;
    }
    NorviMessage::alert(result->memo);
}

void AppDelegate::onResponse(const WeChatResponse& response) {
    // 48 bytes hold "errcode:" plus any int with its sign and the terminating zero.
    char text[48];
    std::snprintf(text, sizeof text, "errcode:%d", response.errCode);
    std::string message = text;
    bool paid = false;
    // Only payment responses get a text of their own. Other responses, and payment codes not
    // listed below, show the code text, for example "errcode:-5".
    if (response.kind == WeChatResponse::Kind::Payment) {
        switch (response.errCode) {
            case WeChatResponse::kSuccess:
                message = "支付成功！";
                paid = true;
                break;
            case WeChatResponse::kUserCancel:
                message = "用户取消";
                break;
            case WeChatResponse::kCommonError:
                message = "支付失败";
                break;
            default:
                break;
        }
    }
    NorviMessage::alert(message);
    // Posted after the alert, only for a successful payment, and without an order number.
    if (paid) NotificationCenter::defaultCenter().postNotification("check_order_status");
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(std::vector<std::uint8_t> token) {
    PushService::shared().registerDeviceToken(std::move(token));
}

void AppDelegate::didReceiveRemoteNotification(const nlohmann::json& userInfo) {
    PushService::shared().didReceiveRemoteNotification(userInfo);
}

}  // namespace norvi

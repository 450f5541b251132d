#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"
#include "platform/services/MapManager.h"
#include "platform/services/WeChat.h"

namespace norvi {

class GlobalVariables;
class ViewController;
class Window;

// Starts the client and stays its link to the phone: the launch (state, the `init` request, the outside
// services, the first screen), the return to the foreground, addresses handed back by payment, share and
// sign-in apps, and push messages. Main thread only.
class AppDelegate : public HttpDelegate,
                    public MapGeneralListener,
                    public WeChatDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    bool didFinishLaunchingWithOptions(const nlohmann::json& launchOptions);
    void setUMessage(const nlohmann::json& launchOptions);
    // The settings value of the key, as it stands, or nothing.
    std::optional<std::string> getAppKey(const std::string& key) const;

    void applicationWillEnterForeground();
    // Both address operations answer whether the address was taken.
    bool handleOpenURL(const std::string& url);
    bool openURL(const std::string& url, const std::string& sourceApplication, const nlohmann::json& annotation);
    // The Alipay return.
    void parseURL(const std::string& url);
    // WeChat's response.
    void onResponse(const WeChatResponse& response) override;

    void didRegisterForRemoteNotificationsWithDeviceToken(std::vector<std::uint8_t> token);
    void didReceiveRemoteNotification(const nlohmann::json& userInfo);

    const std::shared_ptr<Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<Window> w) { window_ = std::move(w); }
    GlobalVariables* norviApp() const { return norviApp_; }

    // The order number inside an Alipay result text: what follows the first `&out_trade_no="` up to the
    // next double quote; nothing when the marker or the closing quote is missing.
    static std::optional<std::string> orderNumberInAlipayResult(const std::string& result);

private:
    void applyInitReply(const nlohmann::json& reply);
    void registerServices();
    std::shared_ptr<ViewController> firstScreen() const;
    bool otherAppRoad(const std::string& url);

    std::shared_ptr<Window> window_;
    GlobalVariables* norviApp_ = nullptr;
};

}  // namespace norvi

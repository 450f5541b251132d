#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace norvi {

// A response WeChat hands back.
struct WeChatResponse {
    enum class Kind { Payment, Other };
    static constexpr int kSuccess = 0;
    static constexpr int kCommonError = -1;
    static constexpr int kUserCancel = -2;
    Kind kind = Kind::Other;
    int errCode = kSuccess;
    std::string errStr;
};

class WeChatDelegate {
public:
    virtual ~WeChatDelegate() = default;
    virtual void onResponse(const WeChatResponse&) = 0;
};

struct WeChatPayRequest {
    std::string openId;  // the application id the payment was made for
    std::string partnerId;
    std::string prepayId;
    std::string package;
    std::string nonceStr;
    std::uint32_t timeStamp = 0;
    std::string sign;
};

// WeChat's SDK. handleOpenURL keeps the delegate for the response that the address carries; a test or the
// console then delivers the response with respond(). It claims the addresses it opens the client with: their
// scheme is the registered app id (WeChat app ids begin with "wx"), compared case-insensitively.
class WeChat {
public:
    static WeChat& shared();

    void registerApp(const std::string& appId, const std::string& description);
    bool handleOpenURL(const std::string& url, std::weak_ptr<WeChatDelegate> delegate);
    bool isInstalled() const { return installed_; }
    // Recorded; answers whether WeChat took the request (it is installed and registered).
    bool sendPayReq(const WeChatPayRequest& request);

    const std::string& appId() const { return appId_; }
    const std::string& appDescription() const { return description_; }
    const std::vector<std::string>& handledURLs() const { return handled_; }
    const std::vector<WeChatPayRequest>& payRequests() const { return payRequests_; }
    void setInstalledForTesting(bool v) { installed_ = v; }
    // Delivers a response to the delegate of the last handled address (nothing when it is gone). Answers
    // whether a delegate got it.
    bool respond(const WeChatResponse& response);

    void resetForTesting() { *this = WeChat(); }

private:
    WeChat() = default;
    std::string appId_;
    std::string description_;
    bool installed_ = true;
    std::weak_ptr<WeChatDelegate> delegate_;
    std::vector<std::string> handled_;
    std::vector<WeChatPayRequest> payRequests_;
};

}  // namespace norvi

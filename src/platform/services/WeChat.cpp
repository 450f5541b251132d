/*
 * Records the registration, every address offered and every pay request. It keeps the delegate of
 * the last address it claimed so that respond() can reach it.
 */
#include "platform/services/WeChat.h"

#include <cctype>

#include "platform/services/UrlParts.h"

namespace norvi {

WeChat& WeChat::shared() {
    static WeChat weChat;
    return weChat;
}

void WeChat::registerApp(const std::string& appId, const std::string& description) {
    appId_ = appId;
    description_ = description;
}

bool WeChat::handleOpenURL(const std::string& url, std::weak_ptr<WeChatDelegate> delegate) {
    // Every address is logged, even one refused below or offered before registerApp.
    handled_.push_back(url);
    if (appId_.empty()) return false;
    std::string expected = appId_;
    for (char& c : expected) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (UrlParts::scheme(url) != expected) return false;
    delegate_ = std::move(delegate);
    return true;
}

bool WeChat::sendPayReq(const WeChatPayRequest& request) {
    payRequests_.push_back(request);
    // The request is logged even when it is refused.
    return installed_ && !appId_.empty();
}

bool WeChat::respond(const WeChatResponse& response) {
    auto d = delegate_.lock();
    if (!d) return false;
    d->onResponse(response);
    return true;
}

}  // namespace norvi

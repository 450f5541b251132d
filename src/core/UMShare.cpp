/*
 * Builds the share sheet's target list from the server configuration's switches, registers the
 * WeChat and QQ keys with the item's address, opens the sheet and logs its outcome. initShare runs
 * buildTargets and then registerChannels, so shareUrl must be set before it. Each step looks up
 * the global instance again, so startShare also works when initShare never ran, though the target
 * list is then empty.
 */
#include "core/UMShare.h"

#include <cstdio>

#include "core/GlobalVariables.h"
#include "platform/foundation/Log.h"

namespace norvi {

void UMShare::initShare() {
    buildTargets();
    registerChannels();
}

void UMShare::buildTargets() {
    // Cleared so a second call rebuilds the list instead of appending to it. With only the WeChat
    // switch on, the list is wxsession, wxtimeline, wxfavorite, sms, email.
    snsArray_.clear();
    norviApp_ = &GlobalVariables::sharedInstance();
    const SysConfig& cfg = norviApp_->sysCfg();
    if (cfg.api_qq() != 0) {
        snsArray_.push_back("qq");
        snsArray_.push_back("qzone");
    }
    if (cfg.api_wx() != 0) {
        snsArray_.push_back("wxsession");
        snsArray_.push_back("wxtimeline");
        snsArray_.push_back("wxfavorite");
    }
    if (cfg.api_sina() != 0) snsArray_.push_back("sina");
    snsArray_.push_back("sms");
    snsArray_.push_back("email");
}

void UMShare::registerChannels() {
    norviApp_ = &GlobalVariables::sharedInstance();
    const SysConfig& cfg = norviApp_->sysCfg();
    // A missing setting gives the empty text.
    auto setting = [this](const char* key) { return norviApp_->configText(key).value_or(""); };
    auto& service = ShareService::shared();
    // Under BySwitch each service follows its own switch. Under ByConfigRead both take the server
    // keys once the configuration was read, even with a switch off.
    const bool configWx = keyRule_ == KeyRule::BySwitch ? cfg.api_wx() != 0 : cfg.wasRead();
    const bool configQq = keyRule_ == KeyRule::BySwitch ? cfg.api_qq() != 0 : cfg.wasRead();
    if (configWx)
        service.setWeChat(cfg.wx_app_key().value_or(""), cfg.wx_app_secret().value_or(""), shareUrl_);
    else
        service.setWeChat(setting("weixin_appId"), setting("weixin_secret"), shareUrl_);
    if (configQq)
        service.setQQ(cfg.qq_app_key().value_or(""), cfg.qq_app_secret().value_or(""), shareUrl_);
    else
        service.setQQ(setting("qq_appId"), setting("qq_secret"), shareUrl_);
}

void UMShare::startShare(const std::shared_ptr<ViewController>& screen) {
    if (!norviApp_) norviApp_ = &GlobalVariables::sharedInstance();
    // The sheet gets a weak reference to this object, which is empty unless a shared_ptr owns it.
    ShareService::shared().presentShareSheet(screen, norviApp_->configText("umeng_key").value_or(""), shareText_,
                                             shareImage_, snsArray_,
                                             std::weak_ptr<ShareSheetDelegate>(weak_from_this()));
}

void UMShare::shareDidFinish(const ShareResponse& response) {
    char line[160];
    std::snprintf(line, sizeof line, "share response: code %d", response.responseCode);
    // The message is added after a space only when it is not empty.
    log(std::string(line) + (response.message.empty() ? "" : " " + response.message));
    if (response.responseCode == ShareResponse::kSuccess && !response.data.empty())
        log("share type is " + response.data.front().first);
}

}  // namespace norvi

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ShareService.h"

namespace norvi {

class GlobalVariables;
class Image;
class ViewController;

// Prepares and opens the share sheet for one item: the targets follow the server configuration's
// switches, the WeChat and QQ registrations carry the item's address. Where their keys come from is the
// opener's rule (KeyRule).
class UMShare : public ShareSheetDelegate, public std::enable_shared_from_this<UMShare> {
public:
    enum class KeyRule {
        // Each service from the server configuration when its switch is on, else from the settings.
        BySwitch,
        // Both from the server configuration once a reply has filled it, else both from the settings.
        ByConfigRead,
    };
    KeyRule keyRule() const { return keyRule_; }
    void setKeyRule(KeyRule rule) { keyRule_ = rule; }

    const std::string& shareText() const { return shareText_; }
    void setShareText(std::string v) { shareText_ = std::move(v); }
    const std::shared_ptr<Image>& shareImage() const { return shareImage_; }
    void setShareImage(std::shared_ptr<Image> v) { shareImage_ = std::move(v); }
    const std::string& shareUrl() const { return shareUrl_; }
    void setShareUrl(std::string v) { shareUrl_ = std::move(v); }
    GlobalVariables* norviApp() const { return norviApp_; }
    const std::vector<std::string>& snsArray() const { return snsArray_; }

    // Builds the target list and registers the WeChat and QQ keys; set shareUrl first.
    void initShare();
    // The two halves of initShare: the targets in their fixed order, and the keys with the current address.
    void buildTargets();
    void registerChannels();
    // Opens the sheet on the screen.
    void startShare(const std::shared_ptr<ViewController>& screen);

    bool shareSheetSharesAtOnce() override { return true; }
    void shareDidFinish(const ShareResponse& response) override;

private:
    std::string shareText_;
    std::shared_ptr<Image> shareImage_;
    std::string shareUrl_;
    GlobalVariables* norviApp_ = nullptr;
    std::vector<std::string> snsArray_;
    KeyRule keyRule_ = KeyRule::BySwitch;
};

}  // namespace norvi

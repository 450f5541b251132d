#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"

namespace norvi {

class ImageView;
class ViewController;

// The shop's background, for the member's goods tab and the shop page. The host hands it the background the
// server holds (showStored); a tap replaces it: the camera-or-library sheet, the picker (the affiliate centre's
// tab bar hidden while it is up), the photo shown in the header at once and shrunk to a small JPEG
// (BackgroundReduction), written whole to the upload file, and 0.8 s later sent as {uc_fx, upload_bg} on a
// request object of its own, whose reply comes here, so neither the host's loads nor its row actions ever
// cancel it. The overlay "上传图片中..." stands from the pick until the upload's reply (or failure). While the
// upload waits, a stored background from the host's reloads does not replace the chosen photo; an accepted
// upload keeps it; a refused or failed one puts the stored background back and says why.
class ShopBackground : public ActionSheetDelegate,
                       public ImagePickerControllerDelegate,
                       public HttpDelegate,
                       public std::enable_shared_from_this<ShopBackground> {
public:
    static constexpr double kUploadDelay = 0.8;
    static constexpr ServerCall kUpload = ServerCall::action("uc_fx", "upload_bg");
    // The file the upload sends as its part "file".
    static constexpr const char* kUploadFile = "image_head.jpg";

    // After a pick: whether the affiliate centre's tab bar comes back (a tab root) or stays hidden (a screen
    // that keeps it hidden while it is on top).
    enum class BarAfterPick { Shown, StaysHidden };

    ShopBackground(std::weak_ptr<ViewController> host, std::shared_ptr<ImageView> header, BarAfterPick barAfterPick);

    // The sheet "相机" / "从手机相册选择" / "取消".
    void choose();
    // The background the server holds (its address from the host's reply): shown at once, unless a chosen
    // photo waits for its upload's outcome; it is what a refused or failed upload puts back.
    void showStored(const std::string& url);
    // The upload's reply, or none. Status 0 is a refusal: the stored background comes back and the reply's
    // "info" is told as a note ("图片上传失败" when it has none); no reply alerts "服务器访问失败" and puts the
    // stored background back too. Any other status keeps the photo and says nothing. The sign-in status is not
    // read.
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // A chosen photo waits for its upload (the delay or the request itself).
    bool isUploadWaiting() const;
    bool isUploadPending() const { return uploadCall_.isPending(); }
    bool isOverlayShown() const { return overlay_.isShown(); }
    const std::string& storedUrl() const { return storedUrl_; }
    // The size and JPEG of the last photo prepared.
    double headImgW() const { return headImgW_; }
    double headImgH() const { return headImgH_; }
    const std::vector<std::uint8_t>& headImgData() const { return headImgData_; }
    const std::shared_ptr<ActionSheet>& sheet() const { return sheet_; }
    ScreenRequests& requests() { return requests_; }

    void clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) override;
    void didFinishPickingMediaWithInfo(ImagePickerController& picker, const ImagePickerInfo& info) override;
    void imagePickerControllerDidCancel(ImagePickerController& picker) override;

private:
    void setBarHidden(bool hidden);
    void upload();
    void applyReply(const nlohmann::json& reply);
    void putStoredBack();

    std::weak_ptr<ViewController> host_;
    std::weak_ptr<ImageView> header_;
    BarAfterPick barAfterPick_;
    ScreenRequests requests_;
    ActionOverlay overlay_;
    std::string storedUrl_;
    std::shared_ptr<ActionSheet> sheet_;
    DelayedCall uploadCall_;
    double headImgW_ = 0;
    double headImgH_ = 0;
    std::vector<std::uint8_t> headImgData_;
};

}  // namespace norvi

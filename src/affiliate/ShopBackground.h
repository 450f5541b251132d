#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "account/FormOverlay.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"

namespace norvi {

class HttpDelegate;
class ImageView;
class ViewController;

// The shop's new background, for the member's goods tab and the shop page: the camera-or-library sheet, the
// picker (the affiliate centre's tab bar hidden while it is up), the photo shown in the header at once and
// shrunk to a small JPEG (BackgroundReduction), written whole to the upload file, and 0.8 s later sent as
// {uc_fx, upload_bg} on a request object of its own, so neither the list's loads nor the row actions ever
// cancel it. The overlay "上传图片中..." stands from the pick until the upload's reply (or failure); the
// reply reaches the host screen, whose routes hand it to applyReply.
class ShopBackground : public ActionSheetDelegate,
                       public ImagePickerControllerDelegate,
                       public std::enable_shared_from_this<ShopBackground> {
public:
    static constexpr double kUploadDelay = 0.8;
    static constexpr ServerCall kUpload = ServerCall::action("uc_fx", "upload_bg");
    // The file the upload sends as its part "file".
    static constexpr const char* kUploadFile = "image_head.jpg";

    // After a pick: whether the affiliate centre's tab bar comes back (a tab root) or stays hidden (a screen
    // that keeps it hidden while it is on top).
    enum class BarAfterPick { Shown, StaysHidden };

    ShopBackground(std::weak_ptr<ViewController> host, std::weak_ptr<HttpDelegate> replies,
                   std::shared_ptr<ImageView> header, BarAfterPick barAfterPick);

    // The sheet "相机" / "从手机相册选择" / "取消".
    void choose();
    // The upload's reply: a refusal (status 0) is told as a note; the header keeps the chosen photo.
    static void applyReply(const nlohmann::json& reply);
    // After every reply to the host: the overlay goes once the upload neither waits nor travels.
    void replyEnded();

    bool isUploadPending() const { return uploadCall_.isPending(); }
    bool isOverlayShown() const { return overlay_.isShown(); }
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

    std::weak_ptr<ViewController> host_;
    std::weak_ptr<ImageView> header_;
    BarAfterPick barAfterPick_;
    ScreenRequests requests_;
    FormOverlay overlay_;
    std::shared_ptr<ActionSheet> sheet_;
    DelayedCall uploadCall_;
    double headImgW_ = 0;
    double headImgH_ = 0;
    std::vector<std::uint8_t> headImgData_;
};

}  // namespace norvi

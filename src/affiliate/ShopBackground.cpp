/*
 * Drives the flow that replaces the shop background with a photo. choose shows a photo-source
 * sheet, and clickedButtonAtIndex opens the picker. didFinishPickingMediaWithInfo shows and
 * shrinks the photo, then schedules the upload after a delay. requestDone hides the overlay, and a
 * refusal or a missing reply brings back the stored background. isUploadWaiting guards every
 * restore of the stored background, so a chosen photo is not overwritten while it waits. Host and
 * header are held weakly, and each step checks that they still exist.
 */
#include "affiliate/ShopBackground.h"

#include <nlohmann/json.hpp>

#include "account/BackgroundReduction.h"
#include "affiliate/SwitchdeckController.h"
#include "core/DictionaryUtil.h"
#include "core/ImageViewNetstash.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/PhotoFile.h"
#include "core/ReplyRoutes.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "widgets/PhotoSourceSheet.h"

namespace norvi {

ShopBackground::ShopBackground(std::weak_ptr<ViewController> host, std::shared_ptr<ImageView> header,
                               BarAfterPick barAfterPick)
    : host_(std::move(host)), header_(header), barAfterPick_(barAfterPick) {}

void ShopBackground::choose() {
    if (auto host = host_.lock()) sheet_ = PhotoSourceSheet::show(*host, weak_from_this());
}

void ShopBackground::showStored(const std::string& url) {
    storedUrl_ = url;
    if (!isUploadWaiting()) putStoredBack();
}

// Covers both phases: during the 0.8 s delay nothing is in flight yet, and once the request is
// sent the delayed call is no longer pending.
bool ShopBackground::isUploadWaiting() const { return uploadCall_.isPending() || requests_.isRequestInFlight(); }

void ShopBackground::putStoredBack() {
    ImageViewNetstash::setImageWithURL(header_.lock(), storedUrl_, nullptr, ImageLoadOptions::RetryFailed);
}

void ShopBackground::setBarHidden(bool hidden) {
    auto host = host_.lock();
    // The tab bar changes only when the host sits inside a SwitchdeckController; otherwise nothing
    // happens.
    if (auto deck = host ? host->nearestAncestor<SwitchdeckController>() : nullptr) deck->setTabBarHidden(hidden, true);
}

void ShopBackground::clickedButtonAtIndex(ActionSheet&, int buttonIndex) {
    ImagePickerController::SourceType source;
    auto host = host_.lock();
    // A button index that sourceFor maps to no source, or a host already gone, ends here without
    // touching the bar.
    if (!host || !PhotoSourceSheet::sourceFor(buttonIndex, source)) return;
    // A source the device lacks opens nothing, and the bar stays.
    if (!ImagePickerController::isSourceTypeAvailable(source)) return;
    setBarHidden(true);
    PhotoSourceSheet::present(*host, source, weak_from_this());
}

void ShopBackground::didFinishPickingMediaWithInfo(ImagePickerController& picker, const ImagePickerInfo& info) {
    // The bar comes back whether or not a usable photo was picked.
    if (barAfterPick_ == BarAfterPick::Shown) setBarHidden(false);
    // The edited crop is used over the original when the picker offers one.
    auto photo = info.editedImage ? info.editedImage : info.originalImage;
    auto host = host_.lock();
    if (info.mediaType == ImagePickerController::kMediaTypeImage && photo && host) {
        if (auto header = header_.lock()) {
            // A load of the stored background still on its way must not cover the photo when it comes.
            ImageViewNetstash::cancelCurrentImageLoad(*header);
            header->setImage(photo);
        }
        auto reduced = BackgroundReduction::reduce(*photo);
        headImgW_ = reduced.width;
        headImgH_ = reduced.height;
        headImgData_ = std::move(reduced.jpeg);
        // The delayed upload starts only after the file is written; on failure no overlay is
        // shown.
        if (PhotoFile::write(kUploadFile, headImgData_)) {
            overlay_.show(host->view()).setLabelText("上传图片中...");
            auto weak = weak_from_this();
            uploadCall_.start(kUploadDelay, [weak] {
                if (auto s = weak.lock()) s->upload();
            });
        } else {
            NorviMessage::alert("图片保存失败");
            // The photo already in the header is swapped for the stored background unless an
            // earlier upload is still waiting.
            if (!isUploadWaiting()) putStoredBack();
        }
    }
    picker.dismissViewController(true);
}

void ShopBackground::imagePickerControllerDidCancel(ImagePickerController& picker) {
    if (barAfterPick_ == BarAfterPick::Shown) setBarHidden(false);
    picker.dismissViewController(true);
}

void ShopBackground::upload() {
    // The delegate is set here rather than in the constructor, where weak_from_this would still be
    // empty.
    requests_.setDelegate(weak_from_this());
    nlohmann::json dict = kUpload.request();
    if (auto* object = requests_.objectFor(kUpload)) object->startAsynImageResponse(dict);
}

void ShopBackground::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<ShopBackground> routes{{{kUpload.ctl, kUpload.act, &ShopBackground::applyReply}},
                                                    NoReply::alert()};
    // The overlay stays up if another pick has started a new upload in the meantime.
    if (!isUploadWaiting()) overlay_.hide();
    auto host = host_.lock();
    // Only a missing reply restores the background here; a received reply goes to applyReply,
    // which decides for itself.
    if (routes.dispatch(*this, host.get(), reply) == ReplyRoutes<ShopBackground>::Outcome::NoReply &&
        !isUploadWaiting())
        putStoredBack();
}

void ShopBackground::applyReply(const nlohmann::json& reply) {
    if (toInt(reply, "status") != 0) return;
    // A later photo already on its way decides what the header shows.
    if (!isUploadWaiting()) putStoredBack();
    const std::string info = toString(reply, "info");
    std::shared_ptr<View> window = Application::shared().keyWindow();
    // The note goes on the key window, so it does not depend on the host still being on screen.
    NorviMessage::alertMesssageNoBtn(info.empty() ? std::string("图片上传失败") : info, window);
}

}  // namespace norvi

#include "affiliate/ShopBackground.h"

#include <nlohmann/json.hpp>

#include "account/BackgroundReduction.h"
#include "affiliate/SwitchdeckController.h"
#include "core/DictionaryUtil.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/PhotoFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "widgets/PhotoSourceSheet.h"

namespace norvi {

ShopBackground::ShopBackground(std::weak_ptr<ViewController> host, std::weak_ptr<HttpDelegate> replies,
                               std::shared_ptr<ImageView> header, BarAfterPick barAfterPick)
    : host_(std::move(host)), header_(header), barAfterPick_(barAfterPick) {
    requests_.setDelegate(std::move(replies));
}

void ShopBackground::choose() {
    if (auto host = host_.lock()) sheet_ = PhotoSourceSheet::show(*host, weak_from_this());
}

void ShopBackground::setBarHidden(bool hidden) {
    auto host = host_.lock();
    if (auto deck = host ? host->nearestAncestor<SwitchdeckController>() : nullptr) deck->setTabBarHidden(hidden, true);
}

void ShopBackground::clickedButtonAtIndex(ActionSheet&, int buttonIndex) {
    ImagePickerController::SourceType source;
    auto host = host_.lock();
    if (!host || !PhotoSourceSheet::sourceFor(buttonIndex, source)) return;
    // A source the device lacks opens nothing, and the bar stays.
    if (!ImagePickerController::isSourceTypeAvailable(source)) return;
    setBarHidden(true);
    PhotoSourceSheet::present(*host, source, weak_from_this());
}

void ShopBackground::didFinishPickingMediaWithInfo(ImagePickerController& picker, const ImagePickerInfo& info) {
    if (barAfterPick_ == BarAfterPick::Shown) setBarHidden(false);
    auto photo = info.editedImage ? info.editedImage : info.originalImage;
    auto host = host_.lock();
    if (info.mediaType == ImagePickerController::kMediaTypeImage && photo && host) {
        if (auto header = header_.lock()) header->setImage(photo);
        auto reduced = BackgroundReduction::reduce(*photo);
        headImgW_ = reduced.width;
        headImgH_ = reduced.height;
        headImgData_ = std::move(reduced.jpeg);
        if (PhotoFile::write(kUploadFile, headImgData_)) {
            overlay_.show(host->view(), "上传图片中...");
            auto weak = weak_from_this();
            uploadCall_.start(kUploadDelay, [weak] {
                if (auto s = weak.lock()) s->upload();
            });
        } else {
            NorviMessage::alert("图片保存失败");
        }
    }
    picker.dismissViewController(true);
}

void ShopBackground::imagePickerControllerDidCancel(ImagePickerController& picker) {
    if (barAfterPick_ == BarAfterPick::Shown) setBarHidden(false);
    picker.dismissViewController(true);
}

void ShopBackground::upload() {
    nlohmann::json dict = kUpload.request();
    if (auto* object = requests_.objectFor(kUpload)) object->startAsynImageResponse(dict);
}

void ShopBackground::applyReply(const nlohmann::json& reply) {
    if (toInt(reply, "status") != 0) return;
    std::shared_ptr<View> window = Application::shared().keyWindow();
    NorviMessage::alertMesssageNoBtn(toString(reply, "info"), window);
}

void ShopBackground::replyEnded() {
    if (overlay_.isShown() && !uploadCall_.isPending() && !requests_.isRequestInFlight()) overlay_.hide();
}

}  // namespace norvi

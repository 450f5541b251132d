#include "widgets/LoomImageView.h"

#include "core/GlobalVariables.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"

namespace norvi {

LoomImageView::LoomImageView(std::shared_ptr<Image> placeholder,
                             std::weak_ptr<LoomImageViewDelegate> delegate)
    : delegate_(std::move(delegate)),
      picture_(*this, this, std::move(placeholder),
               {[this](std::shared_ptr<Image> image) { setImage(std::move(image)); },
                [this](bool) {
                    if (auto d = delegate_.lock()) d->imageViewLoadedImage(*this);
                },
                [this](const std::string& error) {
                    if (auto d = delegate_.lock()) d->imageViewFailedToLoadImage(*this, error);
                }}) {
    setImage(picture_.placeholderImage());
}

void LoomImageView::setImageURL(const std::optional<std::string>& url) {
    norviApp_ = &GlobalVariables::sharedInstance();
    bool wifiOnly = norviApp_->is_nopic().value_or("") == "1";
    if (wifiOnly && !ImageLoader::shared().isReachableViaWiFi()) {
        // Nothing is loaded off Wi-Fi. A view reused for another item must not go on showing (or later
        // receive) the previous item's picture: it forgets the old address and shows the placeholder.
        picture_.forget();
        setImage(picture_.placeholderImage());
        return;
    }
    picture_.setImageURL(url);
}

void LoomImageView::cancelImageLoad() {
    picture_.cancel();
}

void LoomImageView::setHasBorder(bool hasBorder) {
    LoomPictureLoad::setHasBorder(*this, hasBorder);
}

}  // namespace norvi

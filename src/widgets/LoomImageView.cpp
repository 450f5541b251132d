#include "widgets/LoomImageView.h"

#include "core/GlobalVariables.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"

namespace norvi {

LoomImageView::LoomImageView(std::shared_ptr<Image> placeholder, std::weak_ptr<LoomImageViewDelegate> delegate)
    : LoomPictureBase(std::move(placeholder), std::move(delegate)) {
    setImage(placeholderImage());
}

void LoomImageView::setImageURL(const std::optional<std::string>& url) {
    norviApp_ = &GlobalVariables::sharedInstance();
    bool wifiOnly = norviApp_->is_nopic().value_or("") == "1";
    if (wifiOnly && !ImageLoader::shared().isReachableViaWiFi()) {
        // Nothing is loaded off Wi-Fi. A view reused for another item must not go on showing (or later
        // receive) the previous item's picture: it forgets the old address and shows the placeholder.
        picture().forget();
        setImage(placeholderImage());
        return;
    }
    picture().setImageURL(url);
}

void LoomImageView::cancelImageLoad() { picture().cancel(); }

void LoomImageView::showPicture(std::shared_ptr<Image> image) { setImage(std::move(image)); }

void LoomImageView::pictureLoaded(bool) {
    if (auto d = delegate()) d->imageViewLoadedImage(*this);
}

void LoomImageView::pictureFailed(const std::string& error) {
    if (auto d = delegate()) d->imageViewFailedToLoadImage(*this, error);
}

}  // namespace norvi

#include "widgets/LoomImageView.h"

#include "core/GlobalVariables.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"

namespace norvi {

LoomImageView::LoomImageView(std::shared_ptr<Image> placeholder, std::weak_ptr<LoomImageViewDelegate> delegate)
    : placeholderImage_(std::move(placeholder)), delegate_(std::move(delegate)) {
    setImage(placeholderImage_);
}

LoomImageView::~LoomImageView() { ImageLoader::shared().removeObserver(this); }

void LoomImageView::setImageURL(const std::optional<std::string>& url) {
    auto& loader = ImageLoader::shared();
    norviApp_ = &GlobalVariables::sharedInstance();
    bool wifiOnly = norviApp_->is_nopic().value_or("") == "1";
    if (wifiOnly && !loader.isReachableViaWiFi()) {
        // Nothing is loaded off Wi-Fi. A view reused for another item must not go on showing (or later
        // receive) the previous item's picture: it forgets the old address and shows the placeholder.
        if (imageURL_) {
            loader.removeObserver(this, *imageURL_);
            imageURL_.reset();
        }
        setImage(placeholderImage_);
        return;
    }
    if (imageURL_) {
        loader.removeObserver(this, *imageURL_);
        imageURL_.reset();
    }
    if (!url) {
        setImage(placeholderImage_);
        return;
    }
    imageURL_ = url;
    loader.removeObserver(this);
    std::weak_ptr<View> weak = weak_from_this();
    auto cached = loader.imageForURL(*url, this, [weak](const ImageNotice& notice) {
        if (auto self = std::static_pointer_cast<LoomImageView>(weak.lock())) self->loaded(notice);
    });
    if (cached) {
        setImage(cached);
        if (auto d = delegate_.lock()) d->imageViewLoadedImage(*this);
    } else {
        setImage(placeholderImage_);
    }
}

void LoomImageView::loaded(const ImageNotice& notice) {
    if (!imageURL_ || notice.url != *imageURL_) return;
    auto keep = shared_from_this();
    if (notice.ok() && notice.image) {
        setImage(notice.image);
        setNeedsDisplay();
        if (auto d = delegate_.lock()) d->imageViewLoadedImage(*this);
    } else {
        if (auto d = delegate_.lock()) d->imageViewFailedToLoadImage(*this, notice.error.value_or("not a picture"));
    }
}

void LoomImageView::cancelImageLoad() {
    if (imageURL_) ImageLoader::shared().removeObserver(this, *imageURL_);
}

void LoomImageView::setHasBorder(bool hasBorder) {
    if (hasBorder) {
        setBorderWidth(1);
        setBorderColor(Color::gray(0.85, 1));
    } else {
        setBorderColor(Color::clear());
    }
}

}  // namespace norvi

#include "widgets/LoomImageButton.h"

#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"

namespace norvi {

LoomImageButton::LoomImageButton(std::shared_ptr<Image> placeholder, std::weak_ptr<LoomImageButtonDelegate> delegate)
    : Button(Rect()), placeholderImage_(std::move(placeholder)), delegate_(std::move(delegate)) {
    show(placeholderImage_);
}

LoomImageButton::~LoomImageButton() { ImageLoader::shared().removeObserver(this); }

void LoomImageButton::show(std::shared_ptr<Image> image) {
    if (gb_image_) setBackgroundImage(std::move(image), ControlState::Normal);
    else setImage(std::move(image), ControlState::Normal);
}

void LoomImageButton::setImageURL(const std::optional<std::string>& url) {
    auto& loader = ImageLoader::shared();
    reloading_ = true;
    if (imageURL_) {
        loader.removeObserver(this, *imageURL_);
        imageURL_.reset();
    }
    if (!url) {
        show(placeholderImage_);
        reloading_ = false;
        return;
    }
    imageURL_ = url;
    loader.removeObserver(this);
    std::weak_ptr<View> weak = weak_from_this();
    auto cached = loader.imageForURL(*url, this, [weak](const ImageNotice& notice) {
        if (auto self = std::static_pointer_cast<LoomImageButton>(weak.lock())) self->loaded(notice);
    });
    if (cached) {
        // A picture from the cache is a finished load: the flags are cleared as after any other.
        show(cached);
        reloading_ = false;
        gb_image_ = false;
    } else {
        show(placeholderImage_);
    }
}

void LoomImageButton::loaded(const ImageNotice& notice) {
    if (!imageURL_ || notice.url != *imageURL_) return;
    auto keep = shared_from_this();
    if (notice.ok() && notice.image) {
        show(notice.image);
        setNeedsDisplay();
        if (auto d = delegate_.lock()) d->imageButtonLoadedImage(*this);
    } else {
        if (auto d = delegate_.lock()) d->imageButtonFailedToLoadImage(*this, notice.error.value_or("not a picture"));
    }
    reloading_ = false;
    gb_image_ = false;
}

void LoomImageButton::cancelImageLoad() {
    if (imageURL_) ImageLoader::shared().removeObserver(this, *imageURL_);
    reloading_ = false;
    gb_image_ = false;
}

void LoomImageButton::setHasBorder(bool hasBorder) {
    if (hasBorder) {
        setBorderWidth(1);
        setBorderColor(Color::gray(0.85, 1));
    } else {
        setBorderColor(Color::clear());
    }
}

}  // namespace norvi

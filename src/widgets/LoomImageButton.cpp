#include "widgets/LoomImageButton.h"

#include "platform/graphics/Image.h"

namespace norvi {

LoomImageButton::LoomImageButton(std::shared_ptr<Image> placeholder,
                                 std::weak_ptr<LoomImageButtonDelegate> delegate)
    : Button(Rect()),
      delegate_(std::move(delegate)),
      picture_(*this, this, std::move(placeholder),
               {[this](std::shared_ptr<Image> image) { show(std::move(image)); },
                [this](bool fromCache) {
                    // A picture from the cache is a finished load too, but it is not reported.
                    if (!fromCache) {
                        if (auto d = delegate_.lock()) d->imageButtonLoadedImage(*this);
                    }
                    finish();
                },
                [this](const std::string& error) {
                    if (auto d = delegate_.lock()) d->imageButtonFailedToLoadImage(*this, error);
                    finish();
                }}) {
    show(picture_.placeholderImage());
}

void LoomImageButton::show(std::shared_ptr<Image> image) {
    if (gb_image_)
        setBackgroundImage(std::move(image), ControlState::Normal);
    else
        setImage(std::move(image), ControlState::Normal);
}

void LoomImageButton::finish() {
    reloading_ = false;
    gb_image_ = false;
}

void LoomImageButton::setImageURL(const std::optional<std::string>& url) {
    reloading_ = true;
    picture_.setImageURL(url);
    if (!url) reloading_ = false;
}

void LoomImageButton::cancelImageLoad() {
    picture_.cancel();
    finish();
}

void LoomImageButton::setHasBorder(bool hasBorder) {
    LoomPictureLoad::setHasBorder(*this, hasBorder);
}

}  // namespace norvi

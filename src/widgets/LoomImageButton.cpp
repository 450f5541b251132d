/*
 * A button that shows a server picture through LoomPictureBase, with the placeholder shown from
 * construction. Each picture goes to the background image while gb_image_ is set, otherwise to the
 * image. Loads and failures are reported to the delegate. Each outcome, and any cancel, ends in
 * finish.
 */
#include "widgets/LoomImageButton.h"

#include "platform/graphics/Image.h"

namespace norvi {

LoomImageButton::LoomImageButton(std::shared_ptr<Image> placeholder, std::weak_ptr<LoomImageButtonDelegate> delegate)
    : LoomPictureBase(std::move(placeholder), std::move(delegate), Rect()) {
    showPicture(placeholderImage());
}

void LoomImageButton::showPicture(std::shared_ptr<Image> image) {
    // gb_image_ is read on every show, so both the placeholder and a later picture follow the flag
    // as it stands.
    if (gb_image_)
        setBackgroundImage(std::move(image), ControlState::Normal);
    else
        setImage(std::move(image), ControlState::Normal);
}

void LoomImageButton::pictureLoaded(bool fromCache) {
    // A picture from the cache is a finished load too, but it is not reported.
    if (!fromCache) {
        if (auto d = delegate()) d->imageButtonLoadedImage(*this);
    }
    finish();
}

void LoomImageButton::pictureFailed(const std::string& error) {
    if (auto d = delegate()) d->imageButtonFailedToLoadImage(*this, error);
    finish();
}

void LoomImageButton::finish() {
    reloading_ = false;
    gb_image_ = false;
}

void LoomImageButton::setImageURL(const std::optional<std::string>& url) {
    reloading_ = true;
    picture().setImageURL(url);
    // No address brings no outcome, so nothing else would clear reloading_. A cached picture has
    // already cleared it through finish.
    if (!url) reloading_ = false;
}

void LoomImageButton::cancelImageLoad() {
    picture().cancel();
    finish();
}

}  // namespace norvi

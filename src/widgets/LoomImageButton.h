#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "widgets/LoomPictureBase.h"

namespace norvi {

class LoomImageButton;

class LoomImageButtonDelegate {
public:
    virtual ~LoomImageButtonDelegate() = default;
    virtual void imageButtonLoadedImage(LoomImageButton& /*button*/) {}
    virtual void imageButtonFailedToLoadImage(LoomImageButton& /*button*/, const std::string& /*error*/) {}
};

// A button showing a picture from the server: the placeholder until the picture has come through the
// image loader. While gb_image is set the picture goes to the background image instead of the image; the
// flag is cleared after every load, failure and cancel.
class LoomImageButton : public LoomPictureBase<Button, LoomImageButtonDelegate> {
public:
    explicit LoomImageButton(std::shared_ptr<Image> placeholder, std::weak_ptr<LoomImageButtonDelegate> delegate =
                                                                     std::weak_ptr<LoomImageButtonDelegate>());
    std::string className() const override { return "LoomImageButton"; }

    void setImageURL(const std::optional<std::string>& url);
    void cancelImageLoad();
    bool gb_image() const { return gb_image_; }
    void setGb_image(bool v) { gb_image_ = v; }
    bool isReloading() const { return reloading_; }

private:
    void showPicture(std::shared_ptr<Image> image) override;
    void pictureLoaded(bool fromCache) override;
    void pictureFailed(const std::string& error) override;
    // Every finished load, failure and cancel ends the reload and clears gb_image.
    void finish();

    bool gb_image_ = false;
    bool reloading_ = false;
};

}  // namespace norvi

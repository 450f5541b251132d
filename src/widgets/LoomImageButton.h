#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "widgets/LoomPictureLoad.h"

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
class LoomImageButton : public Button {
  public:
    explicit LoomImageButton(
        std::shared_ptr<Image> placeholder,
        std::weak_ptr<LoomImageButtonDelegate> delegate = std::weak_ptr<LoomImageButtonDelegate>());
    std::string className() const override { return "LoomImageButton"; }

    const std::optional<std::string>& imageURL() const { return picture_.imageURL(); }
    void setImageURL(const std::optional<std::string>& url);
    void cancelImageLoad();
    void setHasBorder(bool hasBorder);

    const std::shared_ptr<Image>& placeholderImage() const { return picture_.placeholderImage(); }
    void setPlaceholderImage(std::shared_ptr<Image> image) { picture_.setPlaceholderImage(std::move(image)); }
    std::shared_ptr<LoomImageButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LoomImageButtonDelegate> d) { delegate_ = std::move(d); }
    bool gb_image() const { return gb_image_; }
    void setGb_image(bool v) { gb_image_ = v; }
    bool isReloading() const { return reloading_; }

  private:
    void show(std::shared_ptr<Image> image);
    // Every finished load, failure and cancel ends the reload and clears gb_image.
    void finish();

    std::weak_ptr<LoomImageButtonDelegate> delegate_;
    bool gb_image_ = false;
    bool reloading_ = false;
    LoomPictureLoad picture_;
};

}  // namespace norvi

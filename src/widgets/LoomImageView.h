#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "widgets/LoomPictureLoad.h"

namespace norvi {

class GlobalVariables;
class LoomImageView;

class LoomImageViewDelegate {
  public:
    virtual ~LoomImageViewDelegate() = default;
    virtual void imageViewLoadedImage(LoomImageView& /*view*/) {}
    virtual void imageViewFailedToLoadImage(LoomImageView& /*view*/, const std::string& /*error*/) {}
};

// A picture from the server: the placeholder until the picture at the address has come through the image
// loader. Honours the pictures-on-Wi-Fi-only setting (`is_nopic` "1"): off Wi-Fi it loads nothing.
class LoomImageView : public ImageView {
  public:
    explicit LoomImageView(std::shared_ptr<Image> placeholder, std::weak_ptr<LoomImageViewDelegate> delegate =
                                                                   std::weak_ptr<LoomImageViewDelegate>());
    std::string className() const override { return "LoomImageView"; }

    const std::optional<std::string>& imageURL() const { return picture_.imageURL(); }
    void setImageURL(const std::optional<std::string>& url);
    // Stops waiting for the picture now wanted.
    void cancelImageLoad();
    // A 1-point border in white 0.85, or none.
    void setHasBorder(bool hasBorder);

    const std::shared_ptr<Image>& placeholderImage() const { return picture_.placeholderImage(); }
    void setPlaceholderImage(std::shared_ptr<Image> image) { picture_.setPlaceholderImage(std::move(image)); }
    std::shared_ptr<LoomImageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LoomImageViewDelegate> d) { delegate_ = std::move(d); }
    GlobalVariables* norviApp() const { return norviApp_; }

  private:
    std::weak_ptr<LoomImageViewDelegate> delegate_;
    GlobalVariables* norviApp_ = nullptr;
    LoomPictureLoad picture_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "widgets/LoomPictureBase.h"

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
class LoomImageView : public LoomPictureBase<ImageView, LoomImageViewDelegate> {
public:
    explicit LoomImageView(std::shared_ptr<Image> placeholder,
                           std::weak_ptr<LoomImageViewDelegate> delegate = std::weak_ptr<LoomImageViewDelegate>());
    std::string className() const override { return "LoomImageView"; }

    void setImageURL(const std::optional<std::string>& url);
    // Stops waiting for the picture now wanted.
    void cancelImageLoad();
    GlobalVariables* norviApp() const { return norviApp_; }

private:
    void showPicture(std::shared_ptr<Image> image) override;
    void pictureLoaded(bool fromCache) override;
    void pictureFailed(const std::string& error) override;

    GlobalVariables* norviApp_ = nullptr;
};

}  // namespace norvi

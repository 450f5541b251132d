#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace norvi {

class Image;

// Shows an image, or cycles through animation frames while animating. Not interactive by default.
// Pictures from the network are set through setImage by the loaders built on top of it.
class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    // Sized to the image, at (0, 0).
    explicit ImageView(std::shared_ptr<Image> image);
    std::string className() const override { return "ImageView"; }

    const std::shared_ptr<Image>& image() const { return image_; }
    virtual void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; }

    const std::vector<std::shared_ptr<Image>>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<std::shared_ptr<Image>> images);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double d) { animationDuration_ = d; }
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int n) { animationRepeatCount_ = n; }
    // Animating needs frames; the frame shown follows the run loop's clock.
    void startAnimating();
    void stopAnimating() { animating_ = false; }
    bool isAnimating() const;
    // What the view shows now: the current animation frame, the highlighted image or the image.
    std::shared_ptr<Image> displayedImage() const;

    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
    std::vector<std::shared_ptr<Image>> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool animating_ = false;
    double animationStart_ = 0;
};

// How describe() names an image: its resource name, or "WxH" for images made in code.
std::string describeImage(const Image* image);

}  // namespace norvi

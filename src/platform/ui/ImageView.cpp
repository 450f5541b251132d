/*
 * Implements an image view that is not interactive by default. It chooses what to show from the
 * animation frames, the highlighted image or the plain image. Animation is timed against the main
 * run loop's clock from the moment it starts, so displayedImage and isAnimating both depend on the
 * current time. draw and describeState build on displayedImage and the stored images.
 */
#include "platform/ui/ImageView.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

namespace norvi {

ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<Image> image) : image_(std::move(image)) {
    setUserInteractionEnabled(false);
    // The frame is placed at (0, 0) with the image's size. With no image, the frame is left as it
    // was.
    if (image_) setFrame(Rect(Point(), image_->size()));
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<std::shared_ptr<Image>> images) {
    animationImages_ = std::move(images);
    // Clearing the frames stops the animation. Setting new frames does not start it.
    if (animationImages_.empty()) animating_ = false;
}

void ImageView::startAnimating() {
    if (animationImages_.empty()) return;
    animating_ = true;
    // Restarting resets the phase, because the start time is taken again.
    animationStart_ = RunLoop::main().now();
}

bool ImageView::isAnimating() const {
    if (!animating_ || animationImages_.empty()) return false;
    // A repeat count of zero or less means the animation runs until it is stopped.
    if (animationRepeatCount_ <= 0) return true;
    // Without a set duration, each frame lasts 1/30 s. For example, 15 frames give 0.5 s, and a
    // repeat count of 2 keeps the view animating for 1 s after the start.
    double duration = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
    return RunLoop::main().now() - animationStart_ < duration * animationRepeatCount_;
}

std::shared_ptr<Image> ImageView::displayedImage() const {
    if (isAnimating()) {
        double duration = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
        double elapsed = RunLoop::main().now() - animationStart_;
        // Gives the fraction of the current cycle. With 15 frames over 0.5 s and 0.7 s elapsed:
        // fmod gives 0.2, the phase is 0.4 and the index is 6.
        double phase = std::fmod(elapsed, duration) / duration;
        auto index = static_cast<std::size_t>(phase * animationImages_.size());
        // Guards against rounding that would push the index up to the frame count.
        if (index >= animationImages_.size()) index = animationImages_.size() - 1;
        return animationImages_[index];
    }
    // An animation takes precedence over highlighting, and the highlighted image is used only when
    // one is set.
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

// The size comes from image_, not from the frame being shown. With no image, the result is a zero
// size whatever size is offered.
Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size(); }

void ImageView::draw(GraphicsContext& ctx, const Rect& rect) {
    auto img = displayedImage();
    if (!img) return;
    Rect target = rect;
    Size s = img->size();
    // In Center mode the image is drawn at its natural size, centred in rect. Every other mode
    // draws it into rect itself.
    if (contentMode() == ContentMode::Center)
        target = Rect(rect.midX() - s.width / 2, rect.midY() - s.height / 2, s.width, s.height);
    ctx.drawImage(*img, target, rect);
}

void ImageView::describeState(std::vector<std::string>& parts) const {
    if (image_) parts.push_back("image=" + describeImage(image_.get()));
    if (highlightedImage_) parts.push_back("highlightedImage=" + describeImage(highlightedImage_.get()));
    if (highlighted_) parts.push_back("highlighted");
    if (!animationImages_.empty()) parts.push_back("frames=" + std::to_string(animationImages_.size()));
    if (isAnimating()) parts.push_back("animating");
    View::describeState(parts);
}

// A named image is written as its quoted name. An unnamed one is written as its width and height,
// for example 40x30.
std::string describeImage(const Image* image) {
    if (!image) return "none";
    if (!image->name().empty()) return quotedText(image->name());
    return formatNumber(image->size().width) + "x" + formatNumber(image->size().height);
}

}  // namespace norvi

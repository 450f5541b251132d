/*
 * Shows a rating on five image views and turns touches into ratings. setImagesDeselected must run
 * first, since it loads the images, sizes the stars and builds them. displayRating then picks each
 * star's image, rounds the value down to a half step, stores it and tells the delegate. Each touch
 * handler maps the x position to a value and displays it.
 */
#include "widgets/RatingView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

namespace norvi {

void RatingView::setImagesDeselected(const std::string& deselectedName,
                                     const std::optional<std::string>& partlySelectedName,
                                     const std::string& fullSelectedName, bool canTouch,
                                     std::weak_ptr<RatingViewDelegate> delegate) {
    unselectedImage_ = Image::named(deselectedName);
    // Without a half-star name the half star uses the empty image, so half steps look empty.
    partlySelectedImage_ = partlySelectedName ? Image::named(*partlySelectedName) : unselectedImage_;
    fullySelectedImage_ = Image::named(fullSelectedName);
    canTouch_ = canTouch;
    viewDelegate_ = std::move(delegate);

    width_ = 0;
    height_ = 0;
    for (auto& image : {fullySelectedImage_, partlySelectedImage_, unselectedImage_}) {
        if (!image) continue;
        width_ = std::max(width_, static_cast<float>(image->size().width));
        height_ = std::max(height_, static_cast<float>(image->size().height));
    }
    starRating_ = 0;
    lastRating_ = 0;

    // A new configuration replaces the stars of the last one rather than piling new ones on top.
    for (auto& star : stars_) {
        if (star) star->removeFromSuperview();
    }
    for (int k = 0; k < 5; ++k) {
        auto star = std::make_shared<ImageView>(Rect(k * width_, 0, width_, height_));
        star->setImage(unselectedImage_);
        star->setUserInteractionEnabled(false);
        addSubview(star);
        stars_[k] = star;
    }
    // The frame keeps its origin and becomes five stars wide; for example, 24 × 20 images give 120
    // × 20.
    setFrame(Rect(frame().origin, Size(5 * width_, height_)));
}

void RatingView::displayRating(float r) {
    for (auto& star : stars_) {
        if (star) star->setImage(unselectedImage_);
    }
    // With touch on, a value from 0 up to under 0.5 still fills the first star, though the stored
    // rating becomes 0.
    if (canTouch_ && r >= 0 && r < 0.5f && stars_[0]) stars_[0]->setImage(fullySelectedImage_);
    for (int k = 1; k <= 5; ++k) {
        if (!stars_[k - 1]) continue;
        // Star k shows half at k − 0.5 and full at k. For example, 2.7 gives stars 1 and 2 full
        // and star 3 half.
        if (r >= k - 0.5f) stars_[k - 1]->setImage(partlySelectedImage_);
        if (r >= static_cast<float>(k)) stars_[k - 1]->setImage(fullySelectedImage_);
    }
    float stored = r;
    if (r >= 5) {
        stored = 5;
    } else if (r >= 0) {
        // The stored value rounds down to a half step: 2.7 becomes floor(5.4) / 2 = 2.5.
        stored = std::floor(r * 2) / 2;
    }
    starRating_ = stored;
    lastRating_ = stored;
    if (auto d = viewDelegate_.lock()) d->ratingChanged2(tag(), stored);
}

bool RatingView::handleTouch(Point p) {
    if (!canTouch_) return false;
    // Without a star width a touch gives no usable value.
    if (width_ <= 0) return true;
    float x = static_cast<float>(p.x);
    // The x position is measured in star widths, so 2.3 widths gives 2.3. Anything past 4.5 widths
    // counts as 5, so the last star fills before the right edge.
    float c = x > 4.5f * width_ ? 5.0f : x / width_;
    // A negative x is ignored, as is a value equal to the last stored one.
    if (c >= 0 && c <= 5 && c != lastRating_) displayRating(c);
    return true;
}

bool RatingView::touchesBegan(Point p) { return handleTouch(p); }
bool RatingView::touchesMoved(Point p) { return handleTouch(p); }
bool RatingView::touchesEnded(Point p) { return handleTouch(p); }

}  // namespace norvi

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

class Image;
class ImageView;

// What a rating view reports: ratingChanged2 after every display (with the view's tag and the stored
// rating). ratingChanged is part of the interface but never sent.
class RatingViewDelegate {
public:
    virtual ~RatingViewDelegate() = default;
    virtual void ratingChanged2(std::int64_t tag, float newRating) = 0;
    virtual void ratingChanged(float newRating) = 0;
};

// Five stars showing a rating from 0 to 5 in half steps; with touch input on, touching or dragging along
// the stars sets the rating.
class RatingView : public View {
public:
    RatingView() = default;
    explicit RatingView(const Rect& frame) : View(frame) {}
    std::string className() const override { return "RatingView"; }

    // Loads the star images by name (no half-star name: the empty star), sizes one star to the largest of
    // the three images, and builds five empty stars in place of any earlier ones.
    void setImagesDeselected(const std::string& deselectedName, const std::optional<std::string>& partlySelectedName,
                             const std::string& fullSelectedName, bool canTouch,
                             std::weak_ptr<RatingViewDelegate> delegate);
    // Shows r, stores its half step (5 for 5 and above; a negative r as it is) and reports it.
    void displayRating(float rating);
    float rating() const { return starRating_; }

    const std::shared_ptr<ImageView>& s1() const { return stars_[0]; }
    const std::shared_ptr<ImageView>& s2() const { return stars_[1]; }
    const std::shared_ptr<ImageView>& s3() const { return stars_[2]; }
    const std::shared_ptr<ImageView>& s4() const { return stars_[3]; }
    const std::shared_ptr<ImageView>& s5() const { return stars_[4]; }
    // Star k (1 ... 5).
    std::shared_ptr<ImageView> star(int k) const { return k >= 1 && k <= 5 ? stars_[k - 1] : nullptr; }

    const std::shared_ptr<Image>& unselectedImage() const { return unselectedImage_; }
    const std::shared_ptr<Image>& partlySelectedImage() const { return partlySelectedImage_; }
    const std::shared_ptr<Image>& fullySelectedImage() const { return fullySelectedImage_; }
    bool canTouch() const { return canTouch_; }
    float starWidth() const { return width_; }
    float starHeight() const { return height_; }
    float lastRating() const { return lastRating_; }

    bool touchesBegan(Point p) override;
    bool touchesMoved(Point p);
    bool touchesEnded(Point p) override;

private:
    bool handleTouch(Point p);

    std::array<std::shared_ptr<ImageView>, 5> stars_;
    std::shared_ptr<Image> unselectedImage_;
    std::shared_ptr<Image> partlySelectedImage_;
    std::shared_ptr<Image> fullySelectedImage_;
    bool canTouch_ = false;
    std::weak_ptr<RatingViewDelegate> viewDelegate_;
    float width_ = 0;
    float height_ = 0;
    float starRating_ = 0;
    float lastRating_ = 0;
};

}  // namespace norvi

/*
 * Builds the store detail's head row. The constructor lays out, once, the dark strip with the name
 * label, the stars and the average text, sized from the screen width. setCellContent fills those
 * and rebuilds the photo area on every call. showPhotos first removes any picture or carousel left
 * from a previous store. It then shows one aspect-filled picture for zero or one gallery photo,
 * using the cover picture when the gallery is empty, or a carousel for two or more. Either is
 * inserted at index 0, below the strip and the bottom line.
 */
#include "merchants/MerchantDetailsHeadCell.h"

#include <cstdio>
#include <vector>

#include "merchants/Merchant.h"
#include "merchants/MerchantDetailsImg.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/RatingView.h"

namespace norvi {

namespace {

// Height of the strip over the photos' bottom. With W 375 the row is 375 × 0.607 = 227.625 points,
// so the strip starts at 177.625.
constexpr double kHeadStripHeight = 50;
// Kept by the carousel only: it never turns its pages by itself.
constexpr double kHeadCarouselInterval = 10;

double headRowWidth() { return Screen::main().bounds().width(); }

// A photo page: the placeholder until the picture comes, filling the area, no border.
std::shared_ptr<ImageView> makeHeadPhoto(const Rect& frame, const std::string& url) {
    auto photo = std::make_shared<ImageView>(frame);
    photo->setContentMode(ContentMode::ScaleAspectFill);
    photo->setClipsToBounds(true);
    homerow::loadPicture(photo, url);
    return photo;
}

}  // namespace

MerchantDetailsHeadCell::MerchantDetailsHeadCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = headRowWidth();
    const double H = rowHeight(W);
    setFrame(Rect(0, 0, W, H));

    // The strip sits on the row's last 50 points; its 0.2-alpha black keeps the white texts
    // readable over any photo.
    titleView_ = std::make_shared<View>(Rect(0, H - kHeadStripHeight, W, kHeadStripHeight));
    titleView_->setBackgroundColor(Color::gray(0, 0.2));
    contentView()->addSubview(titleView_);

    titleLabel_ = homerow::makeLabel(Rect(10, 5, W - 16, 21), 14, Color::white());
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateTail);
    titleView_->addSubview(titleLabel_);

    ratingView_ = std::make_shared<RatingView>(Rect(10, 28, 110, 22));
    ratingView_->setImagesDeselected("0.png", std::string("1.png"), "2.png", false, {});
    ratingView_->displayRating(0);
    titleView_->addSubview(ratingView_);

    commentCountLabel_ = homerow::makeLabel(Rect(90, 26, 60, 22), 13, Color::white());
    titleView_->addSubview(commentCountLabel_);

    contentView()->addSubview(homerow::makeLine(Rect(0, H - 0.5, W, 0.5)));
}

void MerchantDetailsHeadCell::setCellContent(const Merchant& merchant) {
    showPhotos(merchant);
    titleLabel_->setText(homerow::text(merchant.name()));
    ratingView_->displayRating(merchant.avg_point());
    char average[32];
    // The same value the stars show, with one decimal; an avg_point of 3.46 reads "3.5".
    std::snprintf(average, sizeof average, "%.1f", static_cast<double>(merchant.avg_point()));
    commentCountLabel_->setText(average);
}

void MerchantDetailsHeadCell::showPhotos(const Merchant& merchant) {
    // A reused cell drops the photos of the store it showed before.
    if (pictureView_) pictureView_->removeFromSuperview();
    if (carousel_) carousel_->removeFromSuperview();
    pictureView_.reset();
    carousel_.reset();

    const double W = headRowWidth();
    const Rect area(0, 0, W, rowHeight(W));
    std::vector<std::string> urls;
    if (merchant.photo_gallery()) {
        // A null gallery entry still adds a page, with an empty address.
        for (const auto& photo : *merchant.photo_gallery()) urls.push_back(photo ? photo->image() : std::string());
    }

    // Fewer than two addresses take one picture; with none, the store's cover picture, or the
    // empty text when it has no cover.
    if (urls.size() < 2) {
        pictureView_ = makeHeadPhoto(area, urls.empty() ? homerow::text(merchant.preview()) : urls.front());
        contentView()->insertSubview(pictureView_, 0);
        return;
    }
    std::vector<std::shared_ptr<View>> pages;
    for (const std::string& url : urls) pages.push_back(makeHeadPhoto(area, url));
    carousel_ = CarouflowView2::carouflowViewWithFrame(area, pages);
    // The delegate is set only when the cell is already owned by a shared_ptr. The aliasing
    // pointer shares the cell's ownership while pointing at its delegate base.
    if (auto self = weak_from_this().lock())
        carousel_->setDelegate(
            std::shared_ptr<CarouflowView2Delegate>(self, static_cast<CarouflowView2Delegate*>(this)));
    carousel_->setPageControlAliment(0);
    carousel_->setPageControlDotSize(Size(4, 4));
    carousel_->setAutoScrollTimeInterval(kHeadCarouselInterval);
    contentView()->insertSubview(carousel_, 0);
}

void MerchantDetailsHeadCell::carouflowView(CarouflowView2&, std::int64_t) {}

}  // namespace norvi

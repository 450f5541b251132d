#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "widgets/CarouflowView2.h"

namespace norvi {

class ImageView;
class Label;
class Merchant;
class RatingView;
class View;

// The store detail's head row, W x 0.607 points: the store's photos (one picture, or a carousel for two or
// more), and over their bottom 50 points a dark strip with the name, the stars and the average rating.
// A tap on a photo does nothing.
class MerchantDetailsHeadCell : public TableViewCell, public CarouflowView2Delegate {
public:
    // The row's height for a screen width.
    static double rowHeight(double screenWidth) { return screenWidth * 0.607; }

    explicit MerchantDetailsHeadCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "MerchantDetailsHeadCell"; }

    // Shows the store: the gallery when it has photos, else the cover picture; its name and rating. A cell
    // filled again shows only the new store's photos.
    void setCellContent(const Merchant& merchant);

    // CarouflowView2Delegate: a photo tap has no effect.
    void carouflowView(CarouflowView2& view, std::int64_t index) override;

    const std::shared_ptr<View>& titleView() const { return titleView_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<RatingView>& ratingView() const { return ratingView_; }
    // The average rating as "%.1f".
    const std::shared_ptr<Label>& commentCountLabel() const { return commentCountLabel_; }
    // What shows the photos: the one picture (null while a carousel shows them) or the carousel (null
    // otherwise).
    const std::shared_ptr<ImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<CarouflowView2>& carousel() const { return carousel_; }

private:
    void showPhotos(const Merchant& merchant);

    std::shared_ptr<View> titleView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<RatingView> ratingView_;
    std::shared_ptr<Label> commentCountLabel_;
    std::shared_ptr<ImageView> pictureView_;
    std::shared_ptr<CarouflowView2> carousel_;
};

}  // namespace norvi

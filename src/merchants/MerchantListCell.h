#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class ImageView;
class Label;
class MerchantList;
class RatingView;

// The merchant list's row, 91 points high: picture, name, rating stars, comment count, distance and
// address.
class MerchantListCell : public TableViewCell {
public:
    static constexpr double kRowHeight = 91;

    MerchantListCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "MerchantListCell"; }

    void setCellContent(const MerchantList& merchant);

    // The distance the row shows for the server's metres: "" for exactly 0 (the label is hidden),
    // "<0.1km" below 100, "%.1fkm" up to 10000, and ">10km" beyond and for a negative distance.
    static std::string distanceText(float metres);

    const std::shared_ptr<ImageView>& merchantImg() const { return merchantImg_; }
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<RatingView>& ratingView() const { return ratingView_; }
    const std::shared_ptr<Label>& commentCountLabel() const { return commentCountLabel_; }
    const std::shared_ptr<Label>& distanceLabel() const { return distanceLabel_; }
    const std::shared_ptr<Label>& addressLabel() const { return addressLabel_; }

private:
    std::shared_ptr<ImageView> merchantImg_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<RatingView> ratingView_;
    std::shared_ptr<Label> commentCountLabel_;
    std::shared_ptr<Label> distanceLabel_;
    std::shared_ptr<Label> addressLabel_;
};

}  // namespace norvi

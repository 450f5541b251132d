#pragma once

#include <memory>
#include <string>

#include "deals/GoodsDetailLinkRow.h"

namespace norvi {

class Goods;
class GoodsDetailCell3Delegate;
class RatingView;

// The goods detail's rating row: the average rating in stars at the left, "%d人评分" with the number of
// ratings at the right and the arrow; a tap tells the delegate to open the comments.
class GoodsDetailCell3 : public GoodsDetailLinkRow {
public:
    explicit GoodsDetailCell3(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "GoodsDetailCell3"; }

    void setCellContent(const Goods& goods);
    // The row's current height.
    double getCellHeight() const;
    void goCommentList();

    // The whole row.
    const std::shared_ptr<Button>& checkCommentBtn() const { return linkButton(); }
    const std::shared_ptr<RatingView>& ratingView() const { return ratingView_; }
    std::shared_ptr<GoodsDetailCell3Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GoodsDetailCell3Delegate> d) { delegate_ = std::move(d); }

private:
    std::shared_ptr<RatingView> ratingView_;
    std::weak_ptr<GoodsDetailCell3Delegate> delegate_;
};

}  // namespace norvi

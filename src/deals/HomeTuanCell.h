#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "deals/CatalogueRowBase.h"

namespace norvi {

class ImageView;
class Label;
class TuanGoods;
class View;

// A catalogue row of one group-buy deal or goods: picture with the "new today" and "no reservation"
// badges, title, distance, description, the current price, the struck original price after it and the
// number sold.
class HomeTuanCell : public CatalogueRowBase {
public:
    HomeTuanCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "HomeTuanCell"; }

    // Fills the row from the item; `distance` is the item's distance in whole metres.
    void setCellContent(const TuanGoods& goods, std::int32_t distance);

    const std::shared_ptr<ImageView>& todayNewImg() const { return todayNewImg_; }
    const std::shared_ptr<ImageView>& freeBookingImg() const { return freeBookingImg_; }
    const std::shared_ptr<Label>& currentPriceLabel() const { return currentPriceLabel_; }
    const std::shared_ptr<Label>& originalPriceLabel() const { return originalPriceLabel_; }
    const std::shared_ptr<View>& originalPriceLineView() const { return originalPriceLineView_; }
    const std::shared_ptr<Label>& soldNumLabel() const { return soldNumLabel_; }

private:
    // Shows the badge over the picture, or takes it off the row.
    void showBadge(const std::shared_ptr<ImageView>& badge, bool shown);

    std::shared_ptr<ImageView> todayNewImg_;
    std::shared_ptr<ImageView> freeBookingImg_;
    std::shared_ptr<Label> currentPriceLabel_;
    std::shared_ptr<Label> originalPriceLabel_;
    std::shared_ptr<View> originalPriceLineView_;
    std::shared_ptr<Label> soldNumLabel_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class ImageView;
class Label;
class ShopCart;

// One cart line at checkout: the goods picture, its title, the quantity, and the unit and line prices (or the
// points of a points cart). 95 points high with a hairline along its bottom.
class ConfirmOrderGoodsCell : public TableViewCell {
public:
    static constexpr double kHeight = 95;

    ConfirmOrderGoodsCell(Style style, const std::string& reuseIdentifier);
    std::string className() const override { return "ConfirmOrderGoodsCell"; }

    // Fills the row from the line; a non-zero isScore shows points instead of prices.
    void setCellGoods(const std::shared_ptr<ShopCart>& line, std::int32_t isScore);

    const std::shared_ptr<ImageView>& goodImg() const { return goodImg_; }
    const std::shared_ptr<Label>& goodNameLabel() const { return goodNameLabel_; }
    const std::shared_ptr<Label>& goodNumLabel() const { return goodNumLabel_; }
    const std::shared_ptr<Label>& goodPriceLabel() const { return goodPriceLabel_; }
    const std::shared_ptr<Label>& goodTotalPriceLabel() const { return goodTotalPriceLabel_; }
    // The line shown (the cell keeps the shared record).
    const std::shared_ptr<ShopCart>& line() const { return line_; }

private:
    std::shared_ptr<ImageView> goodImg_;
    std::shared_ptr<Label> goodNameLabel_;
    std::shared_ptr<Label> goodNumLabel_;
    std::shared_ptr<Label> goodPriceLabel_;
    std::shared_ptr<Label> goodTotalPriceLabel_;
    std::shared_ptr<ShopCart> line_;
};

}  // namespace norvi

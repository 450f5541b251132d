/*
 * Declares the goods row cell, which owns its subviews through shared pointers and lets callers
 * read, not replace, its labels and strike line.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class DistributionShop;
class ImageView;
class Label;
class View;

// A goods row of the member's shop page: picture, name, the current price and the struck-through origin
// price.
class DistributionShopCell : public TableViewCell {
public:
    // The height the table must give this row; the constructor's bottom separator ends exactly at
    // 106.
    static constexpr double kHeight = 106;

    DistributionShopCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "DistributionShopCell"; }

    // Overwrites the picture, every text and the strike line's frame, so a reused cell keeps
    // nothing of its last goods.
    void setCellContent(const DistributionShop& goods);

    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<Label>& currentPriceLabel() const { return currentPriceLabel_; }
    const std::shared_ptr<Label>& originPriceLabel() const { return originPriceLabel_; }
    const std::shared_ptr<View>& strikeLine() const { return strikeLine_; }

private:
    std::shared_ptr<ImageView> picture_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<Label> currentPriceLabel_;
    std::shared_ptr<Label> originPriceLabel_;
    std::shared_ptr<View> strikeLine_;
};

}  // namespace norvi

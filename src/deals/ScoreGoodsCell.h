#pragma once

#include <memory>
#include <string>

#include "deals/CatalogueRowBase.h"

namespace norvi {

class Label;
class TuanGoods;
class View;

// A catalogue row of one score good: picture, title, description, the price in points, the struck
// original price when there is one, and the number exchanged.
class ScoreGoodsCell : public CatalogueRowBase {
public:
    ScoreGoodsCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "ScoreGoodsCell"; }

    void setCellContent(const TuanGoods& goods);

    const std::shared_ptr<Label>& needScoreLabel() const { return needScoreLabel_; }
    const std::shared_ptr<Label>& originalPriceLabel() const { return originalPriceLabel_; }
    const std::shared_ptr<View>& originalPriceLineView() const { return originalPriceLineView_; }
    const std::shared_ptr<Label>& soldNumLabel() const { return soldNumLabel_; }

private:
    std::shared_ptr<Label> needScoreLabel_;
    std::shared_ptr<Label> originalPriceLabel_;
    std::shared_ptr<View> originalPriceLineView_;
    std::shared_ptr<Label> soldNumLabel_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>

#include "affiliate/AffiliateGoodsRow.h"

namespace norvi {

class MyDistribution;
class View;

// Told of a tap on a market row's "我要分销", with the row number as decimal text.
class MarketDistributionCellDelegate {
public:
    virtual ~MarketDistributionCellDelegate() = default;
    virtual void leftBtn(const std::string& rowStr) = 0;
};

// A goods row of the market: the commission, the struck-through current price and "我要分销".
class MarketDistributionCell : public AffiliateGoodsRow {
public:
    MarketDistributionCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "MarketDistributionCell"; }

    void setCellContent(const MyDistribution& goods, const std::string& row);

    const std::shared_ptr<View>& currentPriceLineView() const { return currentPriceLineView_; }
    const std::shared_ptr<Button>& leftBtn() const { return leftBtn_; }
    void setDelegate(std::weak_ptr<MarketDistributionCellDelegate> d) { delegate_ = std::move(d); }
    void leftBtnAction();

private:
    std::shared_ptr<View> currentPriceLineView_;
    std::shared_ptr<Button> leftBtn_;
    std::weak_ptr<MarketDistributionCellDelegate> delegate_;
};

}  // namespace norvi

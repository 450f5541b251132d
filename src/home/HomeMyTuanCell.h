#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/HomeTwoTilesCell.h"

namespace norvi {

class TuanGoods;

// Told of a tap on a product's picture: its position in the list as decimal text and the row's type text
// ("0" deals, "1" goods).
class HomeMyTuanCellDelegate {
public:
    virtual ~HomeMyTuanCellDelegate() = default;
    virtual void goGoodsDetails(const std::string& index, const std::string& typeStr) = 0;
};

// The home page's row of two products (deals or goods): picture, name, price and number sold.
class HomeMyTuanCell : public HomeTwoTilesCell {
public:
    HomeMyTuanCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "HomeMyTuanCell"; }

    // Shows the items 2r and 2r + 1 of the list and keeps the type text for taps.
    void setCellContent(const std::vector<std::shared_ptr<TuanGoods>>& list, std::uint64_t row,
                        const std::string& typeStr);
    void goGoodsDetailsAction(Control& button);

    // "12.50元" for a price with a fractional part, "12元" without, from the server's decimal text.
    static std::string priceText(const std::string& price);
    static std::string soldText(std::int32_t buyCount);

    std::shared_ptr<Label> currentPriceLabel1() const { return currentPriceLabels_[0]; }
    std::shared_ptr<Label> currentPriceLabel2() const { return currentPriceLabels_[1]; }
    std::shared_ptr<Label> originalPriceLabel1() const { return originalPriceLabels_[0]; }
    std::shared_ptr<Label> originalPriceLabel2() const { return originalPriceLabels_[1]; }
    const std::string& typeStr() const { return typeStr_; }
    std::shared_ptr<HomeMyTuanCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<HomeMyTuanCellDelegate> d) { delegate_ = std::move(d); }

protected:
    void pictureTapped(Control& button) override { goGoodsDetailsAction(button); }

private:
    std::shared_ptr<Label> currentPriceLabels_[2];
    std::shared_ptr<Label> originalPriceLabels_[2];
    std::string typeStr_;
    std::weak_ptr<HomeMyTuanCellDelegate> delegate_;
};

}  // namespace norvi

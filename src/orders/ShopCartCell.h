#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class ImageView;
class Label;
class ShopCart;
class ShopCartCellDelegate;

// The row of one cart line: picture, title, the quantity between − and +, unit price and line total, and a
// delete button. The row edits the line record it shows (shared with the cart), holding the quantity within
// 1 ≤ number ≤ max, works the line total out again after each change, tells the delegate and posts
// `setBadge` "3"; a tap the bounds block changes and posts nothing. Nothing is sent to the server from here.
class ShopCartCell : public TableViewCell {
public:
    static constexpr double kHeight = 125;

    explicit ShopCartCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "ShopCartCell"; }

    // Shows the line (kept, not copied) in a money cart or, with a non-zero flag, a points cart. The row index
    // takes no part in what is shown.
    void setCellContent(const std::shared_ptr<ShopCart>& line, int row, std::int32_t is_score);

    void delAction();
    void decNumAction();
    void incNumAction();

    std::shared_ptr<ShopCartCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ShopCartCellDelegate> d) { delegate_ = std::move(d); }

    // A money text as the cart shows it, from the server's decimal text: "￥" and the amount, without decimals
    // when it is whole ("￥12", "￥12.50").
    static std::string priceText(const std::string& amount);
    // The line total after a local change: the unit price times the quantity, worked out exactly on the
    // decimal text and then shown as priceText does ("￥15" for 0.6 × 25, "￥0.30" for 0.1 × 3).
    static std::string lineTotalText(const std::string& unitPrice, std::int32_t number);

    const std::shared_ptr<ShopCart>& shopCart() const { return shopCart_; }
    std::int32_t isScore() const { return isScore_; }
    const std::shared_ptr<ImageView>& goodsImg() const { return goodsImg_; }
    const std::shared_ptr<Button>& delBtn() const { return delBtn_; }
    const std::shared_ptr<Label>& goodsNameLabel() const { return goodsNameLabel_; }
    const std::shared_ptr<Button>& decBtn() const { return decBtn_; }
    const std::shared_ptr<Button>& numView() const { return numView_; }
    const std::shared_ptr<Button>& addBtn() const { return addBtn_; }
    const std::shared_ptr<Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<Label>& totalPriceLabel() const { return totalPriceLabel_; }

private:
    // A step of the quantity by +1 or −1 when the bounds allow it.
    void stepNumber(int step);
    void showNumber();

    std::shared_ptr<ImageView> goodsImg_;
    std::shared_ptr<Button> delBtn_;
    std::shared_ptr<Label> goodsNameLabel_;
    std::shared_ptr<Button> decBtn_;
    std::shared_ptr<Button> numView_;
    std::shared_ptr<Button> addBtn_;
    std::shared_ptr<Label> priceLabel_;
    std::shared_ptr<Label> totalPriceLabel_;
    std::shared_ptr<ShopCart> shopCart_;
    std::int32_t isScore_ = 0;
    std::weak_ptr<ShopCartCellDelegate> delegate_;
};

}  // namespace norvi

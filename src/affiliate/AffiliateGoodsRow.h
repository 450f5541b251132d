#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class ImageView;
class Label;
class MyDistribution;

// What the affiliate goods rows share (the member's goods and the market): the 106-point row with the
// goods picture and its "已过期" strip, the two-line title, the commission and a second line beside it, and
// the separator at the foot. A row adds its buttons.
class AffiliateGoodsRow : public TableViewCell {
public:
    static constexpr double kHeight = 106;

    AffiliateGoodsRow(Style style, std::string reuseIdentifier);

    const std::shared_ptr<ImageView>& goodsImg() const { return goodsImg_; }
    const std::shared_ptr<Label>& overdueLabel() const { return overdueLabel_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Label>& commissionLabel() const { return commissionLabel_; }
    const std::shared_ptr<Label>& currentPriceLabel() const { return currentPriceLabel_; }
    const std::string& rowStr() const { return rowStr_; }

    // A button of the row's look: 80 x 26 at x, font 15, a thin grey border.
    static std::shared_ptr<Button> makeButton(double x, const std::string& title);

protected:
    // The row text, the picture (in grey with the strip when the goods' sale has ended) and the title.
    void fillGoods(const MyDistribution& goods, const std::string& row);
    // The commission text at its width plus 15, then the second line from where it ends, its width within
    // 200 points plus 18.
    void fillLines(const std::string& commission, const std::string& second);

private:
    std::shared_ptr<ImageView> goodsImg_;
    std::shared_ptr<Label> overdueLabel_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> commissionLabel_;
    std::shared_ptr<Label> currentPriceLabel_;
    std::string rowStr_;
};

}  // namespace norvi

/*
 * Adds a strike line over the current price and a filled "我要分销" button to the shared goods row. A
 * tap finds its row through the view tree and hands the row's number text to the weakly held
 * delegate.
 */
#include "affiliate/MarketDistributionCell.h"

#include "affiliate/MyDistribution.h"
#include "core/MoneyText.h"
#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

MarketDistributionCell::MarketDistributionCell(Style style, std::string reuseIdentifier)
    : AffiliateGoodsRow(style, std::move(reuseIdentifier)) {
    // The line starts with zero width, and setCellContent sizes it from the price label.
    currentPriceLineView_ = std::make_shared<View>(Rect(105, 51, 0, 0.8));
    currentPriceLineView_->setBackgroundColor(Color::gray(0.24, 0.2));
    contentView()->addSubview(currentPriceLineView_);
    leftBtn_ = makeButton(105, "我要分销");
    leftBtn_->setTitleColor(Color::white(), ControlState::Normal);
    leftBtn_->setBackgroundColor(Theme::accent());
    leftBtn_->addTarget(
        [](Control& sender) {
            // The row is looked up when the button is tapped, so a reused cell reports the row it
            // shows at that moment.
            if (auto* row = sender.nearestAncestor<MarketDistributionCell>()) row->leftBtnAction();
        },
        ControlEvent::TouchUpInside);
    contentView()->addSubview(leftBtn_);
}

void MarketDistributionCell::leftBtnAction() {
    if (auto d = delegate_.lock()) d->leftBtn(rowStr());
}

void MarketDistributionCell::setCellContent(const MyDistribution& goods, const std::string& row) {
    fillGoods(goods, row);
    fillLines("佣金:" + MoneyText::wholeOrTwoDecimals(goods.fx_salary_money()) + "元",
              "现价:" + MoneyText::wholeOrTwoDecimals(goods.current_price()) + "元");
    // The line strikes through the price text.
    const Rect price = currentPriceLabel()->frame();
    // For a price label at x 105 and 100 wide, the line starts at 103 and is 86 long (100 − 18 +
    // 4), 10 points below the label's top.
    currentPriceLineView_->setFrame(Rect(price.x() - 2, price.y() + 10, price.width() - 18 + 4, 0.8));
}

}  // namespace norvi

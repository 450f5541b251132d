/*
 * Lays out and fills a catalogue row for a good bought with points. The shared base supplies the
 * picture, title and description. This row adds the points price, an optional struck original
 * price and the exchanged count along the bottom.
 */
#include "deals/ScoreGoodsCell.h"

#include <cstdio>

#include "core/MoneyText.h"
#include "home/TuanGoods.h"
#include "platform/ui/Label.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

ScoreGoodsCell::ScoreGoodsCell(Style style, std::string reuseIdentifier)
    : CatalogueRowBase(style, std::move(reuseIdentifier), Parts{0, true}) {
    // The title is narrowed to the screen width less 180.
    homerow::setWidth(*titleLabel(), screenWidth() - 180);
    needScoreLabel_ = addBottomLabel(kTextX, 0, 16);
    needScoreLabel_->setTextColor(homerow::accentColor());
    originalPriceLabel_ = addBottomLabel(kTextX, 0, 13);
    originalPriceLineView_ = homerow::makeLine(Rect(kTextX, kBottomY, 0, 0.8));
    originalPriceLineView_->setBackgroundColor(Color::gray(0.6));
    contentView()->addSubview(originalPriceLineView_);
    soldNumLabel_ = addBottomCount();
}

void ScoreGoodsCell::setCellContent(const TuanGoods& goods) {
    showItem(goods.icon(), goods.sub_name(), goods.brief());

    char text[64];
    std::snprintf(text, sizeof text, "%d积分", static_cast<int>(goods.deal_score()));
    homerow::fitText(*needScoreLabel_, text, 15);

    // A zero original price hides both the price label and its strike line. Otherwise
    // placeStruckPrice sets that price, to one place and followed by "元", beside the points price.
    const bool struck = !MoneyText::isZero(goods.origin_price());
    originalPriceLabel_->setHidden(!struck);
    originalPriceLineView_->setHidden(!struck);
    if (struck)
        homerow::placeStruckPrice(*needScoreLabel_, *originalPriceLabel_, *originalPriceLineView_,
                                  MoneyText::fixed(goods.origin_price(), 1) + "元");

    std::snprintf(text, sizeof text, "已兑换%d", static_cast<int>(goods.buy_count()));
    soldNumLabel_->setText(text);
}

}  // namespace norvi

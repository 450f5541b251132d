/*
 * Builds the two-product row on HomeTwoTilesCell. Each tile gets a two-line centred name under the
 * picture, then a price label at the left and a sold-count label at the right on one line.
 * setCellContent keeps the type text and fills the tiles through showRow. A picture tap passes the
 * tag as decimal text, with that type text, to the delegate.
 */
#include "home/HomeMyTuanCell.h"

#include <cstdio>

#include "core/MoneyText.h"
#include "home/TuanGoods.h"
#include "platform/ui/Label.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

Rect nameFrame() {
    // The name sits directly under the shared picture frame, 40 tall and inset 5 each side. Both
    // tiles pass this same frame.
    const double c = HomeTwoTilesCell::columnWidth();
    return Rect(5, HomeTwoTilesCell::pictureFrame().maxY(), c - 10, 40);
}

}  // namespace

HomeMyTuanCell::HomeMyTuanCell(Style style, std::string reuseIdentifier)
    : HomeTwoTilesCell(style, std::move(reuseIdentifier), nameFrame(), nameFrame()) {
    const double c = columnWidth();
    // q is the name's bottom, so the price and sold count share the line right under it.
    const double q = nameFrame().maxY();
    for (std::size_t k = 0; k < tiles_.size(); ++k) {
        Tile& tile = tiles_[k];
        tile.name->setFont(Font::systemFont(14));
        tile.name->setTextColor(Color::gray(0.24));
        tile.name->setNumberOfLines(2);
        tile.name->setTextAlignment(TextAlignment::Center);

        auto price = std::make_shared<Label>(Rect(10, q, c - 5, 20));
        price->setFont(Font::systemFont(14));
        price->setTextColor(homerow::accentColor());
        price->setTextAlignment(TextAlignment::Left);
        tile.column->addSubview(price);
        currentPriceLabels_[k] = price;

        // The sold label covers the right half of the column's inner width, starting at (c - 10) /
        // 2.
        auto sold = std::make_shared<Label>(Rect((c - 10) / 2, q, (c - 10) / 2, 20));
        sold->setFont(Font::systemFont(14));
        sold->setTextColor(Color::gray(0.6));
        sold->setTextAlignment(TextAlignment::Right);
        tile.column->addSubview(sold);
        originalPriceLabels_[k] = sold;
    }
}

std::string HomeMyTuanCell::priceText(const std::string& price) {
    // Any fractional part, on either side of zero, shows as cents; a whole price shows without.
    return MoneyText::wholeOrTwoDecimals(price) + "元";
}

std::string HomeMyTuanCell::soldText(std::int32_t buyCount) {
    char buffer[32];
    // A buyCount of 37 gives 已售37. The 32 bytes hold the prefix plus any int32 with its sign.
    std::snprintf(buffer, sizeof buffer, "已售%d", static_cast<int>(buyCount));
    return buffer;
}

void HomeMyTuanCell::setCellContent(const std::vector<std::shared_ptr<TuanGoods>>& list, std::uint64_t row,
                                    const std::string& typeStr) {
    // The type text is stored before filling, so later taps report the type of the list last
    // shown.
    typeStr_ = typeStr;
    showRow(list.size(), row, [&](Tile& tile, std::size_t i) {
        // showRow passes the tile, not its column. The tile's address picks which pair of labels
        // to fill.
        const std::size_t k = &tile == &tiles_[0] ? 0 : 1;
        const auto& item = list[i];
        // A null entry gets empty texts everywhere, so a reused cell does not keep the previous
        // product's price or count.
        showPictureAndName(tile, item ? homerow::text(item->icon()) : std::string(),
                           item ? homerow::text(item->name()) : std::string());
        currentPriceLabels_[k]->setText(item ? priceText(item->current_price()) : std::string());
        originalPriceLabels_[k]->setText(item ? soldText(item->buy_count()) : std::string());
    });
}

void HomeMyTuanCell::goGoodsDetailsAction(Control& button) {
    if (auto d = delegate()) d->goGoodsDetails(homerow::decimal(button.tag()), typeStr_);
}

}  // namespace norvi

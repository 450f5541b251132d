/*
 * Lays out three goods tiles across one row and fills them from a list by row number. The
 * constructor builds every tile and two separators once, at the main screen's width.
 * setCellContent shows or hides each tile and stores the entry's list index in the picture
 * button's tag. goGoodsDetailsAction hands that tag to the delegate as decimal text.
 */
#include "orders/RecommendGoodsCell.h"

#include <utility>

#include "core/Theme.h"
#include "orders/RecommendGoods.h"
#include "orders/RecommendGoodsCellDelegate.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

std::shared_ptr<Label> recommendTileLabel(const Rect& frame) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(13));
    label->setTextColor(Theme::detailGrey());
    label->setNumberOfLines(1);
    return label;
}

}  // namespace

// A third of the screen's width: for example 125 on a 375-point screen.
double RecommendGoodsCell::rowHeight() { return Screen::main().bounds().width() / 3; }

RecommendGoodsCell::RecommendGoodsCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    // Tile width. For W 375, T is 119 and the tiles start at x 5, 129 and 253; the last one ends
    // at 372.
    const double T = (W - 18) / 3;
    setFrame(Rect(0, 0, W, rowHeight()));
    // The picture is 65% of the tile's inner width in height: (119 − 10) × 0.65 = 70.85.
    const double imageHeight = (T - 10) * 0.65;
    for (int k = 0; k < kTiles; ++k) {
        Tile& tile = tiles_[static_cast<std::size_t>(k)];
        tile.goodsBottomView = std::make_shared<View>(Rect(5 + k * (T + 5), 0, T, T));
        tile.goodsBottomView->setBackgroundColor(Color::white());
        // Before any content is set, only the first tile shows.
        tile.goodsBottomView->setHidden(k > 0);

        tile.imageButton = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
        tile.imageButton->setFrame(Rect(5, 10, T - 10, imageHeight));
        tile.imageButton->setContentMode(ContentMode::ScaleToFill);
        tile.imageButton->setClipsToBounds(true);
        tile.imageButton->setBorderWidth(0.4);
        tile.imageButton->setBorderColor(Color::gray(0.5, 0.2));
        tile.imageButton->setCornerRadius(1);
        tile.imageButton->addTarget([this](Control& button) { goGoodsDetailsAction(button); },
                                    ControlEvent::TouchUpInside);
        tile.goodsBottomView->addSubview(tile.imageButton);

        tile.nameLabel = recommendTileLabel(Rect(5, 10 + imageHeight, T - 10, 21));
        tile.goodsBottomView->addSubview(tile.nameLabel);
        const double nameBottom = 10 + imageHeight + 21;
        tile.currentPriceLabel = recommendTileLabel(Rect(5, nameBottom - 5, T - 10, 21));
        tile.currentPriceLabel->setTextAlignment(TextAlignment::Center);
        tile.goodsBottomView->addSubview(tile.currentPriceLabel);
        contentView()->addSubview(tile.goodsBottomView);
    }
    // Each separator sits in the middle of a 5-point gap between tiles, 2.5 points past the end of
    // the tile on its left.
    for (const double x : {T + 7.5, 2 * T + 12.5}) {
        auto separator = std::make_shared<View>(Rect(x, 10, 0.5, rowHeight() - 15));
        separator->setBackgroundColor(Theme::hairline());
        contentView()->addSubview(separator);
    }
}

void RecommendGoodsCell::setCellContent(const std::vector<std::shared_ptr<RecommendGoods>>& list, int row) {
    for (int k = 0; k < kTiles; ++k) {
        Tile& tile = tiles_[static_cast<std::size_t>(k)];
        // Row 2 reads entries 6, 7 and 8. A negative row or an index past the end of the list
        // hides the tile.
        const std::size_t i = static_cast<std::size_t>(3 * row + k);
        const RecommendGoods* goods = row >= 0 && i < list.size() ? list[i].get() : nullptr;
        tile.goodsBottomView->setHidden(goods == nullptr);
        if (!goods) continue;
        // The tag holds the index in the whole list, not within the row, so the delegate can look
        // the entry up directly.
        tile.imageButton->setTag(static_cast<std::int64_t>(i));
        tile.imageButton->setImageURL(goods->icon());
        tile.nameLabel->setText(goods->name());
        tile.currentPriceLabel->setText(goods->current_price_format());
    }
}

void RecommendGoodsCell::goGoodsDetailsAction(const View& button) {
    if (auto d = delegate()) d->goReGoodsDetails(std::to_string(button.tag()));
}

}  // namespace norvi

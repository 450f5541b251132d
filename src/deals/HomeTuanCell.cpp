/*
 * Builds and fills a deal row on the shared catalogue row. The constructor adds two badge
 * pictures, the current and original price labels with the line striking the original price, and
 * the sold count. setCellContent fills the shared picture, title and description, attaches or
 * detaches each badge, and writes the prices and count.
 */
#include "deals/HomeTuanCell.h"

#include <cstdio>

#include "core/MoneyText.h"
#include "home/TuanGoods.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

HomeTuanCell::HomeTuanCell(Style style, std::string reuseIdentifier)
    : CatalogueRowBase(style, std::move(reuseIdentifier), Parts{}) {
    // Both badges sit one point above the picture's top; they join the row only while they apply.
    const double top = goodsImg()->frame().y() - 1;
    todayNewImg_ = std::make_shared<ImageView>(Rect(goodsImg()->frame().x(), top, 50, 50));
    todayNewImg_->setImage(Image::named("tuan_new_product.png"));
    freeBookingImg_ = std::make_shared<ImageView>(Rect(85, top, 35, 15));
    freeBookingImg_->setImage(Image::named("tuan_without_reservation.png"));

    currentPriceLabel_ = addBottomLabel(kTextX, 0, 16);
    currentPriceLabel_->setTextColor(homerow::accentColor());
    originalPriceLabel_ = addBottomLabel(kTextX, 0, 13);
    originalPriceLineView_ = homerow::makeLine(Rect(kTextX, kBottomY, 0, 0.8));
    originalPriceLineView_->setBackgroundColor(Color::gray(0.6));
    contentView()->addSubview(originalPriceLineView_);
    soldNumLabel_ = addBottomCount();
}

void HomeTuanCell::setCellContent(const TuanGoods& goods, std::int32_t distance) {
    showItem(goods.icon(), goods.sub_name(), goods.brief());
    // Badges are added or removed on every fill, so a reused row never keeps the last item's
    // badges.
    showBadge(todayNewImg_, goods.is_today() != 0);
    // Only an auto_order of exactly 1 shows this badge, while any nonzero is_today shows the
    // other.
    showBadge(freeBookingImg_, goods.auto_order() == 1);
    showDistance(distance, true);

    homerow::fitText(*currentPriceLabel_, MoneyText::wholeOrTwoDecimals(goods.current_price()) + "元", 15);
    homerow::placeStruckPrice(*currentPriceLabel_, *originalPriceLabel_, *originalPriceLineView_,
                              MoneyText::wholeOrTwoDecimals(goods.origin_price()) + "元");

    char sold[32];
    // 售出 takes six UTF-8 bytes and any int at most eleven characters, so 32 bytes never truncate.
    std::snprintf(sold, sizeof sold, "售出%d", static_cast<int>(goods.buy_count()));
    soldNumLabel_->setText(sold);
}

void HomeTuanCell::showBadge(const std::shared_ptr<ImageView>& badge, bool shown) {
    if (shown)
        contentView()->addSubview(badge);
    else
        badge->removeFromSuperview();
}

}  // namespace norvi

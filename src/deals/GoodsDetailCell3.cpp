/*
 * Fills the goods detail's rating row from a Goods record, with the star view added beside the
 * link button it inherits, and forwards a tap to the delegate. The constructor wires the tap and
 * the stars, and setCellContent sets the count title and the rating.
 */
#include "deals/GoodsDetailCell3.h"

#include <cstdio>

#include "core/Theme.h"
#include "deals/Goods.h"
#include "deals/GoodsDetailCell3Delegate.h"
#include "platform/ui/Button.h"
#include "widgets/RatingView.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

GoodsDetailCell3::GoodsDetailCell3(Style style, std::string reuseIdentifier)
    : GoodsDetailLinkRow(style, std::move(reuseIdentifier), Font::systemFont(15), Theme::detailGrey(), true,
                         EdgeInsets(0, 0, 0, 30)) {
    // The whole row is the link button, so a tap anywhere on it reaches goCommentList.
    SectionTitleRow::onTap(*linkButton(), &GoodsDetailCell3::goCommentList);
    // The 12-high star view is centred vertically in the kHeight row: its top is half of what the
    // row leaves over.
    ratingView_ = std::make_shared<RatingView>(Rect(15, (kHeight - 12) / 2, 60, 12));
    ratingView_->setImagesDeselected("0.png", std::string("1.png"), "2.png", false, {});
    contentView()->addSubview(ratingView_);
}

void GoodsDetailCell3::setCellContent(const Goods& goods) {
    char title[48];
    // message_count is cast to int to match "%d". snprintf cuts the title to the 48-byte buffer.
    std::snprintf(title, sizeof title, "%d人评分", static_cast<int>(goods.message_count()));
    linkButton()->setTitle(std::string(title), ControlState::Normal);
    ratingView_->displayRating(goods.point());
}

double GoodsDetailCell3::getCellHeight() const { return frame().height(); }

void GoodsDetailCell3::goCommentList() {
    // The delegate is held weakly, so once its owner is gone a tap does nothing.
    if (auto d = delegate()) d->goCommentListAction();
}

}  // namespace norvi

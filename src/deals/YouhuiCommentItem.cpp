/*
 * Builds and sizes the coupon comment row. The constructor places the writer and time labels over
 * a white backing view, then a wrapping text label and a hairline rule, all at the screen width of
 * that moment. setCellContent refills the labels, resizes the text, moves the rule under it and
 * stretches the row and the backing view to the new height, which getCellHeight then answers until
 * the next fill.
 */
#include "deals/YouhuiCommentItem.h"

#include <algorithm>

#include "deals/YouhuiComment.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

// Side margin: the text label spans the screen width less twice this.
constexpr double kItemSide = 10;
// Top of the text and first height of the backing view; the writer and time line sits above it.
constexpr double kItemContentTop = 32;
constexpr double kItemRuleHeight = 0.5;
constexpr double kItemBottomGap = 10;

}  // namespace

YouhuiCommentItem::YouhuiCommentItem(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    homerow::setWidth(*this, W);
    const Color grey = Color::gray(0.4);

    last_view_ = std::make_shared<View>(Rect(0, 0, W, kItemContentTop));
    last_view_->setBackgroundColor(Color::white());
    contentView()->addSubview(last_view_);

    user_name_ = homerow::makeLabel(Rect(kItemSide, 6, 150, 21), 14, grey);
    contentView()->addSubview(user_name_);
    create_time_format_ = homerow::makeLabel(Rect(W - 150, 6, 140, 21), 12, grey, TextAlignment::Right);
    contentView()->addSubview(create_time_format_);

    contentWidth_ = W - 2 * kItemSide;
    content_ = homerow::makeLabel(Rect(kItemSide, kItemContentTop, contentWidth_, 21), 14, Color::gray(0.24));
    content_->setNumberOfLines(0);
    contentView()->addSubview(content_);

    line_ = std::make_shared<ImageView>(Rect(0, kItemContentTop + 21, W, kItemRuleHeight));
    line_->setBackgroundColor(Theme::hairline());
    contentView()->addSubview(line_);
}

double YouhuiCommentItem::setCellContent(const YouhuiComment& comment) {
    content_->setText(comment.content());
    user_name_->setText(comment.user_name());
    create_time_format_->setText(comment.create_time_format());

    // Measured within the label's width as the row was built, so a refilled row measures the same way.
    const Size text = TextMetrics::sizeOf(comment.content(), content_->font(), contentWidth_);
    const Rect old = content_->frame();
    // Capping the height at kContentMaxHeight makes a very long comment clip instead of growing
    // the row further.
    content_->setFrame(Rect(old.x(), old.y(), text.width, std::min(text.height, kContentMaxHeight)));

    const Rect rule = line_->frame();
    line_->setFrame(Rect(rule.x(), content_->frame().maxY(), rule.width(), rule.height()));
    // Worked example: a text 34 high at y 32 puts the rule at 66, its bottom at 66.5, and the row
    // becomes 76.5 high.
    cellHeight_ = line_->frame().maxY() + kItemBottomGap;
    homerow::setHeight(*this, cellHeight_);
    homerow::setHeight(*last_view_, cellHeight_);
    return cellHeight_;
}

}  // namespace norvi

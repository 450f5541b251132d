/*
 * Lays out one comment row and works out its height two ways that must agree. The static rowHeight
 * measures from the comment alone, and setCellContent fills and sizes a real cell. Both use the
 * same font, the same wrap width and the same CommentRowHeight shape, so the height a table asks
 * for matches the row it draws. setCellContent stores the row number as text, and a thumbnail tap
 * reports that text and the photo's tag to the weakly held delegate.
 */
#include "social/CommentListCell.h"

#include <cstdio>

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/CommentListCellDelegate.h"
#include "social/CommentRowHeight.h"
#include "social/GoodsComment.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/RatingView.h"

namespace norvi {

namespace {

constexpr double kCommentNameX = 10;
constexpr double kCommentNameWidth = 100;
constexpr double kCommentTopLine = 6;
constexpr double kCommentContentY = 32;

constexpr double kCommentContentFontSize = 13;
// The text below the name line; the photos 15 points below the text, or the row's end 8 points below it.
constexpr CommentRowHeight::Shape kCommentShape{kCommentContentY, 15, 8};

// The width is read from the main screen on each call, not cached.
double commentRowWidth() { return Screen::main().bounds().width(); }

const Font& commentContentFont() {
    // The font is made once, at the size the content label is built with, so every measurement
    // uses the same metrics.
    static const Font font = Font::systemFont(kCommentContentFontSize);
    return font;
}

double commentContentHeight(const std::string& content, double rowWidth) {
    // Text wraps at the row width minus 20, which matches the label's 10-point margins; on a
    // 320-point screen it wraps at 300.
    return TextMetrics::sizeOf(content, commentContentFont(), rowWidth - 20).height;
}

}  // namespace

double CommentListCell::rowHeight(const GoodsComment& comment) {
    const double W = commentRowWidth();
    return CommentRowHeight::of(kCommentShape, commentContentHeight(comment.content(), W), comment.images().size(), W);
}

CommentListCell::CommentListCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = commentRowWidth();
    homerow::setWidth(*this, W);
    const Color grey = Color::gray(0.4);

    nameLabel_ = homerow::makeLabel(Rect(kCommentNameX, kCommentTopLine, kCommentNameWidth, 21), 14, grey);
    contentView()->addSubview(nameLabel_);
    timeLabel_ = homerow::makeLabel(Rect(0, kCommentTopLine, 140, 21), 12, grey);
    contentView()->addSubview(timeLabel_);

    // The stars are 60 wide and start 80 from the right edge, so they end 20 points before it.
    ratingView_ = std::make_shared<RatingView>(Rect(W - 80, 11, 60, 12));
    ratingView_->setImagesDeselected("0.png", std::string("1.png"), "2.png", false, {});
    contentView()->addSubview(ratingView_);

    // The label starts 0 high; setCellContent gives it the measured text height.
    contentLabel_ = homerow::makeLabel(Rect(kCommentNameX, kCommentContentY, W - 20, 0), kCommentContentFontSize, grey);
    contentLabel_->setNumberOfLines(0);
    contentView()->addSubview(contentLabel_);

    lineView_ = homerow::makeLine(Rect(0, 0, W, 0.5));
    contentView()->addSubview(lineView_);
}

double CommentListCell::setCellContent(const GoodsComment& comment, std::uint64_t row) {
    char rowText[24];
    // The row number is formatted as unsigned decimal, e.g. row 12 as "12".
    std::snprintf(rowText, sizeof rowText, "%lu", static_cast<unsigned long>(row));
    rowText_ = rowText;
    const double W = commentRowWidth();

    // The name takes the width it needs (at most its 100 points); the time starts 15 points after it.
    nameLabel_->setText(comment.user_name());
    // The name is measured within its 100-point frame, and the label shrinks to that width.
    const double nameWidth = TextMetrics::sizeOf(comment.user_name(), nameLabel_->font(), kCommentNameWidth).width;
    homerow::setWidth(*nameLabel_, nameWidth);
    timeLabel_->setText(comment.create_time_format());
    Rect time = timeLabel_->frame();
    // The name starts at x = 10, so a 60-point name puts the time at x = 85.
    time.origin.x = nameWidth + 25;
    timeLabel_->setFrame(time);

    ratingView_->displayRating(comment.point());

    contentLabel_->setText(comment.content());
    const double contentHeight = commentContentHeight(comment.content(), W);
    homerow::setHeight(*contentLabel_, contentHeight);

    // A cell filled again shows only this comment's photos.
    thumbnails_.clear();
    if (!comment.images().empty())
        placePhotos(comment.images(), contentLabel_->frame().maxY() + kCommentShape.textToPhotos);
    // The height rowHeight gives, so a row measured without a cell is as tall as the one shown.
    const double height = CommentRowHeight::of(kCommentShape, contentHeight, comment.images().size(), W);
    homerow::setHeight(*this, height);
    homerow::setHeight(*contentView(), height);
    // The separator moves to the last half point of whatever height this comment needs.
    lineView_->setFrame(Rect(0, height - 0.5, W, 0.5));
    return height;
}

double CommentListCell::placePhotos(const std::vector<std::string>& addresses, double top) {
    // Each thumbnail's button reports its tag through clickImageAction.
    return thumbnails_.place(*contentView(), addresses, top, commentRowWidth(),
                             [this](Control& sender) { clickImageAction(sender); });
}

void CommentListCell::clickImageAction(Control& button) {
    // A tap after the delegate is gone does nothing.
    if (auto d = delegate()) d->clickImage(rowText_, homerow::decimal(button.tag()));
}

}  // namespace norvi

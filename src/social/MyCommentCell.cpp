/*
 * Lays out a comment row from top to bottom, each part placed below the foot of the part above:
 * name, text, time with stars, an optional photo grid, an optional merchant reply, then a
 * half-point line whose bottom is the row's height. The constructor builds the views with zero
 * heights and placeholder y values. setCellContent sizes and moves every view for each comment, so
 * a reused row is laid out again in full. Photo taps go through clickImageAction to the delegate,
 * with the row number kept in rowText_.
 */
#include "social/MyCommentCell.h"

#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/GoodsComment.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/RatingView.h"

namespace norvi {

namespace {

// Read from the screen on each call, not stored.
double myCommentRowWidth() { return Screen::main().bounds().width(); }

// The label's height becomes that of its text wrapped within the width.
void fitHeight(Label& label, const std::string& text, double width) {
    label.setText(text);
    // The height of the text wrapped at width; the label's width is left as it is.
    homerow::setHeight(label, TextMetrics::sizeOf(text, label.font(), width).height);
}

// Moves the origin only; the size is kept.
void placeAt(View& view, double x, double y) {
    Rect frame = view.frame();
    frame.origin = Point(x, y);
    view.setFrame(frame);
}

}  // namespace

MyCommentCell::MyCommentCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = myCommentRowWidth();
    homerow::setWidth(*this, W);
    const Color grey = Color::gray(0.4);

    // Side margins of 10 points leave W - 20 for the text; the heights start at 0 until fitHeight
    // sets them.
    titleLabel_ = homerow::makeLabel(Rect(10, 6, W - 20, 0), 13, grey);
    titleLabel_->setNumberOfLines(0);
    contentView()->addSubview(titleLabel_);
    contentLabel_ = homerow::makeLabel(Rect(10, 32, W - 20, 0), 13, grey);
    contentLabel_->setNumberOfLines(0);
    contentView()->addSubview(contentLabel_);
    timeLabel_ = homerow::makeLabel(Rect(10, 0, 140, 21), 12, grey);
    contentView()->addSubview(timeLabel_);

    // The stars sit 80 points from the right edge and are 60 points wide; y is set per comment.
    ratingView_ = std::make_shared<RatingView>(Rect(W - 80, 0, 60, 12));
    ratingView_->setImagesDeselected("0.png", std::string("1.png"), "2.png", false, {});
    contentView()->addSubview(ratingView_);

    replyLabel_ = homerow::makeLabel(Rect(10, 0, W - 20, 0), 12, Color::rgb(169, 121, 74));
    replyLabel_->setBackgroundColor(Color::rgb(245, 245, 245));
    replyLabel_->setNumberOfLines(0);
    contentView()->addSubview(replyLabel_);

    // A half-point line whose y is set per comment.
    lineView_ = homerow::makeLine(Rect(0, 0, W, 0.5));
    contentView()->addSubview(lineView_);
}

double MyCommentCell::setCellContent(const GoodsComment& comment, std::int32_t row) {
    // The row is kept as decimal text so that a photo tap can report it.
    rowText_ = homerow::decimal(row);
    const double W = myCommentRowWidth();

    fitHeight(*titleLabel_, comment.name(), W - 20);
    // Example: a title 17 points high at y = 6 ends at 23, so the text starts at 28.
    placeAt(*contentLabel_, 10, titleLabel_->frame().maxY() + 5);
    fitHeight(*contentLabel_, comment.content(), W - 20);

    // Time and stars share one y, 5 points below the text.
    const double timeY = contentLabel_->frame().maxY() + 5;
    timeLabel_->setText(comment.create_time_format());
    placeAt(*timeLabel_, 10, timeY);
    placeAt(*ratingView_, W - 80, timeY);
    ratingView_->displayRating(comment.point());
    const double timeBottom = timeLabel_->frame().maxY();

    // Cleared before each fill; comments without photos then place none.
    thumbnails_.clear();
    // With no photos the reply starts 8 points below the time; otherwise the grid starts 15 points
    // below it and the y that place returns is where the reply starts.
    const double replyY = comment.images().empty()
                              ? timeBottom + 8
                              : thumbnails_.place(*contentView(), comment.images(), timeBottom + 15, W,
                                                  [this](Control& sender) { clickImageAction(sender); });
    placeAt(*replyLabel_, 10, replyY);
    double lineY = replyY;
    if (!comment.reply_content().empty()) {
        const std::string reply = "[掌柜回复]" + comment.reply_content();
        replyLabel_->setText(reply);
        // Measured for the whole row's width, with 10 points of room.
        homerow::setHeight(*replyLabel_, TextMetrics::sizeOf(reply, replyLabel_->font(), W).height + 10);
        // The line sits 10 points below the reply box.
        lineY = replyLabel_->frame().maxY() + 10;
    } else {
        // With no reply, the label is emptied and given zero height, and the line sits right at
        // replyY.
        replyLabel_->setText("");
        homerow::setHeight(*replyLabel_, 0);
    }
    lineView_->setFrame(Rect(0, lineY, W, 0.5));
    // Example: lineY 120 gives a row 120.5 points high, the half-point line included.
    const double height = lineY + 0.5;
    homerow::setHeight(*this, height);
    homerow::setHeight(*contentView(), height);
    return height;
}

void MyCommentCell::clickImageAction(Control& button) {
    // The button's tag is the photo index; nothing is sent when no delegate is set.
    if (auto d = delegate()) d->clickImage(rowText_, homerow::decimal(button.tag()));
}

}  // namespace norvi

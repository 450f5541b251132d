/*
 * Builds the fixed layout of the event detail's head cell once, in its constructor, at the
 * screen's width. The picture sits under a translucent band that holds the title, stars and
 * rating, and the caption and value lines sit below it. setCellContent only fills these views from
 * an Event, so a reused cell just gets its texts and image replaced.
 */
#include "deals/EventDetailHeadCell.h"

#include <cstdio>

#include "core/Theme.h"
#include "deals/Event.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/LoomImageView.h"
#include "widgets/RatingView.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

namespace {

// The band spans y 170 to 220, 50 points over the picture's bottom.
constexpr double kPictureHeight = 220;
constexpr double kBandTop = 170;
constexpr double kCaptionWidth = 70;

// Creates, styles and adds the label to parent, then returns it so the cell can keep it too.
std::shared_ptr<Label> headLabel(View& parent, const Rect& frame, double size, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(size));
    label->setTextColor(color);
    parent.addSubview(label);
    return label;
}

// A caption at the left of a line and the value label after it, in the accent colour.
std::shared_ptr<Label> captionedValue(View& parent, double y, const char* caption, double width) {
    headLabel(parent, Rect(10, y, kCaptionWidth, 20), 13, Color::gray(0.4))->setText(caption);
    return headLabel(parent, Rect(10 + kCaptionWidth, y, width - 20 - kCaptionWidth, 20), 13, Theme::accent());
}

// snprintf cuts the text to fit 160 bytes with its terminator, and pattern must take exactly three
// ints.
std::string formatted(const char* pattern, int a, int b, int c) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

}  // namespace

EventDetailHeadCell::EventDetailHeadCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double w = Screen::main().bounds().width();
    setFrame(Rect(0, 0, w, kHeight));
    contentView()->setFrame(Rect(0, 0, w, kHeight));
    setBackgroundColor(Color::white());
    setSelectionStyle(SelectionStyle::None);
    View& content = *contentView();

    pictureView_ = std::make_shared<LoomImageView>(Image::named("nopic.png"));
    pictureView_->setFrame(Rect(0, 0, w, kPictureHeight));
    content.addSubview(pictureView_);

    auto band = std::make_shared<View>(Rect(0, kBandTop, w, kPictureHeight - kBandTop));
    band->setBackgroundColor(Color(0, 0, 0, 0.3));
    content.addSubview(band);
    nameLabel_ = headLabel(*band, Rect(10, 4, w - 20, 20), 14, Color::white());
    nameLabel_->setNumberOfLines(1);
    nameLabel_->setLineBreakMode(LineBreakMode::TruncateTail);
    ratingView_ = std::make_shared<RatingView>(Rect(10, 28, 70, 14));
    ratingView_->setImagesDeselected("0.png", std::string("1.png"), "2.png", false, {});
    band->addSubview(ratingView_);
    pointLabel_ = headLabel(*band, Rect(90, 26, 60, 18), 13, Color::white());

    // The lines sit 30 points apart from y 230, and the two-line place label ends at 390, above
    // the hairline at 399.5.
    tipLabel_ = headLabel(content, Rect(10, 230, w - 20, 20), 13, Color::gray(0.24));
    tipLabel_->setAdjustsFontSizeToFitWidth(true);
    signUpNumLabel_ = captionedValue(content, 260, "已报名：", w);
    signUpTimeLabel_ = captionedValue(content, 290, "活动时间：", w);
    signUpEndLabel_ = captionedValue(content, 320, "报名截止：", w);
    eventAddressLabel_ = headLabel(content, Rect(10, 350, w - 20, 40), 13, Color::gray(0.24));
    eventAddressLabel_->setNumberOfLines(2);
    content.addSubview(SectionTitleRow::hairline(Rect(0, kHeight - 0.5, w, 0.5)));
}

void EventDetailHeadCell::setCellContent(const Event& event) {
    pictureView_->setImageURL(event.icon());
    nameLabel_->setText(event.name().value_or(""));
    ratingView_->displayRating(event.avg_point());
    char point[32];
    // One decimal place, so a rating of 4 reads "4.0".
    std::snprintf(point, sizeof point, "%.1f", static_cast<double>(event.avg_point()));
    pointLabel_->setText(point);
    tipLabel_->setText(formatted("活动名额%d人，报名消耗%d积分，报名需要%d经验", event.total_count(),
                                 event.score_limit(), event.point_limit()));
    signUpNumLabel_->setText(std::to_string(event.submit_count()));
    // Missing times become empty texts around the separator.
    signUpTimeLabel_->setText(event.event_begin_time_format().value_or("") + " 至 " +
                              event.event_end_time_format().value_or(""));
    signUpEndLabel_->setText(event.submit_end_time_format().value_or(""));
    eventAddressLabel_->setText("活动地点：" + event.address().value_or(""));
}

}  // namespace norvi

/*
 * A conversation row whose height is worked out in two ways that must agree. rowHeight uses
 * msgContentHeight, and setCellContent uses the label height that fillMsgContent returns. Both
 * pass through messageBottom and never go below kHeight (60). drawImages places emoticon views
 * when the content label calls its delegate.
 */
#include "social/MsgViewCell.h"

#include "platform/ui/Label.h"
#include "social/Msg.h"
#include "widgets/EmoticonViews.h"

namespace norvi {

namespace {

// The foot of the message text in the row: 5 points below it.
double messageBottom(double textHeight) { return MsgRow::kContentTop + textHeight + 5; }

}  // namespace

// Example: 20 points of text give a bottom of 30 + 20 + 5 = 55, so the row is 60 high; 40 points
// give 75.
double MsgViewCell::rowHeight(const Msg& msg) {
    const double bottom = messageBottom(msgContentHeight(msg));
    return bottom > kHeight ? bottom : kHeight;
}

MsgViewCell::MsgViewCell(std::string reuseIdentifier) : MsgRow(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, kHeight));
    setSelectionStyle(SelectionStyle::None);
    user_avatar_ = addAvatar();
    // The name spans x 58–208, next to the avatar; the right-aligned time takes 208–310.
    title_ = std::make_shared<Label>(Rect(58, 8, 150, 18));
    title_->setFont(Font::systemFont(14));
    title_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(title_);
    time_ = std::make_shared<Label>(Rect(208, 8, 102, 16));
    time_->setFont(Font::systemFont(11));
    time_->setTextColor(Color::gray(0.6));
    time_->setTextAlignment(TextAlignment::Right);
    contentView()->addSubview(time_);
    lbl_content_ = addContent();
    img_line_ = addLine(kHeight - 1);
}

double MsgViewCell::setCellContent(const Msg& msg, bool olnyCellHeight) {
    title_->setText(msg.user_name());
    time_->setText(msg.time());
    showAvatar(*user_avatar_, msg.user_avatar(), olnyCellHeight);
    std::weak_ptr<RichTextLabelDelegate> self;
    // A measuring row passes an empty weak_ptr, so the label gets no delegate. shared_from_this
    // needs the row to be owned by a shared_ptr.
    if (!olnyCellHeight) self = std::dynamic_pointer_cast<MsgViewCell>(shared_from_this());
    const double height = fillMsgContent(*lbl_content_, msg, olnyCellHeight, self);

    // A reused row keeps the height an earlier, longer message gave it.
    Rect frame = this->frame();
    const double bottom = messageBottom(height);
    // The frame only grows, so a short message in a reused row keeps the taller height.
    if (bottom > frame.height()) {
        frame.size.height = bottom;
        setFrame(frame);
    }
    Rect line = img_line_->frame();
    // The line moves to the current foot every time, even when the frame did not change.
    line.origin.y = frame.height() - 1;
    img_line_->setFrame(line);
    return frame.height();
}

void MsgViewCell::drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) {
    EmoticonViews::place(label, images);
}

}  // namespace norvi

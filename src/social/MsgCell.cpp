#include "social/MsgCell.h"

#include <cstdio>
#include <utility>

#include "platform/foundation/Utf16.h"
#include "platform/ui/Label.h"
#include "social/Msg.h"
#include "widgets/EmoticonViews.h"

namespace norvi {

namespace {

// "A 对 B 说：" with each name red unless it is the member's own "我". The names are coloured where they were
// put, so a name that is part of the other one is still coloured in its own place.
StyledText conversationTitle(const std::string& sender, const std::string& receiver) {
    const std::string lead = " 对 ";
    StyledText text(sender + lead + receiver + " 说：");
    const std::size_t senderLength = utf16Length(sender);
    if (receiver != "我") text.setColor(Color::red(), senderLength + utf16Length(lead), utf16Length(receiver));
    if (sender != "我") text.setColor(Color::red(), 0, senderLength);
    return text;
}

// The row below its message text: the time 1 point under the text, 14 high, and 1 point under the time the
// row's end. Answers the time's top and the row's height.
constexpr double kTimeHeight = 14;
std::pair<double, double> conversationFoot(double textHeight) {
    const double timeTop = MsgRow::kContentTop + textHeight + 1;
    return {timeTop, timeTop + kTimeHeight + 1};
}

}  // namespace

double MsgCell::rowHeight(const Msg& msg) { return conversationFoot(msgContentHeight(msg)).second; }

MsgCell::MsgCell(std::string reuseIdentifier) : MsgRow(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, 70));
    setSelectionStyle(SelectionStyle::None);
    user_avatar_ = addAvatar();
    title_ = std::make_shared<RichTextLabel>(Rect(58, 8, 182, 18));
    title_->setFont(Font::systemFont(14));
    title_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(title_);
    msg_count_ = std::make_shared<Label>(Rect(240, 8, 70, 18));
    msg_count_->setFont(Font::systemFont(12));
    msg_count_->setTextColor(Color::gray(0.6));
    msg_count_->setTextAlignment(TextAlignment::Right);
    contentView()->addSubview(msg_count_);
    lbl_content_ = addContent();
    time_ = std::make_shared<Label>(Rect(58, 51, 252, kTimeHeight));
    time_->setFont(Font::systemFont(11));
    time_->setTextColor(Color::gray(0.6));
    contentView()->addSubview(time_);
    img_line_ = addLine(69);
}

double MsgCell::setCellContent(const Msg& msg, bool olnyCellHeight) {
    title_->setText(conversationTitle(msg.user_name(), msg.tuser_name()));
    char count[32];
    std::snprintf(count, sizeof count, "共 %d 封", msg.msg_count());
    msg_count_->setText(std::string(count));
    time_->setText(msg.time());
    showAvatar(*user_avatar_, msg.user_avatar(), olnyCellHeight);
    std::weak_ptr<RichTextLabelDelegate> self;
    if (!olnyCellHeight) self = std::dynamic_pointer_cast<MsgCell>(shared_from_this());
    const double height = fillMsgContent(*lbl_content_, msg, olnyCellHeight, self);

    // The height rowHeight gives, so a conversation measured without a row is as tall as the one shown.
    const auto [timeTop, rowHeight] = conversationFoot(height);
    Rect time = time_->frame();
    time.origin.y = timeTop;
    time_->setFrame(time);
    Rect frame = this->frame();
    frame.size.height = rowHeight;
    setFrame(frame);
    Rect line = img_line_->frame();
    line.origin.y = frame.height() - 1;
    img_line_->setFrame(line);
    return frame.height();
}

void MsgCell::drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) {
    EmoticonViews::place(label, images);
}

}  // namespace norvi

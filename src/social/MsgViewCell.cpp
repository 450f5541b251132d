#include "social/MsgViewCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/Msg.h"
#include "widgets/EmoticonViews.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

MsgViewCell::MsgViewCell(std::string reuseIdentifier) : MsgRow(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, kHeight));
    setSelectionStyle(SelectionStyle::None);
    user_avatar_ = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    user_avatar_->setFrame(Rect(10, 10, 40, 40));
    contentView()->addSubview(user_avatar_);
    title_ = std::make_shared<Label>(Rect(58, 8, 150, 18));
    title_->setFont(Font::systemFont(14));
    title_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(title_);
    time_ = std::make_shared<Label>(Rect(208, 8, 102, 16));
    time_->setFont(Font::systemFont(11));
    time_->setTextColor(Color::gray(0.6));
    time_->setTextAlignment(TextAlignment::Right);
    contentView()->addSubview(time_);
    lbl_content_ = std::make_shared<RichTextLabel>(Rect(58, 30, 252, 20));
    lbl_content_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(lbl_content_);
    img_line_ = std::make_shared<View>(Rect(0, kHeight - 1, Screen::main().bounds().width(), 1));
    img_line_->setBackgroundColor(Color::gray(0.85));
    addSubview(img_line_);
}

double MsgViewCell::setCellContent(const Msg& msg, bool olnyCellHeight) {
    title_->setText(msg.user_name());
    time_->setText(msg.time());
    if (!olnyCellHeight) {
        user_avatar_->setHasBorder(true);
        user_avatar_->setGb_image(true);
        user_avatar_->setImageURL(msg.user_avatar());
    }
    std::weak_ptr<RichTextLabelDelegate> self;
    if (!olnyCellHeight) self = std::dynamic_pointer_cast<MsgViewCell>(shared_from_this());
    const double height = fillMsgContent(*lbl_content_, msg, olnyCellHeight, self);

    // A reused row keeps the height an earlier, longer message gave it.
    Rect frame = this->frame();
    const double bottom = lbl_content_->frame().y() + height + 5;
    if (bottom > frame.height()) {
        frame.size.height = bottom;
        setFrame(frame);
    }
    Rect line = img_line_->frame();
    line.origin.y = frame.height() - 1;
    img_line_->setFrame(line);
    return frame.height();
}

void MsgViewCell::drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) {
    EmoticonViews::place(label, images);
}

}  // namespace norvi

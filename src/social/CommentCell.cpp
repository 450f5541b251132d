#include "social/CommentCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/Comment.h"
#include "social/CommentCellDelegate.h"
#include "social/CommentRowHeight.h"
#include "social/ShareRowText.h"
#include "widgets/EmoticonViews.h"
#include "widgets/LoomImageButton.h"
#include "widgets/MarkupParser.h"

namespace norvi {

namespace {

// The reply's text below the name line, 256 points wide; the row ends 10 points below it. Replies have no photos.
constexpr double kReplyTextWidth = 256;
constexpr CommentRowHeight::Shape kReplyShape{30, 0, 10};

const Font& replyFont() {
    static const Font font = Font::boldSystemFont(13);
    return font;
}

// The reply's text as the row shows it: emoticons, mentions and topics marked, the whole in bold 13 points and
// blue-grey, the topics and mentions red again over it.
StyledText replyStyledText(const Comment& comment, MarkupParser& parser) {
    StyledText text = parser.attrStringFromMarkup(comment.content(), comment.parse_expres(), comment.parse_events(),
                                                  comment.parse_user());
    text.setFont(replyFont(), 0, text.length());
    text.setColor(Color(87 / 255.0, 108 / 255.0, 137 / 255.0), 0, text.length());
    parser.attrStringParse(text, comment.parse_expres(), comment.parse_events(), comment.parse_user());
    return text;
}

}  // namespace

double CommentCell::rowHeight(const Comment& comment) {
    // The text as replyStyledText styles it, all in the reply's font but for the emoticons' boxes.
    const double textHeight = ShareRowText::height(
        MarkupParser::boxesFromMarkup(comment.content(), comment.parse_expres()), replyFont(), kReplyTextWidth);
    return CommentRowHeight::of(kReplyShape, textHeight, 0, Screen::main().bounds().width());
}

CommentCell::CommentCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, 60));
    setSelectionStyle(SelectionStyle::None);
    user_avatar_ = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    user_avatar_->setFrame(Rect(10, 10, 36, 36));
    user_avatar_->addTarget([this](Control&) { onGoUserAction(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(user_avatar_);
    user_name_ = std::make_shared<Label>(Rect(54, 8, 160, 18));
    user_name_->setFont(Font::systemFont(13));
    user_name_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(user_name_);
    time_ = std::make_shared<Label>(Rect(214, 8, 96, 16));
    time_->setFont(Font::systemFont(11));
    time_->setTextColor(Color::gray(0.6));
    contentView()->addSubview(time_);
    lbl_content_ = std::make_shared<RichTextLabel>(Rect(54, kReplyShape.textTop, kReplyTextWidth, 20));
    contentView()->addSubview(lbl_content_);
    line_ = std::make_shared<View>(Rect(0, 0, Screen::main().bounds().width(), 0.6));
    line_->setBackgroundColor(Color(0.24, 0.24, 0.24, 0.2));
    addSubview(line_);
}

double CommentCell::setCellContent(const Comment& comment, bool olnyCellHeight) {
    time_->setText(comment.time());
    user_name_->setText(comment.user_name());
    uid_ = comment.user_id();
    if (!olnyCellHeight) {
        user_avatar_->setHasBorder(true);
        user_avatar_->setGb_image(true);
        user_avatar_->setImageURL(comment.user_avatar());
    }

    MarkupParser parser;
    StyledText text = replyStyledText(comment, parser);
    const double height = ShareRowText::fill(*lbl_content_, std::move(text), parser, olnyCellHeight,
                                             std::static_pointer_cast<CommentCell>(shared_from_this()));
    // The height rowHeight gives, so a reply measured without a row is as tall as the one shown.
    Rect frame = this->frame();
    frame.size.height = CommentRowHeight::of(kReplyShape, height, 0, Screen::main().bounds().width());
    setFrame(frame);
    Rect line = line_->frame();
    line.origin.y = frame.height() - 0.5;
    line_->setFrame(line);
    return frame.height();
}

void CommentCell::onGoUserAction() {
    if (auto d = delegate()) d->onGoUserAction(uid_);
}

void CommentCell::drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) {
    EmoticonViews::place(label, images);
}

}  // namespace norvi

/*
 * Lays out a comment row at fixed positions. setCellContent styles the comment and the commented
 * share's text, stacks them with a 5-point gap, and sets the cell's height to the bottom of the
 * second text plus 10. The same call serves both measuring and display: with olnyCellHeight set it
 * skips the avatar, and ShareRowText::fill is told the mode. The cell passes itself to fill, so it
 * must already be owned by a shared_ptr.
 */
#include "social/UCommentCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "social/ShareRowText.h"
#include "social/UComment.h"
#include "social/UCommentCellDelegate.h"
#include "widgets/EmoticonViews.h"
#include "widgets/LoomImageButton.h"
#include "widgets/MarkupParser.h"

namespace norvi {

namespace {

// The commented share's prefix, in the blue-grey of the share rows.
const Color kSharePrefixColor(87 / 255.0, 108 / 255.0, 137 / 255.0);

// The UTF-16 length of the prefix, which the styled text counts in.
std::size_t sharePrefixLength() { return StyledText(UCommentCell::kSharePrefix).length(); }

}  // namespace

UCommentCell::UCommentCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, 80));
    setSelectionStyle(SelectionStyle::None);
    user_avatar_ = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    user_avatar_->setFrame(Rect(10, 10, 40, 40));
    user_avatar_->addTarget([this](Control&) { onGoUserAction(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(user_avatar_);
    user_name_ = std::make_shared<Label>(Rect(58, 10, 150, 18));
    user_name_->setFont(Font::systemFont(14));
    user_name_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(user_name_);
    time_ = std::make_shared<Label>(Rect(210, 10, 100, 16));
    time_->setFont(Font::systemFont(11));
    time_->setTextColor(Color::gray(0.6));
    time_->setTextAlignment(TextAlignment::Right);
    contentView()->addSubview(time_);
    lbl_content_ = std::make_shared<RichTextLabel>(Rect(58, 32, 252, 20));
    contentView()->addSubview(lbl_content_);
    lbl_scontent_ = std::make_shared<RichTextLabel>(Rect(58, 57, 252, 20));
    lbl_scontent_->setBackgroundColor(Color::gray(0.95));
    contentView()->addSubview(lbl_scontent_);
}

double UCommentCell::setCellContent(const UComment& comment, bool olnyCellHeight) {
    time_->setText(comment.time());
    user_name_->setText(comment.user_name());
    uid_ = comment.uid();
    if (!olnyCellHeight) {
        user_avatar_->setHasBorder(true);
        user_avatar_->setGb_image(true);
        user_avatar_->setImageURL(comment.user_avatar());
    }
    // shared_from_this throws std::bad_weak_ptr on a cell not owned by a shared_ptr. The
    // controller makes both its table cells and its measuring cell with make_shared.
    const auto row = std::static_pointer_cast<UCommentCell>(shared_from_this());

    MarkupParser contentParser;
    StyledText content = contentParser.attrStringFromMarkup(comment.content(), comment.parse_expres(),
                                                            comment.parse_events(), comment.parse_user());
    // Bold goes over the whole text first, and attrStringParse then styles the marked ranges on
    // top of it.
    content.setFont(Font::boldSystemFont(13), 0, content.length());
    contentParser.attrStringParse(content, comment.parse_expres(), comment.parse_events(), comment.parse_user());
    const double contentHeight =
        ShareRowText::fill(*lbl_content_, std::move(content), contentParser, olnyCellHeight, row);

    MarkupParser shareParser;
    StyledText share =
        shareParser.attrStringFromMarkup(std::string(kSharePrefix) + comment.scontent(), comment.parse_expres(),
                                         comment.parse_events(), comment.parse_user());
    // Lengths count UTF-16 units: the seven-character prefix colours positions 0 to 6.
    share.setColor(kSharePrefixColor, 0, sharePrefixLength());
    share.setFont(Font::boldSystemFont(13), 0, share.length());
    shareParser.attrStringParse(share, comment.parse_expres(), comment.parse_events(), comment.parse_user());
    Rect shareFrame = lbl_scontent_->frame();
    // Example: a comment text 40 points high puts the share text at y = 32 + 40 + 5 = 77.
    shareFrame.origin.y = lbl_content_->frame().y() + contentHeight + 5;
    lbl_scontent_->setFrame(shareFrame);
    const double shareHeight = ShareRowText::fill(*lbl_scontent_, std::move(share), shareParser, olnyCellHeight, row);

    Rect frame = this->frame();
    // Continuing the example, a share text 20 points high gives a cell 77 + 20 + 10 = 107 points
    // tall, and that is returned as the row height.
    frame.size.height = shareFrame.y() + shareHeight + 10;
    setFrame(frame);
    return frame.height();
}

void UCommentCell::onGoUserAction() {
    // The delegate is held weakly; once it is gone, the tap does nothing.
    if (auto d = delegate()) d->onGoUserAction(uid_);
}

void UCommentCell::drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) {
    // The rich labels call this back to place their emoticon pictures.
    EmoticonViews::place(label, images);
}

}  // namespace norvi

/*
 * Builds and fills a share's title row, and measures that row from the share alone. rowHeight
 * measures the markup's boxes at width 300 in the 16-point font. setCellContent styles the text
 * through a MarkupParser, fills the label through ShareRowText and sets the row to 60 + text
 * height + 3. The follow button's title, alignment and background follow is_follow_user. A tap on
 * the avatar reports the uid, and a tap on the follow button reports the share id.
 */
#include "social/ShareTitleCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "social/Share.h"
#include "social/ShareRowText.h"
#include "social/ShareTitleCellDelegate.h"
#include "widgets/EmoticonViews.h"
#include "widgets/LoomImageButton.h"
#include "widgets/MarkupParser.h"

namespace norvi {

namespace {

constexpr double kTitleRowWidth = 320;
constexpr double kTitleTextTop = 60;
constexpr double kTitleTextWidth = 300;

const Font& titleTextFont() {
    static const Font font = Font::systemFont(16);
    return font;
}

// The share's text as the row shows it: emoticons, mentions and topics marked, in 16 points.
StyledText titleText(const Share& share, MarkupParser& parser) {
    StyledText text =
        parser.attrStringFromMarkup(share.content(), share.parse_expres(), share.parse_events(), share.parse_user());
    // The whole text is set in the one font that rowHeight also measures with.
    text.setFont(titleTextFont(), 0, text.length());
    return text;
}

// The row ends 3 points below its text.
double titleRowHeight(double textHeight) { return kTitleTextTop + textHeight + 3; }

std::shared_ptr<Label> titleRowLabel(const Rect& frame, double size, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(size));
    label->setTextColor(color);
    return label;
}

}  // namespace

double ShareTitleCell::rowHeight(const Share& share) {
    // The text as titleText styles it, all in one font but for the emoticons' boxes.
    return titleRowHeight(ShareRowText::height(MarkupParser::boxesFromMarkup(share.content(), share.parse_expres()),
                                               titleTextFont(), kTitleTextWidth));
}

ShareTitleCell::ShareTitleCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    // The 80-point height stands only until the first setCellContent.
    setFrame(Rect(0, 0, kTitleRowWidth, 80));
    setSelectionStyle(SelectionStyle::None);
    user_avatar_ = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    user_avatar_->setFrame(Rect(10, 10, 40, 40));
    user_avatar_->addTarget([this](Control&) { onGoUserAction(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(user_avatar_);
    user_name_ = titleRowLabel(Rect(58, 10, 170, 20), 15, Color::gray(0.24));
    contentView()->addSubview(user_name_);
    time_ = titleRowLabel(Rect(58, 34, 90, 16), 12, Color::gray(0.6));
    contentView()->addSubview(time_);
    source_ = titleRowLabel(Rect(150, 34, 90, 16), 12, Color::gray(0.6));
    contentView()->addSubview(source_);
    gz_btn_ = std::make_shared<Button>(Rect(240, 17, 70, 26));
    gz_btn_->setTitleColor(Color::white(), ControlState::Normal);
    gz_btn_->addTarget([this](Control&) { onGzAction(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(gz_btn_);
    // The width matches kTitleTextWidth, the width rowHeight measures at; the height of 20 is
    // replaced by fill.
    lbl_content_ = std::make_shared<RichTextLabel>(Rect(10, kTitleTextTop, kTitleTextWidth, 20));
    contentView()->addSubview(lbl_content_);
}

double ShareTitleCell::setCellContent(const Share& share, bool olnyCellHeight) {
    uid_ = share.uid();
    share_id_ = share.share_id();
    source_->setText(share.source());
    time_->setText(share.time());
    user_name_->setText(share.user_name());

    gz_btn_->titleLabel()->setFont(Font::boldSystemFont(12));
    // Only a value of exactly 1 counts as following; any other value shows the follow title.
    if (share.is_follow_user() == 1) {
        gz_btn_->setTitle(std::string(kUnfollowTitle), ControlState::Normal);
        gz_btn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Center);
        gz_btn_->setTitleEdgeInsets(EdgeInsets());
        gz_btn_->setBackgroundImage(Image::named("ico_gz1.png"), ControlState::Normal);
    } else {
        gz_btn_->setTitle(std::string(kFollowTitle), ControlState::Normal);
        gz_btn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Right);
        gz_btn_->setTitleEdgeInsets(EdgeInsets(0, 0, 0, 10));
        gz_btn_->setBackgroundImage(Image::named("ico_gz.png"), ControlState::Normal);
    }

    user_avatar_->setHasBorder(true);
    user_avatar_->setGb_image(true);
    user_avatar_->setImageURL(share.user_avatar());

    // The parser collects the emoticon records, which fill hands to the label unless it is
    // measuring.
    MarkupParser parser;
    StyledText text = titleText(share, parser);
    // shared_from_this needs the cell to be held by a shared_ptr already; the cast makes the cell
    // the label's delegate.
    const double height = ShareRowText::fill(*lbl_content_, std::move(text), parser, olnyCellHeight,
                                             std::static_pointer_cast<ShareTitleCell>(shared_from_this()));
    // The height rowHeight gives, so a share measured without a row is as tall as the row shown.
    Rect frame = this->frame();
    frame.size.height = titleRowHeight(height);
    setFrame(frame);
    return frame.height();
}

void ShareTitleCell::onGzAction() {
    // The share id is reported, not the author's uid.
    if (auto d = delegate()) d->onGzAction(share_id_);
}

void ShareTitleCell::onGoUserAction() {
    if (auto d = delegate()) d->onGoUserAction(uid_);
}

// Places the emoticon pictures that the label reports over the label.
void ShareTitleCell::drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) {
    EmoticonViews::place(label, images);
}

}  // namespace norvi

/*
 * Builds a timeline row's views once, in the constructor. setStatusCellFrame then places them on
 * the precomputed rectangles of a StatusCellFrame and fills in text, pictures and counts, so no
 * text is measured here. The reposted block is an image view that holds its own button, label and
 * grid, so their frames are relative to the block. Buttons laid over the avatar and over the block
 * send taps to iconTapped and retweetedTapped, which read the share back from the stored frame and
 * tell the delegate.
 */
#include "social/StatusCell.h"

#include <vector>

#include "core/MyTool.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/ImageListView.h"
#include "social/Share.h"
#include "social/StatusCellDelegate.h"
#include "social/StatusCellFrame.h"
#include "widgets/StyledText.h"

namespace norvi {

namespace {

const Color kNameColor = Color::rgb(249, 101, 11);
const Color kTimeColor = Color::rgb(184, 184, 184);
const Color kTextColor = Color::rgb(102, 102, 102);
const Color kCountColor = Color::rgb(153, 153, 153);

// One label style for the row: system font at the given size, the given colour, a clear background
// and the given line count (0 for the two text labels).
std::shared_ptr<Label> rowLabel(double fontSize, const Color& colour, int lines = 1) {
    auto label = std::make_shared<Label>();
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    label->setNumberOfLines(lines);
    return label;
}

// Colours the first "@name:" of each mentioned member red.
void colourMentions(StyledText& text, const std::vector<Parse>& mentions) {
    // Positions are found and applied in UTF-16 units, matching the ranges setColor takes here.
    // For example, in "hi @Ann: yo" the mention Ann colours 5 units starting at 3. A mention whose
    // "@name:" does not appear is skipped.
    for (const auto& mention : mentions) {
        const std::u16string marked = StyledText("@" + mention.key() + ":").utf16();
        const auto at = text.utf16().find(marked);
        if (at != std::u16string::npos) text.setColor(Color::red(), at, marked.size());
    }
}

// The whole text gets the 14-point font and the grey text colour; red is laid over it afterwards.
StyledText rowText(const std::string& shown) {
    StyledText text(shown);
    text.setFont(Font::systemFont(StatusCellFrame::kTextFont), 0, text.length());
    text.setColor(kTextColor, 0, text.length());
    return text;
}

}  // namespace

StatusCell::StatusCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    iconView_ = std::make_shared<ImageView>();
    // Interaction is switched on so the button placed inside the image view can receive taps.
    iconView_->setUserInteractionEnabled(true);
    contentView()->addSubview(iconView_);
    iconButton_ = std::make_shared<Button>();
    iconButton_->addTarget([this](Control&) { iconTapped(); }, ControlEvent::TouchUpInside);
    iconView_->addSubview(iconButton_);

    nameLabel_ = rowLabel(StatusCellFrame::kNameFont, kNameColor);
    timeLabel_ = rowLabel(StatusCellFrame::kTimeFont, kTimeColor);
    textLabel_ = rowLabel(StatusCellFrame::kTextFont, kTextColor, 0);
    textLabel_->setTag(kTextTag);
    imageList_ = std::make_shared<ImageListView>();
    for (const auto& view : {std::static_pointer_cast<View>(nameLabel_), std::static_pointer_cast<View>(timeLabel_),
                             std::static_pointer_cast<View>(textLabel_), std::static_pointer_cast<View>(imageList_)})
        contentView()->addSubview(view);

    // The reposted block is an image view as well, with its own button, label and grid as
    // children.
    retweeted_ = std::make_shared<ImageView>(Image::named("share_gb.png"));
    retweeted_->setUserInteractionEnabled(true);
    contentView()->addSubview(retweeted_);
    retweetedButton_ = std::make_shared<Button>();
    retweetedButton_->addTarget([this](Control&) { retweetedTapped(); }, ControlEvent::TouchUpInside);
    retweeted_->addSubview(retweetedButton_);
    retweetedTextLabel_ = rowLabel(StatusCellFrame::kTextFont, kTextColor, 0);
    retweetedTextLabel_->setTag(kRetweetedTextTag);
    retweeted_->addSubview(retweetedTextLabel_);
    retweetedImageList_ = std::make_shared<ImageListView>();
    retweeted_->addSubview(retweetedImageList_);

    collectLabel_ = rowLabel(StatusCellFrame::kCountFont, kCountColor);
    commentLabel_ = rowLabel(StatusCellFrame::kCountFont, kCountColor);
    relayLabel_ = rowLabel(StatusCellFrame::kCountFont, kCountColor);
    contentView()->addSubview(collectLabel_);
    contentView()->addSubview(commentLabel_);
    contentView()->addSubview(relayLabel_);
}

void StatusCell::setStatusCellFrame(std::shared_ptr<StatusCellFrame> frame) {
    frame_ = std::move(frame);
    // With no frame or no share, this returns before any view is touched.
    if (!frame_ || !frame_->share()) return;
    const StatusCellFrame& f = *frame_;
    Share& share = *f.share();

    iconView_->setFrame(f.iconFrame());
    iconButton_->setFrame(Rect(0, 0, f.iconFrame().width(), f.iconFrame().height()));
    // The avatar is downloaded from its URL, with "Icon.png" shown in its place meanwhile.
    MyTool::downloadImage(share.user_avatar(), Image::named("Icon.png"), iconView_);

    nameLabel_->setFrame(f.screenNameFrame());
    nameLabel_->setText(share.user_name());
    timeLabel_->setFrame(f.timeFrame());
    timeLabel_->setText(share.time());

    // Written back, so taking the codes out again changes nothing.
    share.setContent(f.shownText());
    // The label is styled from the frame's shown text, so it matches the size measured in
    // setShare.
    StyledText text = rowText(f.shownText());
    colourMentions(text, share.parse_user());
    textLabel_->setFrame(f.textFrame());
    textLabel_->setAttributedText(text.runs());

    const bool ownPhotos = !share.imgslist().empty();
    // The grid's frame is set even when it is hidden; it is then the zero rectangle.
    imageList_->setHidden(!ownPhotos);
    imageList_->setFrame(f.imageFrame());
    if (ownPhotos) imageList_->setImageUrls(share.imgslist());

    // The block's frames are set even when it is hidden, so a reused row takes on this share's
    // geometry.
    retweeted_->setHidden(!f.showsRetweeted());
    retweeted_->setFrame(f.retweetedFrame());
    retweetedButton_->setFrame(Rect(0, 0, f.retweetedFrame().width(), f.retweetedFrame().height()));
    retweetedTextLabel_->setFrame(f.retweetedTextFrame());
    retweetedImageList_->setFrame(f.retweetedImageFrame());
    if (f.showsRetweeted()) {
        // Dereferenced only when showsRetweeted is true, which setShare sets only when a relay
        // share exists.
        Share& relay = *share.relay_share();
        relay.setContent(f.retweetedShownText());
        // Styled from retweetedText, which begins with "@author:", so the red range from 0 covers
        // exactly that prefix, e.g. author Ann gives 5 units.
        StyledText relayText = rowText(f.retweetedText());
        // The reposted author's "@name:" leads the block.
        relayText.setColor(Color::red(), 0, StyledText("@" + relay.user_name() + ":").length());
        colourMentions(relayText, relay.parse_user());
        retweetedTextLabel_->setAttributedText(relayText.runs());
        const bool relayPhotos = !relay.imgslist().empty();
        retweetedImageList_->setHidden(!relayPhotos);
        if (relayPhotos) retweetedImageList_->setImageUrls(relay.imgslist());
    } else {
        // Clears the block's label and hides its grid, so a reused row shows none of an older
        // repost.
        retweetedTextLabel_->setText("");
        retweetedImageList_->setHidden(true);
    }

    // Each count is a fixed label followed by the number, as the frame builds it.
    collectLabel_->setFrame(f.collectFrame());
    collectLabel_->setText(f.collectText());
    commentLabel_->setFrame(f.commentFrame());
    commentLabel_->setText(f.commentText());
    relayLabel_->setFrame(f.relayFrame());
    relayLabel_->setText(f.relayText());
}

void StatusCell::iconTapped() {
    auto d = delegate();
    // Fires only when a delegate, a frame and a share are all present, and sends the author's uid.
    if (d && frame_ && frame_->share()) d->iconClick(frame_->share()->uid());
}

void StatusCell::retweetedTapped() {
    auto d = delegate();
    // This also needs a relay share; the reposted share's id is sent, not its author's.
    if (!d || !frame_ || !frame_->share() || !frame_->share()->relay_share()) return;
    d->retClick(frame_->share()->relay_share()->share_id());
}

}  // namespace norvi

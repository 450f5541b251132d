/*
 * Lays out a timeline row in setShare. It resets every field, places the avatar, name and time on
 * the top line and the shown text under them. Next comes either the share's own picture grid or
 * the reposted block, then the three counts under the lowest of these, and finally the row height.
 * Text sizes come from TextMetrics using the system font at the class's point sizes. The widths of
 * the text and the block follow the screen width W.
 */
#include "social/StatusCellFrame.h"

#include <utility>

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Screen.h"
#include "social/ImageListView.h"
#include "social/Share.h"

namespace norvi {

namespace {

// The rows' own right edge for the time; it does not follow the screen's width.
constexpr double kTimeRightEdge = 310;

Size oneLine(const std::string& text, double fontSize) {
    return TextMetrics::sizeOf(text, Font::systemFont(fontSize), 0, 1);
}

// Size of the text wrapped to the given width in the 14-point text font.
Size wrapped(const std::string& text, double width) {
    return TextMetrics::sizeOf(text, Font::systemFont(StatusCellFrame::kTextFont), width);
}

std::string countText(const char* label, std::int32_t count) { return label + std::to_string(count); }

}  // namespace

std::string StatusCellFrame::withoutEmoticons(const Share& share) {
    std::string text = share.content();
    for (const auto& token : share.parse_expres()) {
        const std::string& key = token.key();
        // An empty key is skipped: find would match it at the same spot again and again, and
        // erasing nothing would never move on.
        if (key.empty()) continue;
        // Every occurrence is removed, e.g. "hi[smile]![smile]" with the key "[smile]" becomes
        // "hi!".
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at)) text.erase(at, key.size());
    }
    return text;
}

// The count is 0 when there is no share.
std::string StatusCellFrame::collectText() const { return countText("喜欢：", share_ ? share_->collect_count() : 0); }
std::string StatusCellFrame::commentText() const { return countText("评论：", share_ ? share_->comment_count() : 0); }
std::string StatusCellFrame::relayText() const { return countText("转发：", share_ ? share_->relay_count() : 0); }

void StatusCellFrame::setShare(std::shared_ptr<Share> share) {
    *this = StatusCellFrame();
    share_ = std::move(share);
    if (!share_) return;
    const Share& s = *share_;
    const double W = Screen::main().bounds().width();

    iconFrame_ = Rect(10, 10, 50, 50);
    // left is 10 + 50 + 10 = 70. With W = 320 the text width is W - 70 = 250, so the text ends at
    // the screen edge.
    const double left = iconFrame_.maxX() + 10;
    const Size name = oneLine(s.user_name(), kNameFont);
    screenNameFrame_ = Rect(left, 10, name.width, name.height);
    const Size time = oneLine(s.time(), kTimeFont);
    timeFrame_ = Rect(kTimeRightEdge - time.width, 10, time.width, time.height);

    shownText_ = withoutEmoticons(s);
    const Size text = wrapped(shownText_, W - 70);
    // The text starts 15 points below the bottom of the time.
    textFrame_ = Rect(left, timeFrame_.maxY() + 15, text.width, text.height);
    double lowest = textFrame_.maxY();

    // A share's own pictures take priority, so a repost with pictures of its own gets no block.
    if (!s.imgslist().empty()) {
        const Size grid = ImageListView::imageListSizeWithCount(static_cast<int>(s.imgslist().size()));
        imageFrame_ = Rect(left, textFrame_.maxY() + 10, grid.width, grid.height);
        lowest = imageFrame_.maxY();
    } else if (s.is_relay() == 1 && s.relay_share()) {
        const Share& relay = *s.relay_share();
        showsRetweeted_ = true;
        retweetedShownText_ = withoutEmoticons(relay);
        retweetedText_ = "@" + relay.user_name() + ":" + retweetedShownText_;
        const Size relayText = wrapped(retweetedText_, W - 100);
        // These coordinates are inside the block, 10 in from its left and 20 down from its top.
        retweetedTextFrame_ = Rect(10, 20, relayText.width, relayText.height);
        double blockBottom = retweetedTextFrame_.maxY();
        if (!relay.imgslist().empty()) {
            const Size grid = ImageListView::imageListSizeWithCount(static_cast<int>(relay.imgslist().size()));
            retweetedImageFrame_ = Rect(10, retweetedTextFrame_.maxY() + 10, grid.width, grid.height);
            blockBottom = retweetedImageFrame_.maxY();
        }
        // The block starts right at the text's bottom and reaches 10 below its last child. For
        // example, a text 40 tall gives blockBottom 60 and a block 70 high.
        retweetedFrame_ = Rect(left, textFrame_.maxY(), W - 80, blockBottom + 10);
        lowest = retweetedFrame_.maxY();
    }

    const double countsY = lowest + 10;
    const Size collect = oneLine(collectText(), kCountFont);
    // The counts start at 48% of the width, e.g. x 153.6 when W = 320.
    collectFrame_ = Rect(W * 0.48, countsY, collect.width, collect.height);
    const Size comment = oneLine(commentText(), kCountFont);
    commentFrame_ = Rect(collectFrame_.maxX() + 10, countsY, comment.width, comment.height);
    const Size relay = oneLine(relayText(), kCountFont);
    relayFrame_ = Rect(commentFrame_.maxX() + 10, countsY, relay.width, relay.height);
    // The height is the lowest content plus 10, plus the count line, plus another 10.
    cellHeight_ = lowest + 10 + collect.height + 10;
}

}  // namespace norvi

#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Rect.h"

namespace norvi {

class Share;

// The layout of one timeline row, worked out once when the share arrives: every rectangle of the row and its
// height, so the table asks for heights without measuring text or building rows.
//
// The shown text is the share's content without its emoticon codes (timeline rows draw no emoticons); a
// repost without pictures of its own shows the reposted share as "@author:text" in a block below the text.
// A share with pictures of its own shows its grid and no reposted block. Rectangles not laid out for the
// share stay the zero rectangle.
class StatusCellFrame {
public:
    static constexpr double kTextFont = 14;
    static constexpr double kNameFont = 17;
    static constexpr double kTimeFont = 13;
    static constexpr double kCountFont = 12;

    // Computes every field from the share.
    void setShare(std::shared_ptr<Share> share);
    const std::shared_ptr<Share>& share() const { return share_; }

    double cellHeight() const { return cellHeight_; }
    const Rect& iconFrame() const { return iconFrame_; }
    const Rect& screenNameFrame() const { return screenNameFrame_; }
    const Rect& timeFrame() const { return timeFrame_; }
    const Rect& textFrame() const { return textFrame_; }
    const Rect& imageFrame() const { return imageFrame_; }
    const Rect& retweetedFrame() const { return retweetedFrame_; }
    // Inside the reposted block.
    const Rect& retweetedTextFrame() const { return retweetedTextFrame_; }
    const Rect& retweetedImageFrame() const { return retweetedImageFrame_; }
    const Rect& collectFrame() const { return collectFrame_; }
    const Rect& commentFrame() const { return commentFrame_; }
    const Rect& relayFrame() const { return relayFrame_; }

    // The share's content without emoticon codes.
    const std::string& shownText() const { return shownText_; }
    // The reposted share's own content without its emoticon codes, and the block's text "@author:text";
    // both empty when no block is laid out.
    const std::string& retweetedShownText() const { return retweetedShownText_; }
    const std::string& retweetedText() const { return retweetedText_; }
    // Whether the reposted block is laid out (a repost without pictures of its own).
    bool showsRetweeted() const { return showsRetweeted_; }
    std::string collectText() const;
    std::string commentText() const;
    std::string relayText() const;

    // The content with every emoticon code of the share's list taken out.
    static std::string withoutEmoticons(const Share& share);

private:
    std::shared_ptr<Share> share_;
    double cellHeight_ = 0;
    Rect iconFrame_, screenNameFrame_, timeFrame_, textFrame_, imageFrame_, retweetedFrame_, retweetedTextFrame_,
        retweetedImageFrame_, collectFrame_, commentFrame_, relayFrame_;
    std::string shownText_;
    std::string retweetedShownText_;
    std::string retweetedText_;
    bool showsRetweeted_ = false;
};

}  // namespace norvi

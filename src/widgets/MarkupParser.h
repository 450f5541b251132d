#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Rect.h"
#include "widgets/Parse.h"
#include "widgets/StyledText.h"

namespace norvi {

// One emoticon replaced by a placeholder character: where it is, which picture goes there and, once the
// rich-text label has laid the text out, the rectangle it drew the placeholder in ("imgBounds").
struct MarkupImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string imageURL;
    std::string fileName = "nopic.png";
    std::size_t location = 0;       // UTF-16 position of the placeholder in the result text
    std::optional<Rect> imgBounds;  // in the label's coordinates; nothing until the label has drawn the box
};

// Turns a comment, message or share text and its token lists into styled text: every emoticon key found
// becomes one space that lays out as a 24 x 24 box (recorded in images()), and the first occurrence of
// every topic ("#key#") and member ("@key", "@key:") is coloured red. One parser serves one text.
class MarkupParser {
public:
    static constexpr int kMaxReplacements = 100;
    static constexpr double kPlaceholderSize = 24;

    MarkupParser() = default;

    StyledText attrStringFromMarkup(std::string_view markup, const std::vector<Parse>& parse_expres,
                                    const std::vector<Parse>& parse_events, const std::vector<Parse>& parse_user);
    // Colours topics and members again and puts the placeholders of images() back over whatever styling
    // the text got since; the emoticon list is not used.
    void attrStringParse(StyledText& text, const std::vector<Parse>& parse_expres,
                         const std::vector<Parse>& parse_events, const std::vector<Parse>& parse_user);

    // The box an emoticon is laid out as: kPlaceholderSize wide, as high above the baseline, nothing below.
    static constexpr RunPlaceholder box() { return RunPlaceholder{kPlaceholderSize, 0, kPlaceholderSize}; }

    // The text attrStringFromMarkup makes of the markup, without styling it, for measuring: each emoticon key
    // replaced by one space by the same rule, and where those spaces stand, each laid out as box(). The text
    // stays UTF-8 and the places are byte offsets, ascending (RichTextLabel::heightOf measures it so): turned
    // into UTF-16, text and places are attrStringFromMarkup's. Topics and members, which change only colours,
    // are not looked for.
    struct Boxes {
        std::string text;
        std::vector<std::size_t> locations;
    };
    static Boxes boxesFromMarkup(std::string_view markup, const std::vector<Parse>& parse_expres);

    const std::vector<MarkupImage>& images() const { return images_; }
    std::vector<MarkupImage>& images() { return images_; }

private:
    void styleTokens(StyledText& text, const std::vector<Parse>& parse_events,
                     const std::vector<Parse>& parse_user) const;
    void applyPlaceholders(StyledText& text) const;

    std::vector<MarkupImage> images_;
};

}  // namespace norvi

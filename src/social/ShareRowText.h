#pragma once

#include <memory>

#include "widgets/MarkupParser.h"
#include "widgets/RichTextLabel.h"

namespace norvi {

// The text part the share rows have in common: the label takes the styled text and, unless the row only
// measures, the parser's emoticon records with the row as its delegate (so measuring places no pictures).
// The label's height becomes its fitting height at its width, at most kCap; that height is answered.
class ShareRowText {
public:
    static constexpr double kCap = 206;

    static double fill(RichTextLabel& label, StyledText text, const MarkupParser& parser, bool measuring,
                       const std::weak_ptr<RichTextLabelDelegate>& row);
    // The height fill gives a label of the width and font for the text, without a label. The share rows keep
    // their labels' default font.
    static double height(const StyledText& text, double width, const Font& font = RichTextLabel::defaultFont());
    // The same for a row's markup text styled all in `textFont` but for its emoticon boxes, without styling it:
    // how a row measures its text from the record alone.
    static double height(const MarkupParser::Boxes& text, const Font& textFont, double width);
};

}  // namespace norvi

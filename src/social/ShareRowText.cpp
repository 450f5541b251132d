/*
 * Fits a rich-text label to its text, capped at kCap, or computes the same capped height from the
 * text alone, so that rows sized before they are built match the rows shown.
 */
#include "social/ShareRowText.h"

#include <algorithm>

namespace norvi {

double ShareRowText::fill(RichTextLabel& label, StyledText text, const MarkupParser& parser, bool measuring,
                          const std::weak_ptr<RichTextLabelDelegate>& row) {
    label.setText(std::move(text));
    // In measuring mode the label gets neither images nor a delegate, so no emoticon pictures are
    // placed.
    if (!measuring) {
        label.setImages(parser.images());
        label.setDelegate(row);
    }
    // The label's own fitting height, the one height() gives: the layout is kept for the label's draw pass.
    const double height = std::min(label.sizeThatFits(Size(label.frame().width(), 0)).height, kCap);
    Rect frame = label.frame();
    frame.size.height = height;
    label.setFrame(frame);
    return height;
}

double ShareRowText::height(const StyledText& text, double width, const Font& font) {
    return std::min(RichTextLabel::heightOf(text, font, width), kCap);
}

// Measures the emoticon boxes in the label's default font and the rest of the text in textFont.
double ShareRowText::height(const MarkupParser::Boxes& text, const Font& textFont, double width) {
    return std::min(RichTextLabel::heightOf(text.text, text.locations, MarkupParser::box(), textFont,
                                            RichTextLabel::defaultFont(), width),
                    kCap);
}

}  // namespace norvi

/*
 * Implements a label that keeps plain text together with optional attributed runs. setText drops
 * the runs, and setAttributedText joins the runs' text into the plain text, so text_ always holds
 * what is shown. Size comes from TextMetrics. Drawing uses a single colour, and only the plain
 * text is described.
 */
#include "platform/ui/Label.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMetrics.h"

namespace norvi {

Label::Label() { setUserInteractionEnabled(false); }

Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(const std::string& text) {
    text_ = text;
    // Plain text drops the runs, so the runs never disagree with text_.
    runs_.clear();
    setNeedsDisplay();
}

void Label::setAttributedText(const std::vector<TextRun>& runs) {
    std::string joined;
    for (auto& r : runs) joined += r.text;
    text_ = joined;
    runs_ = runs;
    setNeedsDisplay();
}

Size Label::sizeThatFits(Size size) const {
    // A single line passes width 0. Otherwise the offered width is used, falling back to
    // preferredMaxLayoutWidth_ when the offered width is zero or less.
    double width = numberOfLines_ == 1 ? 0 : (size.width > 0 ? size.width : preferredMaxLayoutWidth_);
    return TextMetrics::sizeOf(text_, font_, width, numberOfLines_);
}

void Label::draw(GraphicsContext& ctx, const Rect& rect) {
    if (text_.empty()) return;
    // The highlighted colour is used only when the label is highlighted and a highlighted colour
    // is set.
    ctx.setFillColor(highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_);
    // Center maps to 1 and Right to 2. Any other alignment gives 0.
    int align = alignment_ == TextAlignment::Center ? 1 : alignment_ == TextAlignment::Right ? 2 : 0;
    ctx.drawText(text_, rect, font_, align);
}

void Label::describeState(std::vector<std::string>& parts) const {
    // Only the joined text is written; the runs' attributes are not.
    parts.push_back("text=" + quotedText(text_));
    View::describeState(parts);
}

// Escapes only newlines and double quotes: a"b becomes "a\"b". Backslashes and other characters
// pass through unchanged.
std::string quotedText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace norvi

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"
#include "widgets/MarkupParser.h"
#include "widgets/StyledText.h"

namespace norvi {

class RichTextLabel;

// Told after the label has drawn a text whose emoticon boxes it placed.
class RichTextLabelDelegate {
public:
    virtual ~RichTextLabelDelegate() = default;
    // The images as the label was given them, each with imgBounds set to its box (label coordinates) when the
    // box was drawn; a box on a line below the label's height keeps no rectangle.
    virtual void drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) = 0;
};

// A label for styled text (MarkupParser's): runs of their own font and colour, and placeholder boxes laid out
// in place of one character each. It wraps at its width as TextMetrics does, a line as high as its tallest
// piece, and answers the size that fits a width. Drawing happens in the layout pass after a change of text,
// images or size (the phone's draw pass): the boxes' rectangles go into the images and the delegate is told.
class RichTextLabel : public View {
public:
    RichTextLabel();
    explicit RichTextLabel(const Rect& frame);
    std::string className() const override { return "RichTextLabel"; }

    const StyledText& text() const { return text_; }
    void setText(StyledText text);
    // The font and colour of characters that have none of their own; the font is defaultFont() until set.
    static const Font& defaultFont();
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }

    // The emoticon records whose boxes the label reports (MarkupParser::images()); none by default.
    const std::vector<MarkupImage>& images() const { return images_; }
    void setImages(std::vector<MarkupImage> images);
    std::shared_ptr<RichTextLabelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RichTextLabelDelegate> d);

    // The laid-out text's size at the width (0 or less: one line per paragraph).
    Size sizeThatFits(Size size) const override;
    // The height a label with the font (for characters without one of their own) lays the text out to at the
    // width: sizeThatFits's height, without a label. A row measures its text through this before it has one.
    static double heightOf(const StyledText& text, const Font& font, double width);
    // The same for a UTF-8 text whose characters all have `textFont` but for boxes at `boxes` (byte offsets of
    // characters, ascending), each laid out as `box`, without styling it or turning it into UTF-16: how rows
    // measure a text the markup parser gives them (MarkupParser::boxesFromMarkup) in one font. Its characters
    // are those of the text turned into UTF-16 (an invalid byte is one U+FFFD), so the height is the one the
    // styled text's would be.
    static double heightOf(std::string_view utf8, const std::vector<std::size_t>& boxes, const RunPlaceholder& box,
                           const Font& textFont, const Font& font, double width);
    // Draws when the text, the images or the size changed since the last draw.
    void layoutSubviews() override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    void describeState(std::vector<std::string>& parts) const override;

    // One laid-out line: its pieces [first, end) as UTF-16 positions of the text, its top and height.
    struct Line {
        std::size_t first = 0;
        std::size_t end = 0;
        double top = 0;
        double height = 0;
        double width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        std::vector<double> x;  // per UTF-16 position: the left edge of its piece within its line
        std::vector<double> width;
        double height = 0;
        double widest = 0;
    };
    Layout layoutAt(double width) const;

private:
    void textChanged();
    void drawText();
    // The layout at the width, kept for the text and font as they are: a row fits the label to its text, and
    // the draw pass then lays out the same text at the same width.
    const Layout& keptLayout(double width) const;

    StyledText text_;
    Font font_ = defaultFont();
    Color textColor_ = Color::black();
    std::vector<MarkupImage> images_;
    std::weak_ptr<RichTextLabelDelegate> delegate_;
    bool drawPending_ = true;
    Size drawnSize_;
    mutable std::optional<Layout> kept_;
    mutable double keptWidth_ = 0;
};

}  // namespace norvi

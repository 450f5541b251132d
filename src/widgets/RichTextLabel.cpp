#include "widgets/RichTextLabel.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Utf16.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Label.h"

namespace norvi {

namespace {

// A line counts as drawn when it ends within the label's height (a little rounding allowed).
constexpr double kDrawnSlack = 0.5;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The most pieces whose storage the layout keeps between calls.
constexpr std::size_t kKeptPieces = 4096;

// One paragraph as pieces to wrap: a piece per character (a surrogate pair is one) or box, the UTF-16 position
// where each starts and each one's own height.
struct LinePieces {
    std::vector<TextMetrics::Piece> pieces;
    std::vector<std::size_t> starts;
    std::vector<double> heights;
};

// What one position of a text lays out as: a box, or a character of a font.
struct PieceStyle {
    const RunPlaceholder* box = nullptr;
    const Font* font = nullptr;
};

// The width of a character that is not full width, in the font: every such character is as wide as "a".
double narrowWidth(const Font& font) { return TextMetrics::charWidth(U'a', font); }

// The one layout of a text at a width, which drawing, fitting and measuring all read: paragraph by paragraph
// (a "\n" ends one), each character a piece of its font's width and line height, each box a piece of its width
// and height (styleAt(i) tells which, asked once for each position in order), wrapped by TextMetrics. Calls
// line(pieces, first, end, paragraphEnd, height) for every line in order, [first, end) its pieces and height
// that of its tallest piece, or `font`'s line height on an empty line. An empty text has no lines. Where each
// piece starts is noted only `withStarts` (measuring does without).
template <bool withStarts, typename StyleAt, typename LineFn>
void forEachLine(std::u16string_view units, StyleAt&& styleAt, const Font& font, double width, LineFn&& line) {
    const std::size_t n = units.size();
    if (n == 0) return;
    // Rows measure many texts in a row: the pieces' storage is kept between calls (a call made from inside a
    // line's callback gets storage of its own).
    thread_local LinePieces kept;
    thread_local bool keptInUse = false;
    LinePieces own;
    const bool useKept = !keptInUse;
    LinePieces& p = useKept ? kept : own;
    keptInUse = true;
    // A text of a great many characters on one line does not leave its storage behind.
    struct Release {
        bool release;
        ~Release() {
            if (!release) return;
            keptInUse = false;
            if (kept.pieces.capacity() > kKeptPieces) kept = LinePieces();
        }
    } release{useKept};

    std::size_t paragraph = 0;
    while (paragraph <= n) {
        std::size_t paragraphEnd = paragraph;
        while (paragraphEnd < n && units[paragraphEnd] != u'\n') ++paragraphEnd;
        // At most one piece a unit: the storage is sized once, then cut to the pieces made.
        const std::size_t most = paragraphEnd - paragraph;
        p.pieces.resize(most);
        if constexpr (withStarts) p.starts.resize(most);
        p.heights.resize(most);
        std::size_t count = 0;
        // The narrow width of the font last asked, so each font's is worked out once a run of its characters.
        const Font* narrowOf = nullptr;
        double narrow = 0;
        for (std::size_t i = paragraph; i < paragraphEnd; ++count) {
            const PieceStyle style = styleAt(i);
            std::size_t next = i + 1;
            char32_t cp = units[i];
            if (isHighSurrogate(units[i]) && next < paragraphEnd && isLowSurrogate(units[next])) {
                cp = 0x10000 + ((static_cast<char32_t>(units[i]) - 0xD800) << 10) + (units[next] - 0xDC00);
                ++next;
            }
            TextMetrics::Piece& piece = p.pieces[count];
            if (style.box) {
                piece = {style.box->width, false, true};
                p.heights[count] = style.box->ascent + style.box->descent;
            } else {
                // No full-width range starts below U+1100: the common Latin text skips the look-up, and the
                // common CJK block is told here without a call.
                const bool wide = cp >= 0x1100 && ((cp >= 0x4E00 && cp <= 0x9FFF) || TextMetrics::isFullWidth(cp));
                if (!wide && style.font != narrowOf) {
                    narrowOf = style.font;
                    narrow = narrowWidth(*style.font);
                }
                piece = {wide ? style.font->size : narrow, cp == U' ', wide};
                p.heights[count] = style.font->lineHeight();
            }
            if constexpr (withStarts) p.starts[count] = i;
            i = next;
        }
        p.pieces.resize(count);
        if constexpr (withStarts) p.starts.resize(count);
        p.heights.resize(count);
        for (auto [first, end] : TextMetrics::wrap(p.pieces, width)) {
            double height = 0;
            for (std::size_t k = first; k < end; ++k) height = std::max(height, p.heights[k]);
            if (first == end) height = font.lineHeight();
            line(p, first, end, paragraphEnd, height);
        }
        paragraph = paragraphEnd + 1;
    }
}

// The layout of a styled text: its own fonts and boxes, `font` for characters without a font of their own.
template <bool withStarts, typename LineFn>
void forEachLine(const StyledText& text, const Font& font, double width, LineFn&& line) {
    // Characters of one set of attributes share their style: it is worked out when the set changes.
    const StyledText::Attributes* before = nullptr;
    PieceStyle style;
    forEachLine<withStarts>(
        text.utf16(),
        [&](std::size_t i) {
            const StyledText::Attributes& attrs = text.attributesAt(i);
            if (&attrs != before) {
                before = &attrs;
                style = attrs.placeholder ? PieceStyle{&*attrs.placeholder, nullptr}
                                          : PieceStyle{nullptr, attrs.font ? &*attrs.font : &font};
            }
            return style;
        },
        font, width, std::forward<LineFn>(line));
}

}  // namespace

const Font& RichTextLabel::defaultFont() {
    static const Font font = Font::systemFont(17);
    return font;
}

RichTextLabel::RichTextLabel() { setUserInteractionEnabled(false); }

RichTextLabel::RichTextLabel(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void RichTextLabel::setText(StyledText text) {
    text_ = std::move(text);
    textChanged();
}

void RichTextLabel::setFont(const Font& font) {
    font_ = font;
    textChanged();
}

void RichTextLabel::setImages(std::vector<MarkupImage> images) {
    images_ = std::move(images);
    textChanged();
}

void RichTextLabel::setDelegate(std::weak_ptr<RichTextLabelDelegate> d) { delegate_ = std::move(d); }

void RichTextLabel::textChanged() {
    drawPending_ = true;
    setNeedsDisplay();
    setNeedsLayout();
}

RichTextLabel::Layout RichTextLabel::layoutAt(double width) const {
    Layout layout;
    const std::size_t n = text_.length();
    if (n == 0) return layout;
    layout.x.assign(n, 0);
    forEachLine<true>(
        text_, font_, width,
        [&](const LinePieces& pieces, std::size_t first, std::size_t end, std::size_t paragraphEnd, double height) {
            Line line;
            line.first = first < pieces.starts.size() ? pieces.starts[first] : paragraphEnd;
            line.end = end < pieces.starts.size() ? pieces.starts[end] : paragraphEnd;
            line.top = layout.height;
            line.height = height;
            double x = 0;
            for (std::size_t k = first; k < end; ++k) {
                const std::size_t last = k + 1 < pieces.starts.size() ? pieces.starts[k + 1] : paragraphEnd;
                for (std::size_t u = pieces.starts[k]; u < last; ++u) layout.x[u] = x;
                x += pieces.pieces[k].width;
            }
            line.width = x;
            layout.widest = std::max(layout.widest, x);
            layout.height += height;
            layout.lines.push_back(line);
        });
    return layout;
}

double RichTextLabel::heightOf(const StyledText& text, const Font& font, double width) {
    double height = 0;
    forEachLine<false>(
        text, font, width,
        [&](const LinePieces&, std::size_t, std::size_t, std::size_t, double lineHeight) { height += lineHeight; });
    return height;
}

double RichTextLabel::heightOf(std::u16string_view text, const std::vector<std::size_t>& boxes,
                               const RunPlaceholder& box, const Font& textFont, const Font& font, double width) {
    double height = 0;
    std::size_t nextBox = 0;
    const auto styleAt = [&](std::size_t i) {
        while (nextBox < boxes.size() && boxes[nextBox] < i) ++nextBox;
        if (nextBox < boxes.size() && boxes[nextBox] == i) return PieceStyle{&box, nullptr};
        return PieceStyle{nullptr, &textFont};
    };
    forEachLine<false>(
        text, styleAt, font, width,
        [&](const LinePieces&, std::size_t, std::size_t, std::size_t, double lineHeight) { height += lineHeight; });
    return height;
}

Size RichTextLabel::sizeThatFits(Size size) const {
    const Layout layout = layoutAt(size.width);
    const double width = size.width > 0 ? std::min(layout.widest, size.width) : layout.widest;
    return Size(width, layout.height);
}

void RichTextLabel::layoutSubviews() {
    if (drawPending_ || bounds().size != drawnSize_) drawText();
}

void RichTextLabel::drawText() {
    drawPending_ = false;
    drawnSize_ = bounds().size;
    const Layout layout = layoutAt(bounds().width());
    const double height = bounds().height();
    for (MarkupImage& image : images_) {
        image.imgBounds.reset();
        const auto line = std::find_if(layout.lines.begin(), layout.lines.end(), [&](const Line& l) {
            return image.location >= l.first && image.location < l.end;
        });
        if (line == layout.lines.end() || line->top + line->height > height + kDrawnSlack) continue;
        const auto& attrs = text_.attributesAt(image.location);
        if (!attrs.placeholder) continue;
        const double boxHeight = attrs.placeholder->ascent + attrs.placeholder->descent;
        image.imgBounds =
            Rect(layout.x[image.location], line->top + line->height - boxHeight, attrs.placeholder->width, boxHeight);
    }
    if (auto d = delegate()) {
        auto keep = weak_from_this().lock();
        const std::vector<MarkupImage> drawn = images_;
        d->drawImages(*this, drawn);
    }
}

void RichTextLabel::draw(GraphicsContext& context, const Rect&) {
    const Layout layout = layoutAt(bounds().width());
    for (const Line& line : layout.lines) {
        if (line.top + line.height > bounds().height() + kDrawnSlack) break;
        std::size_t u = line.first;
        while (u < line.end) {
            const StyledText::Attributes& attrs = text_.attributesAt(u);
            std::size_t end = u + 1;
            while (end < line.end && text_.attributesAt(end) == attrs) ++end;
            if (!attrs.placeholder) {
                context.setFillColor(attrs.color ? *attrs.color : textColor_);
                const double right = end < line.end ? layout.x[end] : line.width;
                context.drawText(fromUtf16(std::u16string_view(text_.utf16()).substr(u, end - u)),
                                 Rect(layout.x[u], line.top, right - layout.x[u], line.height),
                                 attrs.font ? *attrs.font : font_);
            }
            u = end;
        }
    }
}

void RichTextLabel::describeState(std::vector<std::string>& parts) const {
    parts.push_back("text=" + quotedText(text_.string()));
    View::describeState(parts);
}

}  // namespace norvi

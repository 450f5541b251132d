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

// A piece to wrap with its own height: a line is as high as its tallest piece.
struct LinePiece : TextMetrics::Piece {
    double height = 0;
};

// One paragraph as pieces to wrap: a piece per character (a surrogate pair is one) or box, and the position
// where each starts. The storage is sized for a whole text; a paragraph uses its first pieces.
struct LinePieces {
    std::vector<LinePiece> pieces;
    std::vector<std::size_t> starts;
};

// What one position of a text lays out as: a box, or a character of a font.
struct PieceStyle {
    const RunPlaceholder* box = nullptr;
    const Font* font = nullptr;
};

// The width of a character that is not full width, in the font: every such character is as wide as "a".
double narrowWidth(const Font& font) { return TextMetrics::charWidth(U'a', font); }

// A text as the layout reads it, character by character: UTF-16 units (a surrogate pair is one character),
// each character's style asked of styleAt(position).
template <typename StyleAt>
class Utf16Characters {
public:
    Utf16Characters(std::u16string_view units, StyleAt& styleAt) : units_(units), styleAt_(styleAt) {}
    bool atEnd() const { return i_ == units_.size(); }
    // Where the next character starts, and the most characters left.
    std::size_t position() const { return i_; }
    std::size_t left() const { return units_.size() - i_; }
    char32_t next() {
        char32_t cp = units_[i_++];
        if (isHighSurrogate(static_cast<char16_t>(cp)) && i_ < units_.size() && isLowSurrogate(units_[i_])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units_[i_++] - 0xDC00);
        }
        return cp;
    }
    PieceStyle style(std::size_t start) { return styleAt_(start); }

private:
    std::u16string_view units_;
    std::size_t i_ = 0;
    StyleAt& styleAt_;
};

// A UTF-8 text in one font but for boxes at some of its positions (byte offsets, ascending), read with the one
// decoder: an invalid byte is one U+FFFD, as in the text turned into UTF-16.
class Utf8Characters {
public:
    Utf8Characters(std::string_view utf8, const std::vector<std::size_t>& boxes, const RunPlaceholder& box,
                   const Font& font)
        : begin_(reinterpret_cast<const unsigned char*>(utf8.data())),
          p_(begin_),
          end_(begin_ + utf8.size()),
          boxes_(boxes),
          box_{&box, nullptr},
          text_{nullptr, &font} {}
    bool atEnd() const { return p_ == end_; }
    std::size_t position() const { return static_cast<std::size_t>(p_ - begin_); }
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    char32_t next() { return *p_ < 0x80 ? *p_++ : decodeUtf8(p_, end_); }
    PieceStyle style(std::size_t start) {
        if (start < nextBoxAt_) return text_;
        while (nextBox_ < boxes_.size() && boxes_[nextBox_] < start) ++nextBox_;
        nextBoxAt_ = nextBox_ < boxes_.size() ? boxes_[nextBox_] : kNoBox;
        return start == nextBoxAt_ ? box_ : text_;
    }

private:
    static constexpr std::size_t kNoBox = static_cast<std::size_t>(-1);

    const unsigned char* begin_;
    const unsigned char* p_;
    const unsigned char* end_;
    const std::vector<std::size_t>& boxes_;
    std::size_t nextBox_ = 0;
    std::size_t nextBoxAt_ = 0;  // where the next box may stand: no box before it
    PieceStyle box_;
    PieceStyle text_;
};

// The one layout of a text at a width, which drawing, fitting and measuring all read: paragraph by paragraph
// (a "\n" ends one), each character a piece of its font's width and line height, each box a piece of its width
// and height (the source's style(start) tells which, asked in order for each character but line breaks),
// wrapped by TextMetrics. Calls line(pieces, first, end, paragraphEnd, height) for every line in order,
// [first, end) its pieces and height that of its tallest piece, or `font`'s line height on an empty line. An
// empty text has no lines. Where each piece starts is noted only `withStarts` (measuring does without).
template <bool withStarts, typename Source, typename LineFn>
void forEachLine(Source source, const Font& font, double width, LineFn&& line) {
    if (source.atEnd()) return;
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

    // At most one piece a position: the storage is sized once for the text.
    if (p.pieces.size() < source.left()) p.pieces.resize(source.left());
    if constexpr (withStarts) {
        if (p.starts.size() < source.left()) p.starts.resize(source.left());
    }
    LinePiece* const pieces = p.pieces.data();
    while (true) {
        std::size_t count = 0;
        std::size_t paragraphEnd = 0;
        bool lineBreak = false;
        // The widths and height of the font last asked, worked out once a run of its characters.
        const Font* fontOf = nullptr;
        double narrow = 0, full = 0, fontHeight = 0;
        while (!source.atEnd()) {
            const std::size_t start = source.position();
            const char32_t cp = source.next();
            if (cp == U'\n') {
                paragraphEnd = start;
                lineBreak = true;
                break;
            }
            const PieceStyle style = source.style(start);
            LinePiece& piece = pieces[count];
            if (style.box) {
                piece.width = style.box->width;
                piece.space = false;
                piece.wide = true;
                piece.height = style.box->ascent + style.box->descent;
            } else {
                if (style.font != fontOf) {
                    fontOf = style.font;
                    narrow = narrowWidth(*fontOf);
                    full = fontOf->size;
                    fontHeight = fontOf->lineHeight();
                }
                // No full-width range starts below U+1100: the common Latin text skips the look-up, and the
                // common CJK block is told here without a call.
                const bool wide = cp >= 0x1100 && ((cp >= 0x4E00 && cp <= 0x9FFF) || TextMetrics::isFullWidth(cp));
                piece.width = wide ? full : narrow;
                piece.space = cp == U' ';
                piece.wide = wide;
                piece.height = fontHeight;
            }
            if constexpr (withStarts) p.starts[count] = start;
            ++count;
        }
        if (!lineBreak) paragraphEnd = source.position();
        TextMetrics::wrapPieces(pieces, count, width, [&](std::size_t first, std::size_t end) {
            double height = 0;
            for (std::size_t k = first; k < end; ++k) height = std::max(height, pieces[k].height);
            if (first == end) height = font.lineHeight();
            line(p, count, first, end, paragraphEnd, height);
        });
        if (!lineBreak) return;
    }
}

// The layout of a styled text: its own fonts and boxes, `font` for characters without a font of their own.
template <bool withStarts, typename LineFn>
void forEachLine(const StyledText& text, const Font& font, double width, LineFn&& line) {
    // Characters of one set of attributes share their style: it is worked out when the set changes.
    const StyledText::Attributes* before = nullptr;
    PieceStyle style;
    const auto styleAt = [&](std::size_t i) {
        const StyledText::Attributes& attrs = text.attributesAt(i);
        if (&attrs != before) {
            before = &attrs;
            style = attrs.placeholder ? PieceStyle{&*attrs.placeholder, nullptr}
                                      : PieceStyle{nullptr, attrs.font ? &*attrs.font : &font};
        }
        return style;
    };
    forEachLine<withStarts>(Utf16Characters(text.utf16(), styleAt), font, width, std::forward<LineFn>(line));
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
    kept_.reset();
    drawPending_ = true;
    setNeedsDisplay();
    setNeedsLayout();
}

RichTextLabel::Layout RichTextLabel::layoutAt(double width) const {
    Layout layout;
    const std::size_t n = text_.length();
    if (n == 0) return layout;
    layout.x.assign(n, 0);
    forEachLine<true>(text_, font_, width,
                      [&](const LinePieces& pieces, std::size_t count, std::size_t first, std::size_t end,
                          std::size_t paragraphEnd, double height) {
                          Line line;
                          line.first = first < count ? pieces.starts[first] : paragraphEnd;
                          line.end = end < count ? pieces.starts[end] : paragraphEnd;
                          line.top = layout.height;
                          line.height = height;
                          double x = 0;
                          for (std::size_t k = first; k < end; ++k) {
                              const std::size_t last = k + 1 < count ? pieces.starts[k + 1] : paragraphEnd;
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
    forEachLine<false>(text, font, width,
                       [&](const LinePieces&, std::size_t, std::size_t, std::size_t, std::size_t, double lineHeight) {
                           height += lineHeight;
                       });
    return height;
}

double RichTextLabel::heightOf(std::string_view utf8, const std::vector<std::size_t>& boxes, const RunPlaceholder& box,
                               const Font& textFont, const Font& font, double width) {
    double height = 0;
    forEachLine<false>(Utf8Characters(utf8, boxes, box, textFont), font, width,
                       [&](const LinePieces&, std::size_t, std::size_t, std::size_t, std::size_t, double lineHeight) {
                           height += lineHeight;
                       });
    return height;
}

const RichTextLabel::Layout& RichTextLabel::keptLayout(double width) const {
    if (!kept_ || keptWidth_ != width) {
        kept_ = layoutAt(width);
        keptWidth_ = width;
    }
    return *kept_;
}

Size RichTextLabel::sizeThatFits(Size size) const {
    const Layout& layout = keptLayout(size.width);
    const double width = size.width > 0 ? std::min(layout.widest, size.width) : layout.widest;
    return Size(width, layout.height);
}

void RichTextLabel::layoutSubviews() {
    if (drawPending_ || bounds().size != drawnSize_) drawText();
}

void RichTextLabel::drawText() {
    drawPending_ = false;
    drawnSize_ = bounds().size;
    const Layout& layout = keptLayout(bounds().width());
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
    const Layout& layout = keptLayout(bounds().width());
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

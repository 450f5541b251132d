#include "widgets/RichTextLabel.h"

#include <algorithm>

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

}  // namespace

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
    const std::u16string& units = text_.utf16();
    const std::size_t n = units.size();
    layout.x.assign(n, 0);
    std::vector<TextMetrics::Piece> pieces;
    std::vector<std::size_t> starts;  // the first unit of each piece
    std::vector<double> heights;      // each piece's own height
    std::size_t paragraph = 0;
    while (paragraph <= n) {
        std::size_t paragraphEnd = paragraph;
        while (paragraphEnd < n && units[paragraphEnd] != u'\n') ++paragraphEnd;
        pieces.clear();
        starts.clear();
        heights.clear();
        for (std::size_t i = paragraph; i < paragraphEnd;) {
            const StyledText::Attributes attrs = text_.attributesAt(i);
            std::size_t next = i + 1;
            char32_t cp = units[i];
            if (isHighSurrogate(units[i]) && next < paragraphEnd && isLowSurrogate(units[next])) {
                cp = 0x10000 + ((static_cast<char32_t>(units[i]) - 0xD800) << 10) + (units[next] - 0xDC00);
                ++next;
            }
            TextMetrics::Piece piece;
            double height = 0;
            if (attrs.placeholder) {
                piece = {attrs.placeholder->width, false, true};
                height = attrs.placeholder->ascent + attrs.placeholder->descent;
            } else {
                const Font& font = attrs.font ? *attrs.font : font_;
                piece = {TextMetrics::charWidth(cp, font), cp == U' ', TextMetrics::isFullWidth(cp)};
                height = font.lineHeight();
            }
            pieces.push_back(piece);
            starts.push_back(i);
            heights.push_back(height);
            i = next;
        }
        for (auto [first, end] : TextMetrics::wrap(pieces, width)) {
            Line line;
            line.first = first < starts.size() ? starts[first] : paragraphEnd;
            line.end = end < starts.size() ? starts[end] : paragraphEnd;
            line.top = layout.height;
            double x = 0;
            for (std::size_t k = first; k < end; ++k) {
                const std::size_t last = k + 1 < starts.size() ? starts[k + 1] : paragraphEnd;
                for (std::size_t u = starts[k]; u < last; ++u) layout.x[u] = x;
                x += pieces[k].width;
                line.height = std::max(line.height, heights[k]);
            }
            if (first == end) line.height = font_.lineHeight();
            line.width = x;
            layout.widest = std::max(layout.widest, x);
            layout.height += line.height;
            layout.lines.push_back(line);
        }
        paragraph = paragraphEnd + 1;
    }
    if (n == 0) return Layout{};
    return layout;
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
        const auto attrs = text_.attributesAt(image.location);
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
            const StyledText::Attributes attrs = text_.attributesAt(u);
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

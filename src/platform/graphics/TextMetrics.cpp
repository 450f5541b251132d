#include "platform/graphics/TextMetrics.h"

#include <algorithm>

#include "platform/foundation/Utf16.h"

namespace norvi {
namespace {

// A character of a plain text as a piece, with where its bytes start in its paragraph.
struct Glyph : TextMetrics::Piece {
    std::size_t start = 0;
};

// The glyphs of one paragraph, into out (emptied first, its storage kept): each character is a piece of
// charWidth(c, font), a blank when it is a space, wide when it is full width.
void glyphs(std::string_view text, const Font& font, std::vector<Glyph>& out) {
    out.clear();
    out.reserve(text.size());  // never more glyphs than bytes: no growing while decoding
    const double narrow = TextMetrics::charWidth(U'a', font);
    const double full = font.size;
    std::size_t i = 0;
    while (i < text.size()) {
        Glyph& g = out.emplace_back();
        g.start = i;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            g.width = narrow;
            g.space = c == ' ';
        } else {
            const char32_t cp = decodeUtf8(text, i);
            g.wide = cp >= 0x1100 && TextMetrics::isFullWidth(cp);
            g.width = g.wide ? full : narrow;
        }
    }
}

// Width in units of 1/20 em (full width = 20, other = 11) so sums stay exact.
int units(char32_t c) { return TextMetrics::isFullWidth(c) ? 20 : 11; }

double toPoints(int u, const Font& f) { return u * f.size / 20.0; }

// Calls line(glyphs, paragraph, first, end) for each wrapped line of the text, paragraph by paragraph.
template <typename LineSink>
void wrapText(std::string_view text, const Font& font, double maxWidth, LineSink&& line) {
    if (text.empty()) return;
    std::vector<Glyph> gs;
    gs.reserve(text.size());  // one allocation for every paragraph
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        glyphs(paragraph, font, gs);
        TextMetrics::wrapPieces(gs.data(), gs.size(), maxWidth,
                                [&](std::size_t first, std::size_t end) { line(gs, paragraph, first, end); });
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> TextMetrics::wrap(const std::vector<Piece>& pieces, double maxWidth) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    wrapPieces(pieces.data(), pieces.size(), maxWidth,
               [&](std::size_t first, std::size_t end) { out.emplace_back(first, end); });
    return out;
}

double TextMetrics::widthOf(std::string_view text, const Font& font) {
    int best = 0, cur = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = decodeUtf8(text, i);
        if (cp == '\n') {
            best = std::max(best, cur);
            cur = 0;
            continue;
        }
        cur += units(cp);
    }
    return toPoints(std::max(best, cur), font);
}

std::vector<std::string> TextMetrics::lines(std::string_view text, const Font& font, double maxWidth) {
    std::vector<std::string> out;
    wrapText(text, font, maxWidth,
             [&](const std::vector<Glyph>& gs, std::string_view paragraph, std::size_t first, std::size_t end) {
                 const std::size_t from = first < gs.size() ? gs[first].start : paragraph.size();
                 const std::size_t to = end < gs.size() ? gs[end].start : paragraph.size();
                 out.emplace_back(paragraph.substr(from, to - from));
             });
    return out;
}

// Measured from the same wrapping as lines(), without making the lines' texts.
Size TextMetrics::sizeOf(std::string_view text, const Font& font, double maxWidth, int maxLines) {
    int count = 0;
    int widest = 0;
    wrapText(text, font, maxWidth,
             [&](const std::vector<Glyph>& gs, std::string_view, std::size_t first, std::size_t end) {
                 if (maxLines > 0 && count >= maxLines) return;
                 ++count;
                 int width = 0;  // in units, so a line's width is the same sum whatever its length
                 for (std::size_t k = first; k < end; ++k) width += gs[k].wide ? 20 : 11;
                 widest = std::max(widest, width);
             });
    if (count == 0) return {0, 0};
    double w = toPoints(widest, font);
    if (maxWidth > 0) w = std::min(w, maxWidth);
    return {w, count * font.lineHeight()};
}

}  // namespace norvi

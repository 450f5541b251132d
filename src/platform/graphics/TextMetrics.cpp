#include "platform/graphics/TextMetrics.h"

#include <algorithm>

namespace norvi {
namespace {

// Decodes one UTF-8 code point at text[i]; invalid bytes count as one character each.
char32_t next(std::string_view text, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

struct Glyph {
    std::string_view bytes;
    char32_t cp;
    bool fullWidth;
};

// The glyphs of the text, into out (emptied first, its storage kept).
void glyphs(std::string_view text, std::vector<Glyph>& out) {
    out.clear();
    out.reserve(text.size());  // never more glyphs than bytes: no growing while decoding
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t cp =
            static_cast<unsigned char>(text[i]) < 0x80 ? static_cast<unsigned char>(text[i++]) : next(text, i);
        out.push_back(
            {std::string_view(text.data() + start, i - start), cp, cp >= 0x1100 && TextMetrics::isFullWidth(cp)});
    }
}

// Width in units of 1/20 em (full width = 20, other = 11) so sums stay exact.
int units(char32_t c) { return TextMetrics::isFullWidth(c) ? 20 : 11; }

double toPoints(int u, const Font& f) { return u * f.size / 20.0; }

// Wraps one paragraph (no "\n" in it) and hands each line to line(from, to, trimmed) as the range of its
// glyphs; trimmed: the line ended at a wrap, so its trailing spaces are dropped. An empty paragraph is one
// empty line. Both lines() and sizeOf() wrap through here, so a measured size is that of the lines shown.
template <typename LineSink>
void wrapParagraph(const std::vector<Glyph>& gs, const Font& font, double maxWidth, LineSink&& line) {
    if (maxWidth <= 0 || gs.empty()) {
        line(std::size_t{0}, gs.size(), false);
        return;
    }
    const double eps = 1e-9;
    std::size_t pos = 0;
    while (true) {
        // Take as many glyphs as fit; remember the last break opportunity.
        int width = 0;
        std::size_t end = pos;
        std::size_t lastBreak = std::string::npos;  // index after which the line may end
        while (end < gs.size()) {
            const int w = gs[end].fullWidth ? 20 : 11;
            const bool isSpace = gs[end].cp == ' ';
            if (!isSpace && toPoints(width + w, font) > maxWidth + eps && end > pos) break;
            width += w;
            if (isSpace || gs[end].fullWidth) lastBreak = end + 1;
            ++end;
        }
        if (end >= gs.size()) {
            line(pos, gs.size(), false);
            return;
        }
        // Break at the last opportunity, unless the next glyph itself starts a new word or is full width.
        std::size_t cut = end;
        bool nextStartsWord = gs[end].fullWidth || (end > pos && gs[end - 1].cp == ' ');
        if (!nextStartsWord && lastBreak != std::string::npos && lastBreak > pos) cut = lastBreak;
        line(pos, cut, true);
        pos = cut;
        while (pos < gs.size() && gs[pos].cp == ' ') ++pos;  // spaces at a wrap are swallowed
        if (pos >= gs.size()) return;
    }
}

// Calls wrapParagraph for each paragraph of the text with its glyphs.
template <typename LineSink>
void wrapText(std::string_view text, const Font& font, double maxWidth, LineSink&& line) {
    if (text.empty()) return;
    std::vector<Glyph> gs;
    gs.reserve(text.size());  // one allocation for every paragraph
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        glyphs(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start), gs);
        wrapParagraph(gs, font, maxWidth,
                      [&](std::size_t from, std::size_t to, bool trimmed) { line(gs, from, to, trimmed); });
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

}  // namespace

bool TextMetrics::isFullWidth(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

std::vector<std::pair<std::size_t, std::size_t>> TextMetrics::wrap(const std::vector<Piece>& pieces, double maxWidth) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    const std::size_t n = pieces.size();
    if (maxWidth <= 0 || n == 0) {
        out.emplace_back(0, n);
        return out;
    }
    const double eps = 1e-9;
    std::size_t pos = 0;
    while (pos < n) {
        // Take as many pieces as fit; remember the last break opportunity.
        double width = 0;
        std::size_t end = pos;
        std::size_t lastBreak = std::string::npos;  // index after which the line may end
        while (end < n) {
            const Piece& piece = pieces[end];
            if (!piece.space && width + piece.width > maxWidth + eps && end > pos) break;
            width += piece.width;
            if (piece.space || piece.wide) lastBreak = end + 1;
            ++end;
        }
        if (end >= n) {
            out.emplace_back(pos, n);
            return out;
        }
        // Break at the last opportunity, unless the next piece itself starts a new word or is wide.
        std::size_t cut = end;
        const bool nextStartsWord = pieces[end].wide || (end > pos && pieces[end - 1].space);
        if (!nextStartsWord && lastBreak != std::string::npos && lastBreak > pos) cut = lastBreak;
        std::size_t lineEnd = cut;
        while (lineEnd > pos && pieces[lineEnd - 1].space) --lineEnd;
        out.emplace_back(pos, lineEnd);
        pos = cut;
        while (pos < n && pieces[pos].space) ++pos;  // spaces at a wrap are swallowed
    }
    return out;
}

double TextMetrics::widthOf(std::string_view text, const Font& font) {
    int best = 0, cur = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = next(text, i);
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
    wrapText(text, font, maxWidth, [&](const std::vector<Glyph>& gs, std::size_t from, std::size_t to, bool trimmed) {
        std::string s;
        for (std::size_t k = from; k < to; ++k) s += gs[k].bytes;
        if (trimmed)
            while (!s.empty() && s.back() == ' ') s.pop_back();
        out.push_back(std::move(s));
    });
    return out;
}

// Measured from the same wrapping as lines(), without making the lines' texts.
Size TextMetrics::sizeOf(std::string_view text, const Font& font, double maxWidth, int maxLines) {
    int count = 0;
    int widest = 0;
    wrapText(text, font, maxWidth, [&](const std::vector<Glyph>& gs, std::size_t from, std::size_t to, bool trimmed) {
        if (maxLines > 0 && count >= maxLines) return;
        ++count;
        if (trimmed)
            while (to > from && gs[to - 1].cp == ' ') --to;
        int width = 0;
        for (std::size_t k = from; k < to; ++k) width += gs[k].fullWidth ? 20 : 11;
        widest = std::max(widest, width);
    });
    if (count == 0) return {0, 0};
    double w = toPoints(widest, font);
    if (maxWidth > 0) w = std::min(w, maxWidth);
    return {w, count * font.lineHeight()};
}

}  // namespace norvi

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
};

std::vector<Glyph> glyphs(std::string_view text) {
    std::vector<Glyph> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        char32_t cp = next(text, i);
        out.push_back({text.substr(start, i - start), cp});
    }
    return out;
}

// Width in units of 1/20 em (full width = 20, other = 11).
int units(char32_t c) { return TextMetrics::isFullWidth(c) ? 20 : 11; }

double toPoints(int u, const Font& f) { return u * f.size / 20.0; }

void wrapParagraph(const std::vector<Glyph>& gs, const Font& font, double maxWidth, std::vector<std::string>& out) {
    std::vector<TextMetrics::Piece> pieces;
    pieces.reserve(gs.size());
    for (auto& g : gs) pieces.push_back({toPoints(units(g.cp), font), g.cp == ' ', TextMetrics::isFullWidth(g.cp)});
    for (auto [first, end] : TextMetrics::wrap(pieces, maxWidth)) {
        std::string s;
        for (std::size_t k = first; k < end; ++k) s += gs[k].bytes;
        out.push_back(std::move(s));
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
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::vector<std::string> paraLines;
        wrapParagraph(glyphs(para), font, maxWidth, paraLines);
        out.insert(out.end(), paraLines.begin(), paraLines.end());
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

Size TextMetrics::sizeOf(std::string_view text, const Font& font, double maxWidth, int maxLines) {
    auto ls = lines(text, font, maxWidth);
    if (ls.empty()) return {0, 0};
    if (maxLines > 0 && static_cast<int>(ls.size()) > maxLines) ls.resize(maxLines);
    double w = 0;
    for (auto& l : ls) w = std::max(w, widthOf(l, font));
    if (maxWidth > 0) w = std::min(w, maxWidth);
    return {w, ls.size() * font.lineHeight()};
}

}  // namespace norvi

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/graphics/Size.h"

namespace norvi {

// Deterministic text measuring, so measured row heights are the same on every machine: CJK and other
// full-width characters are 1 em wide, every other character 0.55 em; a line is 1.2 em high. Text wraps at
// spaces (and between full-width characters); a word longer than the width is broken between characters.
// "\n" starts a new line.
class TextMetrics {
public:
    // Width of the text on one line (the widest line when it holds line breaks).
    static double widthOf(std::string_view text, const Font& font);
    // Lines of the text wrapped at maxWidth (maxWidth <= 0: no wrapping). Trailing spaces of a wrapped
    // line are dropped.
    static std::vector<std::string> lines(std::string_view text, const Font& font, double maxWidth);
    // Size of the wrapped text: the widest line and lineCount x line height. maxLines 0 = no limit.
    // The empty text is 0 x 0.
    static Size sizeOf(std::string_view text, const Font& font, double maxWidth, int maxLines = 0);
    // Whether a code point counts as full width (the CJK block, most common, first).
    static bool isFullWidth(char32_t c) {
        return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
               (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xA000 && c <= 0xA4CF) ||
               (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
               (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
               (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
    }
    static double charWidth(char32_t c, const Font& font) { return isFullWidth(c) ? font.size : font.size * 0.55; }

    // One piece of a paragraph to wrap: a character, or a box laid out in a character's place.
    struct Piece {
        double width = 0;
        bool space = false;  // a blank: a line may end after it, and it never pushes a line past the width
        bool wide = false;   // a line may end before and after it (full-width characters, boxes)
    };
    // The lines of one paragraph (no line breaks inside) wrapped at maxWidth, by the rules above, as
    // [first, end) ranges of the pieces without the blanks that end a wrapped line. An empty paragraph
    // is one empty line; maxWidth <= 0 keeps the paragraph on one line. lines() and sizeOf() wrap through
    // the same pass, each character a piece of charWidth (a space a blank, a full-width one wide), so a
    // text wrapped here as pieces of its characters has the lines lines() gives.
    static std::vector<std::pair<std::size_t, std::size_t>> wrap(const std::vector<Piece>& pieces, double maxWidth);
    // The same wrapping handing each line to line(first, end) in order, of n pieces of a type built on Piece:
    // the only wrapping there is (wrap, lines and sizeOf come here), for callers that keep their pieces' storage.
    template <typename P, typename LineSink>
    static void wrapPieces(const P* pieces, std::size_t n, double maxWidth, LineSink&& line);
};

template <typename P, typename LineSink>
void TextMetrics::wrapPieces(const P* pieces, std::size_t n, double maxWidth, LineSink&& line) {
    if (maxWidth <= 0 || n == 0) {
        line(std::size_t{0}, n);
        return;
    }
    const double limit = maxWidth + 1e-9;  // a little rounding allowed
    std::size_t pos = 0;
    while (pos < n) {
        // Take as many pieces as fit; remember the last break opportunity.
        double width = 0;
        std::size_t end = pos;
        std::size_t lastBreak = std::string::npos;  // index after which the line may end
        while (end < n) {
            const Piece& piece = pieces[end];
            if (!piece.space && width + piece.width > limit && end > pos) break;
            width += piece.width;
            if (piece.space || piece.wide) lastBreak = end + 1;
            ++end;
        }
        if (end >= n) {
            line(pos, n);
            return;
        }
        // Break at the last opportunity, unless the next piece itself starts a new word or is wide.
        std::size_t cut = end;
        const bool nextStartsWord = pieces[end].wide || (end > pos && pieces[end - 1].space);
        if (!nextStartsWord && lastBreak != std::string::npos && lastBreak > pos) cut = lastBreak;
        std::size_t lineEnd = cut;
        while (lineEnd > pos && pieces[lineEnd - 1].space) --lineEnd;
        line(pos, lineEnd);
        pos = cut;
        while (pos < n && pieces[pos].space) ++pos;  // spaces at a wrap are swallowed
    }
}

}  // namespace norvi

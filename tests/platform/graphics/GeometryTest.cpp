/*
 * Checks geometry and text-measurement helpers. Rect is tested for edges, half-open containment,
 * intersection and insets, and formatNumber against a printf-based reference over many values.
 * Color equality is tested within single-precision error, and TextMetrics for widths and wrapping.
 * The last test requires sizeOf to match the size of the lines that lines() produces, over many
 * texts, widths and line limits. With a 20-point font, Latin characters measure 11 and CJK
 * characters 20.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/TextMetrics.h"

namespace norvi {
namespace {

TEST(Geometry, RectEdgesContainmentAndIntersection) {
    Rect r(10, 20, 100, 50);
    EXPECT_EQ(r.maxX(), 110);
    EXPECT_EQ(r.maxY(), 70);
    EXPECT_TRUE(r.contains(Point(10, 20)));
    // Containment is half-open: the left and top edges are inside, the right and bottom edges
    // outside.
    EXPECT_FALSE(r.contains(Point(110, 30)));  // the right edge is outside
    EXPECT_TRUE(r.intersects(Rect(100, 60, 20, 20)));
    EXPECT_FALSE(r.intersects(Rect(110, 20, 10, 10)));  // touching only
    // The overlap runs from (100, 60) to (110, 70), so it is 10 by 10.
    EXPECT_EQ(r.intersection(Rect(100, 60, 20, 20)), Rect(100, 60, 10, 10));
    // x becomes 10+2=12 and y becomes 20+1=21, the width 100-2-4=94 and the height 50-1-3=46, so
    // the insets are taken as top, left, bottom, right.
    EXPECT_EQ(r.inset(EdgeInsets(1, 2, 3, 4)), Rect(12, 21, 94, 46));
    EXPECT_EQ(Rect(0, 0, 12.5, 3).toString(), "(0, 0, 12.5, 3)");
}

// Numbers as descriptions write them: at most two decimals, trailing zeros dropped, never "-0"; the same
// text as printf's "%.2f" of the value rounded to cents, trimmed, across signs, halves and large values.
TEST(Geometry, NumbersAreWrittenAsPrintfWouldWriteTheirCents) {
    auto printfWay = [](double v) {
        // Rounding to cents before printing means printf only formats the value and never picks a
        // rounding of its own.
        double rounded = std::round(v * 100) / 100;
        // -0.004 rounds to -0, which compares equal to 0; assigning 0 drops the sign, so "-0"
        // cannot appear.
        if (rounded == 0) rounded = 0;
        // 400 bytes holds "%.2f" of 1e300: about 301 digits plus sign and decimals.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.2f", rounded);
        std::string s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    const double values[] = {0,           0.07,  3.04,       -0.7,    -0.0,  0.004, -0.004, 0.005,    -0.005,
                             0.01,        0.1,   0.5,        1,       -1,    12,    12.5,   -12.5,    0.333,
                             2363.78,     160.5, 74.4,       96000,   48000, 1.005, 2.675,  1e6 + .1, 123456789.987,
                             -98765.4321, 1e12,  1e13 - .01, 9.99e12, 1e15,  -1e15, 1e20,   1e300,    -1e300};
    for (double v : values) EXPECT_EQ(formatNumber(v), printfWay(v)) << v;
    EXPECT_EQ(formatNumber(12.5), "12.5");
    EXPECT_EQ(formatNumber(-0.004), "0");
    // NaN and negative infinity are compared with whatever printf writes for them, not with a
    // fixed text.
    EXPECT_EQ(formatNumber(std::nan("")), printfWay(std::nan("")));
    EXPECT_EQ(formatNumber(-std::numeric_limits<double>::infinity()),
              printfWay(-std::numeric_limits<double>::infinity()));
}

TEST(Geometry, ColorEqualityToleratesSinglePrecision) {
    // 0.988, 0.435 and 0.0275 times 255 give about 251.9, 110.9 and 7.01, which count as 252, 111
    // and 7.
    Color accent(0.988f, 0.435f, 0.0275f);
    EXPECT_EQ(accent, Color::rgb(252, 111, 7));
    EXPECT_NE(Color::rgb(252, 111, 7), Color::rgb(252, 112, 7));
    // 0.4 of 255 is 102.
    EXPECT_EQ(Color::gray(0.4, 0.5).toString(), "rgba(102,102,102,0.5)");
    EXPECT_TRUE(Color::clear().isClear());
}

TEST(TextMetrics, WidthsAreDeterministic) {
    Font f = Font::systemFont(20);
    EXPECT_DOUBLE_EQ(TextMetrics::widthOf("abcd", f), 44);       // 4 x 0.55 em
    EXPECT_DOUBLE_EQ(TextMetrics::widthOf("首页", f), 40);       // 2 x 1 em
    // The full-width yen sign counts as a full em (20), and each digit as 11.
    EXPECT_DOUBLE_EQ(TextMetrics::widthOf("￥12", f), 20 + 22);  // full-width yen sign
    // For text with line breaks, the width is that of the widest line, here "abcd".
    EXPECT_DOUBLE_EQ(TextMetrics::widthOf("ab\nabcd", f), 44);
    EXPECT_EQ(TextMetrics::sizeOf("", f, 100), Size(0, 0));
}

TEST(TextMetrics, WrapsAtSpacesAndBetweenFullWidthCharacters) {
    Font f = Font::systemFont(20);  // latin 11, CJK 20
    // "aaa bbb" is 7 × 11 = 77, which fits in 80; adding " ccc" would make 121.
    auto lines = TextMetrics::lines("aaa bbb ccc", f, 80);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "aaa bbb");
    EXPECT_EQ(lines[1], "ccc");
    // Two CJK characters measure 40, which fits in 45; three would measure 60.
    EXPECT_EQ(TextMetrics::lines("一二三四五", f, 45), (std::vector<std::string>{"一二", "三四", "五"}));
    // A word wider than the line is broken between characters.
    EXPECT_EQ(TextMetrics::lines("abcdefgh", f, 45), (std::vector<std::string>{"abcd", "efgh"}));
    Size s = TextMetrics::sizeOf("一二三四五", f, 45);
    EXPECT_DOUBLE_EQ(s.width, 40);
    // Three lines of a 20-point font are 72 high, so each line is 24.
    EXPECT_DOUBLE_EQ(s.height, 3 * 24);
    // A limit of two lines caps the height at 2 × 24.
    EXPECT_DOUBLE_EQ(TextMetrics::sizeOf("一二三四五", f, 45, 2).height, 48);
}

// sizeOf measures without making the lines: it must give the size of the lines that lines() makes (the widest
// line, the line count) for every kind of text, width and line limit.
TEST(TextMetrics, SizeIsTheSizeOfTheWrappedLines) {
    // The texts cover the empty case, spaces at a wrap, line breaks (a trailing one included), a
    // word too long for any line, invalid bytes and runs of spaces between CJK characters.
    const std::vector<std::string> texts = {"",
                                            " ",
                                            "a",
                                            "aaa bbb ccc",
                                            "trailing spaces at a wrap      and more",
                                            "一二三四五六七八九十",
                                            "mixed 中文 and latin words, 12 dishes; 服务 slow",
                                            "line\nbreaks\n\nand an empty one\n",
                                            "\n",
                                            "averyveryverylongwordthatcannotfit in one line",
                                            std::string("bad \xff\xe4\x80 bytes"),
                                            "好 好  好   好    好     end   "};
    const Font f = Font::systemFont(13);
    for (const auto& text : texts) {
        for (double width : {0.0, 1.0, 40.0, 80.0, 300.0}) {
            for (int maxLines : {0, 1, 2}) {
                SCOPED_TRACE("\"" + text + "\" " + std::to_string(width) + " " + std::to_string(maxLines));
                auto lines = TextMetrics::lines(text, f, width);
                // A limit of 0 means no limit; otherwise the lines past the limit are dropped
                // before measuring.
                if (maxLines > 0 && lines.size() > static_cast<std::size_t>(maxLines)) lines.resize(maxLines);
                double widest = 0;
                for (const auto& line : lines) widest = std::max(widest, TextMetrics::widthOf(line, f));
                // The reported width never exceeds a line width that is given, even when a single
                // character is wider; a width of 0 sets no bound.
                if (width > 0) widest = std::min(widest, width);
                const Size expected = lines.empty() ? Size(0, 0) : Size(widest, lines.size() * f.lineHeight());
                EXPECT_EQ(TextMetrics::sizeOf(text, f, width, maxLines), expected);
            }
        }
    }
}

}  // namespace
}  // namespace norvi

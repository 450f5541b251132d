// Reading UTF-8 a character at a time: what counts as one character, and what as invalid bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Utf16.h"

namespace norvi {
namespace {

// Every reader here (measuring, wrapping, the UTF-16 positions) splits a text into these characters, so an
// invalid byte must be one U+FFFD wherever it stands, also where its bytes look like a character.
TEST(Utf16, InvalidBytesAreOneReplacementEachAndAWrittenOutReplacementIsValid) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> characters;
        bool valid;
    } cases[] = {
        {"ASCII", "ab", {U'a', U'b'}, true},
        {"two, three and four bytes", "\xc3\xa9\xe5\xa5\xbd\xf0\x9f\x91\x8d", {0xE9, 0x597D, 0x1F44D}, true},
        {"a replacement written out", "\xef\xbf\xbd", {0xFFFD}, true},
        {"a stray continuation", "a\x80", {U'a', 0xFFFD}, false},
        {"an overlong NUL", "\xc0\x80", {0xFFFD, 0xFFFD}, false},
        {"a surrogate", "\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, false},
        {"cut short before a space", "\xe4\xb8 ", {0xFFFD, 0xFFFD, U' '}, false},
        {"cut short at the end", "a\xe4", {U'a', 0xFFFD}, false},
        {"the ends of each length",
         "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
         {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF},
         true},
        {"emoji as surrogate pairs", "\xf0\x9f\x98\x80!\xf0\x9f\x91\x8d", {0x1F600, U'!', 0x1F44D}, true},
        {"overlong three and four bytes",
         "\xe0\x9f\xbf\xf0\x8f\xbf\xbf",
         {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD},
         false},
        {"a lead byte past four bytes", "\xf8\x88\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, false},
        {"a lead byte before ASCII",
         "\xe4"
         "AB\xc3",
         {0xFFFD, U'A', U'B', 0xFFFD},
         false},
        {"a last continuation missing",
         "\xf0\x9f\x98"
         "a",
         {0xFFFD, 0xFFFD, 0xFFFD, U'a'},
         false},
        // Long runs of ASCII are read several bytes at a time: what ends a run must still be read as itself.
        {"a long ASCII run",
         "Hello, world! 0123456789",
         {U'H', U'e', U'l', U'l', U'o', U',', U' ', U'w', U'o', U'r', U'l', U'd',
          U'!', U' ', U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9'},
         true},
        {"runs around CJK and an emoji",
         "abcdefghi\xe4\xbd\xa0\xe5\xa5\xbdjklmnopqrs\xf0\x9f\x98\x80t",
         {U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', 0x4F60,  0x597D, U'j',
          U'k', U'l', U'm', U'n', U'o', U'p', U'q', U'r', U's', 0x1F600, U't'},
         true},
        {"an invalid byte inside a run",
         "abcdefgh\xffijklmnopq",
         {U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', 0xFFFD, U'i', U'j', U'k', U'l', U'm', U'n', U'o', U'p', U'q'},
         false},
        {"cut short after a run",
         "abcdefghijklmnop\xf0\x9f\x98",
         {U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o', U'p', 0xFFFD,
          0xFFFD, 0xFFFD},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> read;
        for (std::size_t i = 0; i < c.text.size();) read.push_back(decodeUtf8(c.text, i));
        EXPECT_EQ(read, c.characters);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
        std::u16string units;
        for (char32_t cp : c.characters) {
            if (cp >= 0x10000) {
                units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(cp));
            }
        }
        EXPECT_EQ(utf16Length(c.text), units.size());
        EXPECT_EQ(toUtf16(c.text), units);
        // Converted with every character's start: each becomes the UTF-16 position of its character.
        std::vector<std::size_t> starts, positions;
        std::size_t unit = 0;
        for (std::size_t i = 0; i < c.text.size();) {
            starts.push_back(i);
            positions.push_back(unit);
            unit += decodeUtf8(c.text, i) >= 0x10000 ? 2 : 1;
        }
        EXPECT_EQ(toUtf16(c.text, starts), units);
        EXPECT_EQ(starts, positions);
    }
}

}  // namespace
}  // namespace norvi

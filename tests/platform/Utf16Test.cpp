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
    }
}

}  // namespace
}  // namespace norvi

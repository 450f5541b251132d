#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace norvi {

// Positions and lengths in text count UTF-16 units, as the phone does. UTF-8 in, invalid bytes count as
// one unit each (they become U+FFFD).
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);
std::size_t utf16Length(std::string_view utf8);
// Substring by UTF-16 positions (clamped to the text).
std::string utf16Substr(std::string_view utf8, std::size_t start, std::size_t length = std::u16string::npos);
bool isValidUtf8(std::string_view text);

// Decodes the code point at utf8[i] and moves i past it. An invalid byte (a stray or missing continuation,
// an overlong form, a surrogate, past U+10FFFF) gives U+FFFD and moves one byte; a valid U+FFFD moves three.
// Everything here that reads UTF-8 character by character goes through this, so the texts measured, wrapped
// and turned into UTF-16 have the same characters.
inline char32_t decodeUtf8(std::string_view utf8, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > utf8.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

}  // namespace norvi

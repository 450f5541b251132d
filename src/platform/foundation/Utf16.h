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
    const std::size_t left = utf8.size() - i;
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i + k])); };
    const auto follows = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
    const char32_t c = byte(0);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // One branch per length, three bytes first: the most common in the client's texts (CJK).
    if ((c & 0xF0) == 0xE0) {
        if (left >= 3 && follows(1) && follows(2)) {
            const char32_t cp = ((c & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
            if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
                i += 3;
                return cp;
            }
        }
    } else if ((c & 0xE0) == 0xC0) {
        if (left >= 2 && follows(1)) {
            const char32_t cp = ((c & 0x1F) << 6) | (byte(1) & 0x3F);
            if (cp >= 0x80) {
                i += 2;
                return cp;
            }
        }
    } else if ((c & 0xF8) == 0xF0) {
        if (left >= 4 && follows(1) && follows(2) && follows(3)) {
            const char32_t cp =
                ((c & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                i += 4;
                return cp;
            }
        }
    }
    ++i;
    return 0xFFFD;
}

}  // namespace norvi

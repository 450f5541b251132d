#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvi {

// Positions and lengths in text count UTF-16 units, as the phone does. UTF-8 in, invalid bytes count as
// one unit each (they become U+FFFD).
std::u16string toUtf16(std::string_view utf8);
// The same, and each of `positions` (byte offsets of the text where characters start, ascending; ASCII bytes
// always do) changed into the UTF-16 position of its character.
std::u16string toUtf16(std::string_view utf8, std::vector<std::size_t>& positions);
std::string fromUtf16(std::u16string_view utf16);
std::size_t utf16Length(std::string_view utf8);
// Substring by UTF-16 positions (clamped to the text).
std::string utf16Substr(std::string_view utf8, std::size_t start, std::size_t length = std::u16string::npos);
bool isValidUtf8(std::string_view text);

// Decodes the code point at *p (p < end) and moves p past it. An invalid byte (a stray or missing
// continuation, an overlong form, a surrogate, past U+10FFFF) gives U+FFFD and moves one byte; a valid U+FFFD
// moves three. Everything here that reads UTF-8 character by character goes through this (or decodeUtf8 by
// index below, which is this), so the texts measured, wrapped and turned into UTF-16 have the same characters.
// Branches go by the lead byte's range, three-byte forms first: the most common past ASCII in the client's
// texts (CJK); the continuation bytes are tested together.
inline char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end) {
    const char32_t c = p[0];
    if (c < 0x80) {
        ++p;
        return c;
    }
    const std::size_t left = static_cast<std::size_t>(end - p);
    if (c >= 0xE0) {
        if (c < 0xF0) {
            if (left >= 3) {
                const char32_t b1 = p[1], b2 = p[2];
                if (((b1 | (b2 << 8)) & 0xC0C0) == 0x8080) {
                    const char32_t cp = ((c & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
                    // At least U+0800 (no overlong form) and no surrogate (U+D800 to U+DFFF).
                    if (cp >= 0x800 && cp - 0xD800 >= 0x800) {
                        p += 3;
                        return cp;
                    }
                }
            }
        } else if (c < 0xF8 && left >= 4) {
            const char32_t b1 = p[1], b2 = p[2], b3 = p[3];
            if (((b1 | (b2 << 8) | (b3 << 16)) & 0xC0C0C0) == 0x808080) {
                const char32_t cp = ((c & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
                if (cp >= 0x10000 && cp <= 0x10FFFF) {
                    p += 4;
                    return cp;
                }
            }
        }
    } else if (c >= 0xC0 && left >= 2) {
        const char32_t b1 = p[1];
        if ((b1 & 0xC0) == 0x80) {
            const char32_t cp = ((c & 0x1F) << 6) | (b1 & 0x3F);
            if (cp >= 0x80) {
                p += 2;
                return cp;
            }
        }
    }
    ++p;
    return 0xFFFD;
}

// The same by index: decodes the code point at utf8[i] (i < utf8.size()) and moves i past it.
inline char32_t decodeUtf8(std::string_view utf8, std::size_t& i) {
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* p = begin + i;
    const char32_t cp = decodeUtf8(p, begin + utf8.size());
    i = static_cast<std::size_t>(p - begin);
    return cp;
}

}  // namespace norvi

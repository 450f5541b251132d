#include "platform/foundation/Utf16.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace norvi {

namespace {

// Bytes of an 8-byte word, to tell a run of ASCII 8 bytes at a time.
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t wordAt(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Writes the UTF-16 of the bytes [p, end) at write (room for one unit a byte) and answers where it stopped.
char16_t* writeUtf16(const unsigned char* p, const unsigned char* const end, char16_t* write) {
    while (p < end) {
        if (*p < 0x80) {
            *write++ = *p++;
            // ASCII comes in runs (words, numbers, markup): the rest of a run goes 8 bytes at a time.
            while (end - p >= 8 && (wordAt(p) & kHighBits) == 0) {
                for (int k = 0; k < 8; ++k) write[k] = p[k];
                write += 8;
                p += 8;
            }
            continue;
        }
        const char32_t cp = decodeUtf8(p, end);
        if (cp >= 0x10000) {
            write[0] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            write[1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            write += 2;
        } else {
            *write++ = static_cast<char16_t>(cp);
        }
    }
    return write;
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    // Never more units than bytes: written in place into storage of that size, then cut to what was written.
    std::u16string out(utf8.size(), u'\0');
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const char16_t* const end = writeUtf16(begin, begin + utf8.size(), out.data());
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

std::u16string toUtf16(std::string_view utf8, std::vector<std::size_t>& positions) {
    std::u16string out(utf8.size(), u'\0');
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
    // Written piece by piece between the positions: a character never spans one, so each piece reads as it
    // does within the whole text.
    const unsigned char* from = begin;
    char16_t* write = out.data();
    for (std::size_t& position : positions) {
        const unsigned char* const to = begin + std::min(position, utf8.size());
        if (to > from) {
            write = writeUtf16(from, to, write);
            from = to;
        }
        position = static_cast<std::size_t>(write - out.data());
    }
    write = writeUtf16(from, begin + utf8.size(), write);
    out.resize(static_cast<std::size_t>(write - out.data()));
    return out;
}

std::string fromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            ++n;
            continue;
        }
        n += decodeUtf8(p, end) >= 0x10000 ? 2 : 1;
    }
    return n;
}

std::string utf16Substr(std::string_view utf8, std::size_t start, std::size_t length) {
    std::u16string u = toUtf16(utf8);
    if (start >= u.size()) return {};
    return fromUtf16(std::u16string_view(u).substr(start, length));
}

bool isValidUtf8(std::string_view text) {
    bool valid = true;
    for (std::size_t i = 0; i < text.size() && valid;) {
        // Only an invalid byte gives U+FFFD on a move of one byte; a U+FFFD written out takes three.
        const std::size_t start = i;
        if (decodeUtf8(text, i) == 0xFFFD && i == start + 1) valid = false;
    }
    return valid;
}

}  // namespace norvi

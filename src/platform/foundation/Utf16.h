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

}  // namespace norvi

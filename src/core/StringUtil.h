#pragma once

#include <cstdint>
#include <string>

namespace norvi {

// Text operations.

// The MD5 digest of the text's bytes up to its first zero byte, as 32 lowercase hexadecimal characters.
std::string MD5Hash(const std::string& text);

// Position, in UTF-16 units, of the first / last occurrence of needle in haystack; -1 when absent or when
// needle is empty.
int32_t indexOf(const std::string& haystack, const std::string& needle);
int32_t lastIndexOf(const std::string& haystack, const std::string& needle);

}  // namespace norvi

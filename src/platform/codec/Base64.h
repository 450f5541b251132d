#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvi {

// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /"), no line breaks. Bytes travel in std::string.
std::string base64Encode(std::string_view bytes);          // with "=" padding
std::string base64EncodeUnpadded(std::string_view bytes);  // the same without the trailing "="

// Strict decoding: white space (space, tab, CR, LF, FF, VT) is skipped anywhere; the rest must be whole
// groups of four with correct "=" padding at the very end. Any other character, a missing or misplaced
// "=", or a lone trailing character gives std::nullopt. The empty text decodes to no bytes.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace norvi

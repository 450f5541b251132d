#pragma once

#include <optional>
#include <string>

namespace norvi {

// Base64 between texts: standard alphabet, "=" padding, no line breaks.
class KolBase64 {
public:
    // Base64 of the text's UTF-8 bytes; bytes that are not valid UTF-8 are first replaced by U+FFFD.
    static std::string encodeBase64(const std::string& text);

    // The decoded bytes as UTF-8 text; "" when the decode fails (a character outside the alphabet other
    // than white space, missing padding) or the bytes are not valid UTF-8.
    static std::string decodeBase64(const std::string& text);

    // The same, but std::nullopt for a failure, so a caller can tell it from a decoded empty text.
    static std::optional<std::string> decodeBase64Checked(const std::string& text);
};

}  // namespace norvi

/*
 * Base64 between UTF-8 texts over the codec helpers. Encoding first sends text that fails the
 * UTF-8 check through UTF-16 and back. Decoding fails on bad Base64 or on bytes that are not
 * UTF-8, giving std::nullopt from the checked form or "" from the other.
 */
#include "core/KolBase64.h"

#include "platform/codec/Base64.h"
#include "platform/foundation/Utf16.h"

namespace norvi {

std::string KolBase64::encodeBase64(const std::string& text) {
    if (isValidUtf8(text)) return base64Encode(text);
    return base64Encode(fromUtf16(toUtf16(text)));
}

std::string KolBase64::decodeBase64(const std::string& text) { return decodeBase64Checked(text).value_or(""); }

std::optional<std::string> KolBase64::decodeBase64Checked(const std::string& text) {
    auto bytes = base64Decode(text);
    if (!bytes || !isValidUtf8(*bytes)) return std::nullopt;
    return bytes;
}

}  // namespace norvi

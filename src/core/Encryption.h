#pragma once

#include <optional>
#include <string>

namespace norvi {

// Codec operations on a byte buffer (bytes travel in std::string).
//
// The AES pair uses AES-128 in ECB mode with PKCS#7 padding. Its key comes from a 33-byte zero buffer
// into which the key text's UTF-8 bytes are written with a terminating zero (at most 32 key bytes; a
// longer key text is cut at 32 bytes); the cipher takes the first 16 bytes. A shorter key text is thus
// padded with zero bytes, and a missing key (std::nullopt) gives 16 zero bytes. The names say 256; the
// cipher is AES-128, as the server expects.

// Standard Base64 text (with "=" padding) of the ciphertext; std::nullopt when the cipher fails.
std::optional<std::string> AES256EncryptWithKey(const std::string& bytes, const std::optional<std::string>& key);

// The plaintext as UTF-8 text; std::nullopt when the cipher fails (e.g. a length that is not a multiple
// of 16, bad padding) or the plaintext is not valid UTF-8.
std::optional<std::string> AES256DecryptWithKey(const std::string& bytes, const std::optional<std::string>& key);

// Standard Base64 text of the bytes without "=" padding.
std::string newStringInBase64FromData(const std::string& bytes);

// Standard Base64 text with "=" padding of the text's bytes up to its first zero byte; "" for "".
std::string base64encode(const std::string& text);

}  // namespace norvi

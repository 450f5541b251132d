/*
 * Wraps the platform AES-128-ECB and Base64 codecs. Both cipher calls derive the same 16-byte key
 * through cipherKey. Encryption returns Base64 of the ciphertext, while decryption takes raw
 * ciphertext bytes, not Base64.
 */
#include "core/Encryption.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/codec/Aes128Ecb.h"
#include "platform/codec/Base64.h"
#include "platform/foundation/Utf16.h"

namespace norvi {

namespace {

// The first 16 bytes of the 33-byte key buffer described in the header.
std::string cipherKey(const std::optional<std::string>& key) {
    std::array<char, 33> buffer{};
    // At most 32 bytes are copied, so the buffer's last byte stays zero. Only the first 16 bytes
    // reach the cipher, so key bytes past the 16th have no effect.
    if (key) std::memcpy(buffer.data(), key->data(), std::min<std::size_t>(key->size(), 32));
    return std::string(buffer.data(), 16);
}

}  // namespace

std::optional<std::string> AES256EncryptWithKey(const std::string& bytes, const std::optional<std::string>& key) {
    auto cipher = aes128EcbEncrypt(bytes, cipherKey(key));
    if (!cipher) return std::nullopt;
    return base64Encode(*cipher);
}

std::optional<std::string> AES256DecryptWithKey(const std::string& bytes, const std::optional<std::string>& key) {
    auto plain = aes128EcbDecrypt(bytes, cipherKey(key));
    if (!plain || !isValidUtf8(*plain)) return std::nullopt;
    return plain;
}

std::string newStringInBase64FromData(const std::string& bytes) { return base64EncodeUnpadded(bytes); }

std::string base64encode(const std::string& text) {
    // With no zero byte, find returns npos and substr keeps the whole text.
    return base64Encode(std::string_view(text).substr(0, text.find('\0')));
}

}  // namespace norvi

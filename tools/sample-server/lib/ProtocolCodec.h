#pragma once

#include <optional>
#include <string>

namespace norvi {

// The protocol server's codec: requestData is Base64 of the JSON request text or, for r_type "4", Base64 of
// its AES-128-ECB/PKCS#7 ciphertext, and replies go back the same way. Written apart from the client's codecs
// on purpose (its own Base64, OpenSSL EVP used directly), so one mistake cannot hide on both sides.
//
// keyText follows the client's key rule: its UTF-8 bytes up to a first zero byte, zero padded, the first 16
// bytes used as the AES-128 key.
class ProtocolCodec {
public:
    // Strict: the standard alphabet, padding required, line breaks skipped, anything else refused.
    static std::optional<std::string> decodeBase64(const std::string& text);
    static std::string encodeBase64(const std::string& bytes);
    // The request text, or nothing when it is not Base64, not whole AES blocks, badly padded or not UTF-8.
    static std::optional<std::string> decodeRequestData(const std::string& requestData, bool aes,
                                                        const std::string& keyText);
    // Nothing only when the cipher cannot run.
    static std::optional<std::string> encodeReplyText(const std::string& text, bool aes, const std::string& keyText);
    // Base64 of two AES blocks under the key whose PKCS#7 padding is wrong: a reply no client can open.
    static std::string badPaddingReply(const std::string& keyText);
};

}  // namespace norvi

#include "platform/codec/Hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace norvi {

std::string hmacSha256Hex(std::string_view key, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &length))
        return {};
    static constexpr char kHmacHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHmacHex[digest[i] >> 4]);
        out.push_back(kHmacHex[digest[i] & 0x0F]);
    }
    return out;
}

}  // namespace norvi

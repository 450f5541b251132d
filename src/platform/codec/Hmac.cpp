#include "platform/codec/Hmac.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace norvi {

namespace {

// Fetched once: fetching the algorithm on every call (as the one-shot HMAC() does) cost more than the
// digest of a request text.
EVP_MAC* hmacAlgorithm() {
    static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return mac;
}

}  // namespace

std::string hmacSha256Hex(std::string_view key, std::string_view bytes) {
    EVP_MAC* mac = hmacAlgorithm();
    if (!mac) return {};
    EVP_MAC_CTX* ctx = EVP_MAC_CTX_new(mac);
    if (!ctx) return {};
    char digestName[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                           OSSL_PARAM_construct_end()};
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    bool ok = EVP_MAC_init(ctx, reinterpret_cast<const unsigned char*>(key.data()), key.size(), params) == 1 &&
              EVP_MAC_update(ctx, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1 &&
              EVP_MAC_final(ctx, digest, &length, sizeof digest) == 1;
    EVP_MAC_CTX_free(ctx);
    if (!ok) return {};
    static constexpr char kHmacHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        out.push_back(kHmacHex[digest[i] >> 4]);
        out.push_back(kHmacHex[digest[i] & 0x0F]);
    }
    return out;
}

}  // namespace norvi

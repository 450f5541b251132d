#include "platform/codec/Hmac.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <string>

namespace norvi {

namespace {

// Fetched once: fetching the algorithm on every call (as the one-shot HMAC() does) cost more than the
// digest of a request text.
EVP_MAC* hmacAlgorithm() {
    static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return mac;
}

// One context per thread, kept keyed: digests under the key it already holds (every cache key is made
// under the one sealing key) only reset it, instead of making a context and hashing the key each time.
class HmacKeptContext {
public:
    ~HmacKeptContext() {
        EVP_MAC_CTX_free(ctx_);
        OPENSSL_cleanse(key_.data(), key_.size());
    }

    // Ready to take the bytes to digest under key; nullptr when the context cannot be made or keyed.
    EVP_MAC_CTX* startWith(std::string_view key) {
        if (!ctx_) ctx_ = EVP_MAC_CTX_new(hmacAlgorithm());
        if (!ctx_) return nullptr;
        if (keyed_ && key == key_) {
            // A null key restarts the digest with the key set before.
            if (EVP_MAC_init(ctx_, nullptr, 0, nullptr) == 1) return ctx_;
        }
        keyed_ = false;
        OPENSSL_cleanse(key_.data(), key_.size());
        char digestName[] = "SHA256";
        OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                               OSSL_PARAM_construct_end()};
        // An empty key still needs a pointer: a null one would mean "the key set before".
        static const unsigned char kNoKey = 0;
        const auto* keyBytes = key.empty() ? &kNoKey : reinterpret_cast<const unsigned char*>(key.data());
        if (EVP_MAC_init(ctx_, keyBytes, key.size(), params) != 1) return nullptr;
        key_.assign(key);
        keyed_ = true;
        return ctx_;
    }

    // After a failed update or final the context's state is unknown: key it afresh next time.
    void drop() { keyed_ = false; }

private:
    EVP_MAC_CTX* ctx_ = nullptr;
    std::string key_;
    bool keyed_ = false;
};

}  // namespace

std::string hmacSha256Hex(std::string_view key, std::string_view bytes) {
    if (!hmacAlgorithm()) return {};
    thread_local HmacKeptContext kept;
    EVP_MAC_CTX* ctx = kept.startWith(key);
    if (!ctx) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    bool ok = EVP_MAC_update(ctx, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1 &&
              EVP_MAC_final(ctx, digest, &length, sizeof digest) == 1;
    if (!ok) {
        kept.drop();
        return {};
    }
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

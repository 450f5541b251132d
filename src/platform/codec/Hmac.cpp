#include "platform/codec/Hmac.h"

#include <nettle/hmac.h>
#include <string.h>

#include <string>

namespace norvi {

namespace {

// One context per thread, kept keyed: digests under the key it already holds (every cache key is made
// under the one sealing key) start from the kept inner and outer states instead of hashing the key each
// time. Nettle needs no set-up: the first digest of a run costs what any other does, where a general
// crypto library first builds its tables of algorithms.
class HmacKeptContext {
public:
    ~HmacKeptContext() {
        explicit_bzero(&ctx_, sizeof ctx_);
        explicit_bzero(key_.data(), key_.size());
    }

    hmac_sha256_ctx* startWith(std::string_view key) {
        if (!keyed_ || key != key_) {
            explicit_bzero(key_.data(), key_.size());
            hmac_sha256_set_key(&ctx_, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
            key_.assign(key);
            keyed_ = true;
        }
        return &ctx_;
    }

private:
    hmac_sha256_ctx ctx_{};
    std::string key_;
    bool keyed_ = false;
};

}  // namespace

std::string hmacSha256Hex(std::string_view key, std::string_view bytes) {
    thread_local HmacKeptContext kept;
    hmac_sha256_ctx* ctx = kept.startWith(key);
    hmac_sha256_update(ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    // Taking the digest also readies the context for the next message under the same key.
    hmac_sha256_digest(ctx, sizeof digest, digest);
    static constexpr char kHmacHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(sizeof digest * 2);
    for (uint8_t b : digest) {
        out.push_back(kHmacHex[b >> 4]);
        out.push_back(kHmacHex[b & 0x0F]);
    }
    return out;
}

}  // namespace norvi

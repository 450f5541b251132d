#include "platform/codec/Seal.h"

#include <nettle/gcm.h>
#include <nettle/memops.h>
#include <string.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "platform/codec/Base64.h"
#include "platform/codec/Random.h"

namespace norvi {

namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

// A cipher context per thread, kept keyed: sealing or opening under the key it already holds (every secret
// is sealed under the one keychain key) only sets the new nonce, instead of expanding the key each time.
// Nettle needs no set-up: the first seal of a run costs what any other does, where a general crypto
// library first builds its tables of algorithms.
class SealKeptContext {
public:
    ~SealKeptContext() {
        explicit_bzero(&ctx_, sizeof ctx_);
        explicit_bzero(key_, sizeof key_);
    }

    // Ready for a message under key32 and nonce.
    gcm_aes256_ctx* startWith(std::string_view key32, const unsigned char* nonce) {
        const auto* key = reinterpret_cast<const uint8_t*>(key32.data());
        if (!keyed_ || std::memcmp(key, key_, kKeySize) != 0) {
            gcm_aes256_set_key(&ctx_, key);
            std::memcpy(key_, key, kKeySize);
            keyed_ = true;
        }
        gcm_aes256_set_iv(&ctx_, kNonceSize, nonce);
        return &ctx_;
    }

private:
    gcm_aes256_ctx ctx_{};
    unsigned char key_[kKeySize] = {};
    bool keyed_ = false;
};

// Nonces are drawn from the random source a batch at a time: one draw costs about as much as a seal of a
// short text, and its cost barely grows with its length. Each nonce is handed out once and then wiped. A
// forked child inherits the batch: it draws its own, or parent and child would seal under the same nonces.
class SealNoncePool {
public:
    ~SealNoncePool() { explicit_bzero(pool_, sizeof pool_); }

    bool take(unsigned char* out) {
        pid_t pid = ::getpid();
        if (next_ == kBatch || pid != owner_) {
            if (!fillRandom(pool_, sizeof pool_)) return false;
            next_ = 0;
            owner_ = pid;
        }
        unsigned char* nonce = pool_ + next_ * kNonceSize;
        std::memcpy(out, nonce, kNonceSize);
        explicit_bzero(nonce, kNonceSize);
        ++next_;
        return true;
    }

private:
    static constexpr std::size_t kBatch = 64;
    unsigned char pool_[kBatch * kNonceSize] = {};
    std::size_t next_ = kBatch;
    pid_t owner_ = 0;
};

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

std::optional<std::string> seal(std::string_view plain, std::string_view key32) {
    if (key32.size() != kKeySize) return std::nullopt;
    if (plain.size() > static_cast<std::size_t>(INT_MAX - 64)) return std::nullopt;
    // nonce | ciphertext | tag, built in place.
    std::string blob(kNonceSize + plain.size() + kTagSize, '\0');
    thread_local SealNoncePool nonces;
    if (!nonces.take(bytes(blob))) return std::nullopt;
    thread_local SealKeptContext kept;
    gcm_aes256_ctx* ctx = kept.startWith(key32, bytes(blob));
    gcm_aes256_encrypt(ctx, plain.size(), bytes(blob) + kNonceSize, bytes(plain));
    gcm_aes256_digest(ctx, kTagSize, bytes(blob) + kNonceSize + plain.size());
    return std::string(kSealedPrefix) + base64Encode(blob);
}

std::optional<std::string> unseal(std::string_view text, std::string_view key32) {
    if (key32.size() != kKeySize) return std::nullopt;
    if (text.substr(0, kSealedPrefix.size()) != kSealedPrefix) return std::nullopt;
    auto blob = base64Decode(text.substr(kSealedPrefix.size()));
    if (!blob || blob->size() < kNonceSize + kTagSize) return std::nullopt;
    if (blob->size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    std::string_view all(*blob);
    std::string_view nonce = all.substr(0, kNonceSize);
    std::string_view cipher = all.substr(kNonceSize, all.size() - kNonceSize - kTagSize);
    std::string_view tag = all.substr(all.size() - kTagSize);

    thread_local SealKeptContext kept;
    gcm_aes256_ctx* ctx = kept.startWith(key32, bytes(nonce));
    std::string plain(cipher.size(), '\0');
    gcm_aes256_decrypt(ctx, cipher.size(), bytes(plain), bytes(cipher));
    uint8_t computed[kTagSize];
    gcm_aes256_digest(ctx, kTagSize, computed);
    // A changed nonce, ciphertext or tag gives another tag; compared in constant time.
    if (!memeql_sec(computed, bytes(tag), kTagSize)) {
        explicit_bzero(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

}  // namespace norvi

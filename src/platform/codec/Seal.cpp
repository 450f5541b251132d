#include "platform/codec/Seal.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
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

// A cipher context per thread and direction, kept keyed: sealing under the key it already holds (every
// secret is sealed under the one keychain key) only sets the new nonce, instead of making a context and
// expanding the key each time.
class SealKeptContext {
public:
    explicit SealKeptContext(bool encrypt) : encrypt_(encrypt) {}
    ~SealKeptContext() {
        EVP_CIPHER_CTX_free(ctx_);
        OPENSSL_cleanse(key_, sizeof key_);
    }

    // Ready for the text under key32 and nonce; nullptr when the cipher cannot be set up.
    EVP_CIPHER_CTX* startWith(std::string_view key32, const unsigned char* nonce) {
        if (!ctx_) ctx_ = EVP_CIPHER_CTX_new();
        if (!ctx_) return nullptr;
        const auto* key = reinterpret_cast<const unsigned char*>(key32.data());
        if (keyed_ && CRYPTO_memcmp(key, key_, kKeySize) == 0 && init(nullptr, nullptr, nonce)) return ctx_;
        keyed_ = false;
        if (!init(EVP_aes_256_gcm(), nullptr, nullptr) ||
            EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) != 1 ||
            !init(nullptr, key, nonce))
            return nullptr;
        std::memcpy(key_, key, kKeySize);
        keyed_ = true;
        return ctx_;
    }

    // After a failed step the context's state is unknown: set it up afresh next time.
    void drop() { keyed_ = false; }

private:
    bool init(const EVP_CIPHER* cipher, const unsigned char* key, const unsigned char* nonce) {
        return (encrypt_ ? EVP_EncryptInit_ex(ctx_, cipher, nullptr, key, nonce)
                         : EVP_DecryptInit_ex(ctx_, cipher, nullptr, key, nonce)) == 1;
    }

    bool encrypt_;
    EVP_CIPHER_CTX* ctx_ = nullptr;
    unsigned char key_[kKeySize] = {};
    bool keyed_ = false;
};

// Nonces are drawn from the random source a batch at a time: one draw costs about as much as a seal of a
// short text, and its cost barely grows with its length. Each nonce is handed out once and then wiped. A
// forked child inherits the batch: it draws its own, or parent and child would seal under the same nonces.
class SealNoncePool {
public:
    ~SealNoncePool() { OPENSSL_cleanse(pool_, sizeof pool_); }

    bool take(unsigned char* out) {
        pid_t pid = ::getpid();
        if (next_ == kBatch || pid != owner_) {
            if (!fillRandom(pool_, sizeof pool_)) return false;
            next_ = 0;
            owner_ = pid;
        }
        unsigned char* nonce = pool_ + next_ * kNonceSize;
        std::memcpy(out, nonce, kNonceSize);
        OPENSSL_cleanse(nonce, kNonceSize);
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
    thread_local SealKeptContext kept(true);
    EVP_CIPHER_CTX* ctx = kept.startWith(key32, bytes(blob));
    if (!ctx) return std::nullopt;
    int written = 0;
    int tail = 0;
    bool ok =
        (plain.empty() || EVP_EncryptUpdate(ctx, bytes(blob) + kNonceSize, &written, bytes(plain),
                                            static_cast<int>(plain.size())) == 1) &&
        EVP_EncryptFinal_ex(ctx, bytes(blob) + kNonceSize + written, &tail) == 1 &&
        std::size_t(written + tail) == plain.size() &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, int(kTagSize), bytes(blob) + kNonceSize + plain.size()) == 1;
    if (!ok) {
        kept.drop();
        return std::nullopt;
    }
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
    std::string tag(all.substr(all.size() - kTagSize));

    thread_local SealKeptContext kept(false);
    EVP_CIPHER_CTX* ctx = kept.startWith(key32, bytes(nonce));
    if (!ctx) return std::nullopt;
    std::string plain(cipher.size(), '\0');
    int written = 0;
    int tail = 0;
    // The tag is checked by the final step: a changed nonce, ciphertext or tag fails.
    bool ok = (cipher.empty() ||
               EVP_DecryptUpdate(ctx, bytes(plain), &written, bytes(cipher), static_cast<int>(cipher.size())) == 1) &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx, bytes(plain) + written, &tail) == 1;
    if (!ok) {
        // A value that does not open leaves the context mid-message; start it afresh.
        kept.drop();
        return std::nullopt;
    }
    plain.resize(std::size_t(written + tail));
    return plain;
}

}  // namespace norvi

#include "platform/codec/Seal.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "platform/codec/Base64.h"
#include "platform/codec/Random.h"

namespace norvi {

namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

struct SealCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, SealCtxFree>;

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

std::optional<std::string> seal(std::string_view plain, std::string_view key32) {
    if (key32.size() != kKeySize) return std::nullopt;
    if (plain.size() > static_cast<std::size_t>(INT_MAX - 64)) return std::nullopt;
    auto nonce = randomBytes(kNonceSize);
    if (!nonce) return std::nullopt;
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key32), bytes(*nonce)) != 1)
        return std::nullopt;

    // nonce | ciphertext | tag, built in place.
    std::string blob = *nonce;
    blob.resize(kNonceSize + plain.size() + kTagSize);
    int written = 0;
    if (!plain.empty() && EVP_EncryptUpdate(ctx.get(), bytes(blob) + kNonceSize, &written, bytes(plain),
                                            static_cast<int>(plain.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), bytes(blob) + kNonceSize + written, &tail) != 1) return std::nullopt;
    if (std::size_t(written + tail) != plain.size()) return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), bytes(blob) + kNonceSize + plain.size()) !=
        1)
        return std::nullopt;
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

    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key32), bytes(nonce)) != 1)
        return std::nullopt;
    std::string plain(cipher.size(), '\0');
    int written = 0;
    if (!cipher.empty() &&
        EVP_DecryptUpdate(ctx.get(), bytes(plain), &written, bytes(cipher), static_cast<int>(cipher.size())) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) != 1) return std::nullopt;
    int tail = 0;
    // The tag is checked here: a changed nonce, ciphertext or tag fails.
    if (EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + written, &tail) != 1) return std::nullopt;
    plain.resize(std::size_t(written + tail));
    return plain;
}

}  // namespace norvi

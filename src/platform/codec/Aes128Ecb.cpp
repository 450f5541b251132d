#include "platform/codec/Aes128Ecb.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace norvi {

namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<std::string> run(std::string_view in, std::string_view key, bool encrypt) {
    if (key.size() != 16) return std::nullopt;
    if (in.size() > static_cast<std::size_t>(INT_MAX - 32)) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    auto keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Room for the input plus one block of padding; the cipher reports what it really wrote.
    std::string out(in.size() + 16, '\0');
    auto outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

std::optional<std::string> aes128EcbEncrypt(std::string_view plain, std::string_view key16) {
    return run(plain, key16, true);
}

std::optional<std::string> aes128EcbDecrypt(std::string_view cipher, std::string_view key16) {
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return run(cipher, key16, false);
}

}  // namespace norvi

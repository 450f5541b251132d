#include "platform/codec/Aes128Ecb.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace norvi {

namespace {

// OpenSSL 3 looks the cipher up in its provider tables on every init given EVP_aes_128_ecb(), which costs
// more than the cipher work on a request-sized text: fetch it once for the process.
struct EcbCipherHolder {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    ~EcbCipherHolder() { EVP_CIPHER_free(cipher); }
};

const EVP_CIPHER* ecbCipher() {
    static EcbCipherHolder holder;
    return holder.cipher;
}

// One context per thread, initialised afresh for each call (key and direction), so no state carries over
// from one text to the next; only its allocation is kept.
struct EcbContextHolder {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~EcbContextHolder() { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<std::string> runEcb(std::string_view in, std::string_view key, bool encrypt) {
    if (key.size() != 16) return std::nullopt;
    if (in.size() > static_cast<std::size_t>(INT_MAX - 32)) return std::nullopt;
    const EVP_CIPHER* cipher = ecbCipher();
    thread_local EcbContextHolder holder;
    EVP_CIPHER_CTX* ctx = holder.ctx;
    if (!cipher || !ctx) return std::nullopt;
    auto keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex2(ctx, cipher, keyBytes, nullptr, encrypt ? 1 : 0, nullptr) != 1) return std::nullopt;
    // Room for the input plus one block of padding; the cipher reports what it really wrote.
    std::string out(in.size() + 16, '\0');
    auto outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx, outBytes, &written, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx, outBytes + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

std::optional<std::string> aes128EcbEncrypt(std::string_view plain, std::string_view key16) {
    return runEcb(plain, key16, true);
}

std::optional<std::string> aes128EcbDecrypt(std::string_view cipher, std::string_view key16) {
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return runEcb(cipher, key16, false);
}

}  // namespace norvi

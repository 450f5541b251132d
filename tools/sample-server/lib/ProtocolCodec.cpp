/*
 * Implements the server side of the wire encoding: Base64 of the JSON text, optionally wrapped in
 * AES-128-ECB with PKCS#7 padding. Requests flow through decodeRequestData (Base64, then
 * decryption when asked, then a UTF-8 check), and replies flow through encodeReplyText (encryption
 * when asked, then Base64). The local helpers do the Base64 character lookup, the key derivation
 * from text and a single-call OpenSSL EVP cipher run. badPaddingReply reuses that cipher with
 * padding switched off.
 */
#include "ProtocolCodec.h"

#include <openssl/evp.h>

#include <cstring>

namespace norvi {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps one Base64 character to its 6-bit value, or -1 for anything outside the alphabet; for
// example 'a' gives 26 and '/' gives 63.
int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The key rule of the client: the key text's bytes up to a first zero byte, in a zeroed buffer; the first
// 16 bytes are the AES-128 key.
void keyFromText(const std::string& keyText, unsigned char key[16]) {
    // Example: "abc" yields those three bytes followed by 13 zero bytes; text past 16 bytes is
    // ignored.
    std::memset(key, 0, 16);
    for (std::size_t i = 0; i < keyText.size() && i < 16; ++i) {
        if (keyText[i] == '\0') break;
        key[i] = static_cast<unsigned char>(keyText[i]);
    }
}

std::optional<std::string> aesEcb(const std::string& input, const std::string& keyText, bool encrypt,
                                  bool padding = true) {
    unsigned char key[16];
    keyFromText(keyText, key);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return std::nullopt;
    // Update plus final can emit up to one block more than the input, so input size plus 32 leaves
    // room; the string is trimmed to the real length at the end.
    std::string out(input.size() + 32, '\0');
    int len1 = 0, len2 = 0;
    // With padding on, a decrypt whose last block carries invalid PKCS#7 padding fails in
    // EVP_CipherFinal_ex, and the whole call then yields nothing.
    bool ok =
        EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(ctx, padding ? 1 : 0) == 1 &&
        EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len1,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len1, &len2) == 1;
    // The context is freed before the result is checked, so the success path and the failure path
    // both release it.
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    out.resize(static_cast<std::size_t>(len1 + len2));
    return out;
}

// Valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(const std::string& s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Starting at C2 rejects C0 and C1, which could only encode overlong two-byte forms, as
        // well as stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else
            return false;
        // The lead byte at i needs its continuation bytes at i+1 through i+extra, all of them
        // below n.
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Three-byte values under U+0800 and four-byte values under U+10000 are overlong; the
        // surrogate range and anything past U+10FFFF are refused too.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::string ProtocolCodec::encodeBase64(const std::string& bytes) {
    std::string out;
    // Every started group of three bytes yields four characters; for example 5 bytes make one full
    // group plus a remainder of 2, giving 8 characters that end in one '='.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    // One leftover byte fills two characters plus "=="; two leftover bytes fill three characters
    // plus one '='.
    if (rest == 1) {
        unsigned v = p[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        unsigned v = (p[i] << 16) | (p[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Strict: the standard alphabet, padding required, line breaks skipped, anything else refused. Spaces are
// refused too, so a '+' that reached the server unescaped (and became a space) shows as a failed decode.
std::optional<std::string> ProtocolCodec::decodeBase64(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') clean += c;
    // The length must be a multiple of 4 only after line breaks are dropped, so "TQ==\r\n" is
    // accepted and "TQ=" is not.
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        bool last = i + 4 == clean.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            unsigned char c = static_cast<unsigned char>(clean[i + k]);
            if (c == '=') {
                // '=' may appear only in the final group and only in its third or fourth place;
                // "TQ==" has 2 pads and yields one byte, "TWE=" has 1 pad and yields two bytes.
                if (!last || k < 2) return std::nullopt;
                v[k] = 0;
                ++pad;
            } else {
                if (pad) return std::nullopt;  // data after padding
                v[k] = sextet(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        unsigned bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += static_cast<char>((bits >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((bits >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(bits & 0xFF);
    }
    return out;
}

std::optional<std::string> ProtocolCodec::decodeRequestData(const std::string& requestData, bool aes,
                                                            const std::string& keyText) {
    auto bytes = decodeBase64(requestData);
    if (!bytes) return std::nullopt;
    if (aes) {
        // Checked before decrypting: ECB ciphertext is whole 16-byte blocks, and with PKCS#7 even
        // an empty text encrypts to one block.
        if (bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
        bytes = aesEcb(*bytes, keyText, false);
        if (!bytes) return std::nullopt;
    }
    // This check also runs on decrypted text, so bytes from a wrong key that happen to pass the
    // padding check are refused when they are not UTF-8.
    if (!isUtf8(*bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> ProtocolCodec::encodeReplyText(const std::string& text, bool aes,
                                                          const std::string& keyText) {
    if (!aes) return encodeBase64(text);
    auto cipher = aesEcb(text, keyText, true);
    if (!cipher) return std::nullopt;
    return encodeBase64(*cipher);
}

std::string ProtocolCodec::badPaddingReply(const std::string& keyText) {
    // Two blocks whose last plaintext byte (0) is no valid PKCS#7 padding.
    std::string blocks(31, 'x');
    blocks += '\0';
    // With padding off, the 32 bytes encrypt as exactly two blocks and no padding block is added;
    // if the cipher cannot run, the raw bytes are encoded instead.
    auto cipher = aesEcb(blocks, keyText, true, false);
    return encodeBase64(cipher.value_or(blocks));
}

}  // namespace norvi

#include "platform/codec/Md5.h"

#include <openssl/evp.h>

namespace norvi {

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Fetched once: an implicit fetch on every call (EVP_md5()) looks the algorithm up under a lock each
    // time, which cost more than digesting a picture's address. Never freed: it lives as long as the process.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    if (!md5 || EVP_Digest(bytes.data(), bytes.size(), digest, &length, md5, nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

}  // namespace norvi

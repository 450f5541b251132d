#include "platform/codec/Md5.h"

#include <nettle/md5.h>

namespace norvi {

// Nettle's MD5 needs no set-up: the first digest of a run (a picture's file name at launch) costs what any
// other does, where a general crypto library first builds its tables of algorithms.
std::string md5Hex(std::string_view bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(sizeof digest * 2);
    for (uint8_t b : digest) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0x0F]);
    }
    return out;
}

}  // namespace norvi

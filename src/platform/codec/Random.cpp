#include "platform/codec/Random.h"

#include <openssl/rand.h>

#include <climits>

namespace norvi {

std::optional<std::string> randomBytes(std::size_t count) {
    if (count > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    std::string out(count, '\0');
    if (count == 0) return out;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) return std::nullopt;
    return out;
}

}  // namespace norvi

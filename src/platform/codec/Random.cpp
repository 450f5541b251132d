#include "platform/codec/Random.h"

#include <sys/random.h>

#include <cerrno>

namespace norvi {

// The kernel's generator, read directly: OpenSSL's own generator costs a first launch more to set up
// (providers, a seeded DRBG) than every draw the client makes in a run, and it seeds from this one anyway.
bool fillRandom(void* out, std::size_t count) {
    auto* at = static_cast<unsigned char*>(out);
    while (count > 0) {
        ssize_t n = ::getrandom(at, count, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> randomBytes(std::size_t count) {
    std::string out(count, '\0');
    if (!fillRandom(out.data(), count)) return std::nullopt;
    return out;
}

}  // namespace norvi

/*
 * Turns a number into a dialing address, or into nothing when the number holds no digit.
 */
#include "core/TelAddress.h"

#include <algorithm>

#include "platform/services/UrlParts.h"

namespace norvi {

bool TelAddress::hasDigit(const std::string& number) {
    return std::any_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> TelAddress::forNumber(const std::string& scheme, const std::string& number) {
    if (!hasDigit(number)) return std::nullopt;
    // The scheme is prepended as given, unescaped and with nothing in between, so it must carry
    // its own colon.
    return scheme + UrlParts::encode(number);
}

}  // namespace norvi

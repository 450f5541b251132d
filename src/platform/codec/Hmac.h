#pragma once

#include <string>
#include <string_view>

namespace norvi {

// HMAC-SHA-256 (RFC 2104) of the bytes under the key, as 64 lowercase hexadecimal characters; "" only if
// the digest itself cannot be computed.
std::string hmacSha256Hex(std::string_view key, std::string_view bytes);

}  // namespace norvi

#pragma once

#include <string>
#include <string_view>

namespace norvi {

// The MD5 digest (RFC 1321) of the bytes as 32 lowercase hexadecimal characters; "" only if the digest
// itself cannot be computed.
std::string md5Hex(std::string_view bytes);

}  // namespace norvi

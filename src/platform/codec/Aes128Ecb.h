#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvi {

// AES-128 in ECB mode with PKCS#7 padding, no initialisation vector. key must be exactly 16 bytes.
// Any cipher error (wrong key size, a ciphertext whose length is not a positive multiple of 16, bad
// padding) gives std::nullopt.
std::optional<std::string> aes128EcbEncrypt(std::string_view plain, std::string_view key16);
std::optional<std::string> aes128EcbDecrypt(std::string_view cipher, std::string_view key16);

}  // namespace norvi

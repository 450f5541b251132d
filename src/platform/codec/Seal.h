#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvi {

// Sealing of secrets at rest: AES-256-GCM under a 32-byte key, a fresh random 12-byte nonce per seal,
// written as kSealedPrefix + Base64(nonce | ciphertext | 16-byte tag).
inline constexpr std::string_view kSealedPrefix = "sealed:v1:";

// std::nullopt when the key is not 32 bytes or the cipher or the random source fails.
std::optional<std::string> seal(std::string_view plain, std::string_view key32);
// std::nullopt unless text is a sealed text that opens under key32 (prefix, Base64, length and tag all
// checked).
std::optional<std::string> unseal(std::string_view text, std::string_view key32);

}  // namespace norvi

#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace norvi {

// count bytes from the system's cryptographic generator; std::nullopt if it cannot deliver.
std::optional<std::string> randomBytes(std::size_t count);

// Fills out with count bytes from the same generator; false (out's contents unspecified) if it cannot.
bool fillRandom(void* out, std::size_t count);

}  // namespace norvi

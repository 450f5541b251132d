#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace norvi {

// The deepest nesting of arrays and objects that JSONValue accepts.
inline constexpr std::size_t kMaxJsonDepth = 512;

// The JSON text of a value. Objects are written with their keys in sorted order, so equal values give
// equal texts; text that is not valid UTF-8 is written with U+FFFD in its place. std::nullopt only when
// the value cannot be written.
std::optional<std::string> JSONRepresentation(const nlohmann::json& value);

// The value of a JSON text (object, array, string, number, boolean or null); std::nullopt when the text is
// not valid JSON or nests arrays and objects deeper than kMaxJsonDepth (checked before parsing, so a
// hostile text can never exhaust the stack).
std::optional<nlohmann::json> JSONValue(std::string_view text);

// True when the arrays and objects of text nest no deeper than maxDepth (brackets inside strings do not
// count). A cheap scan; it does not validate the text.
bool jsonNestingWithin(std::string_view text, std::size_t maxDepth);

}  // namespace norvi

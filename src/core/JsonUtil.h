#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace norvi {

// The deepest nesting of arrays and objects that JSONValue accepts.
inline constexpr std::size_t kMaxJsonDepth = 512;
// The most values (objects, arrays, strings, numbers, booleans, nulls, at any depth) that JSONValue accepts.
// Real replies hold tens of thousands; a text of millions of tiny values would cost hundreds of megabytes
// as a tree.
inline constexpr std::size_t kMaxJsonElements = 250000;

// The JSON text of a value. Objects are written with their keys in sorted order, so equal values give
// equal texts; text that is not valid UTF-8 is written with U+FFFD in its place. std::nullopt only when
// the value cannot be written.
std::optional<std::string> JSONRepresentation(const nlohmann::json& value);

// The value of a JSON text (object, array, string, number, boolean or null); std::nullopt when the text is
// not valid JSON (strings must be valid UTF-8, nothing but white space may follow the value, a NUL byte
// included), nests arrays and objects deeper than kMaxJsonDepth or holds
// more than kMaxJsonElements values. The parser builds the tree as it reads, without recursion, and stops
// at the first level or value past a bound, so a hostile text can neither exhaust the stack nor the memory.
std::optional<nlohmann::json> JSONValue(std::string_view text);

// Makes the reader's process-wide state (the parsing library's choice of code for this processor) now.
// Statics end in the reverse order they were made: an object that keeps a thread reading JSON until its own
// end calls this while it is made, so that the state outlives the thread.
void prepareJsonReading();

}  // namespace norvi

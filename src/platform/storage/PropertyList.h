#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// Reads a property list file (XML or binary) whose root is a dictionary into a JSON object: strings,
// integers, reals, booleans, arrays and dictionaries keep their kind; dates and data become texts.
// Nothing when the file is missing, unreadable, not a property list or not a dictionary.
// A string or key holding a NUL character reads as its text before the NUL (a console line names the
// value); keys longer than 256 bytes are skipped.
std::optional<nlohmann::json> readPropertyListDictionary(const std::string& path);

}  // namespace norvi

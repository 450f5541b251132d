#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// Tolerant readers of reply dictionaries: a receiver that is not an object, a missing key or a null value
// gives "" or 0; numbers become texts and texts become numbers. They never fail.
std::string toString(const nlohmann::json& dict, std::string_view key);
std::int32_t toInt(const nlohmann::json& dict, std::string_view key);
float toFloat(const nlohmann::json& dict, std::string_view key);

// An amount as the server wrote it: a text stays as sent; a number becomes its shortest decimal text,
// read from the reply's own digits and never through a float ("12.5", a whole number "12" without a
// fraction); anything else (missing, null, a truth value, a list) gives "".
std::string toMoney(const nlohmann::json& dict, std::string_view key);
std::string moneyValue(const nlohmann::json& value);

// The same readings for one value (a text, number, truth value; anything else gives "" or 0).
std::string stringValue(const nlohmann::json& value);
std::int32_t intValue(const nlohmann::json& value);
float floatValue(const nlohmann::json& value);

// The phone's number reading of a text: leading white space skipped, optional sign, longest leading
// decimal number; 0 when there is none; integers clamp to the 32-bit range.
std::int32_t textIntValue(std::string_view text);
float textFloatValue(std::string_view text);
double textDoubleValue(std::string_view text);

// The whole text, apart from surrounding white space, is one optionally signed decimal integer / number.
bool isPureInt(std::string_view text);
bool isPureFloat(std::string_view text);

}  // namespace norvi

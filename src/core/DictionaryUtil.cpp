/*
 * Reads loosely typed reply values as texts, 32-bit integers, floats and money texts. Texts go
 * through scanNumber, which measures the leading decimal number after white space. textIntValue
 * then adds up its digits with an early stop and clamps the result, textDoubleValue hands only the
 * measured span to strtod, and isPure also requires nothing but white space after it. The
 * per-value readers switch on the JSON kind, and the dictionary readers wrap them with lookup,
 * which turns a non-object, a missing key or a null into the empty or zero result.
 */
#include "core/DictionaryUtil.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace norvi {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest leading decimal number at pos (sign, digits, optional fraction, optional
// exponent), 0 when there is none. intOnly stops before the fraction.
std::size_t scanNumber(std::string_view s, std::size_t pos, bool intOnly) {
    // Worked example: for "  -12.5e3x" at pos 2 the sign, two digits, the fraction and the
    // exponent give length 7 ("-12.5e3"). With intOnly the scan stops at '.', giving 3 ("-12").
    std::size_t i = pos;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (!intOnly && i < s.size() && s[i] == '.') {
        std::size_t j = i + 1, frac = 0;
        while (j < s.size() && isDigit(s[j])) ++j, ++frac;
        // A '.' with no digits on either side is no number: "." and "-." give 0, while ".5" and
        // "5." both count.
        if (digits + frac > 0) {
            i = j;
            digits += frac;
        }
    }
    // A sign alone, as in "+" or "-x", measures 0 rather than 1.
    if (digits == 0) return 0;
    // An exponent counts only with at least one digit: "3e" and "3e+" measure as "3" and leave the
    // 'e' unread.
    if (!intOnly && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t exp = 0;
        while (j < s.size() && isDigit(s[j])) ++j, ++exp;
        if (exp > 0) i = j;
    }
    return i - pos;
}

// NaN gives 0 and values at or past either limit saturate. The range checks come before the cast
// because converting an out-of-range double to an integer is undefined behaviour.
std::int32_t clampToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);  // cuts toward zero
}

const nlohmann::json* lookup(const nlohmann::json& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    auto it = dict.find(key);
    // A null value counts as a missing key, so {"a":null} reads as "" or 0.
    if (it == dict.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace

std::int32_t textIntValue(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size() && isSpace(s[pos])) ++pos;
    std::size_t n = scanNumber(s, pos, true);
    if (n == 0) return 0;
    bool negative = s[pos] == '-';
    // n includes any sign, so the digits run from just past the sign up to pos + n.
    std::size_t i = pos + ((s[pos] == '+' || s[pos] == '-') ? 1 : 0);
    long long value = 0;
    for (; i < pos + n; ++i) {
        value = value * 10 + (s[i] - '0');
        // Stopping once the value passes 2147483648 keeps it inside long long for any number of
        // digits. 2147483648 itself still passes, so "-2147483648" reaches INT32_MIN exactly, and
        // "99999999999" stops at 9999999999 and clamps to INT32_MAX.
        if (value > 2147483648LL) break;  // clamped below either way
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

double textDoubleValue(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size() && isSpace(s[pos])) ++pos;
    std::size_t n = scanNumber(s, pos, false);
    if (n == 0) return 0;
    // Only the measured span reaches strtod, so strtod's extra forms are never read: "0x1A" gives
    // 0 (only "0" is passed) and "inf" gives 0.
    std::string number(s.substr(pos, n));
    return std::strtod(number.c_str(), nullptr);
}

float textFloatValue(std::string_view s) { return static_cast<float>(textDoubleValue(s)); }

static bool isPure(std::string_view s, bool intOnly) {
    std::size_t pos = 0;
    while (pos < s.size() && isSpace(s[pos])) ++pos;
    std::size_t n = scanNumber(s, pos, intOnly);
    if (n == 0) return false;
    std::size_t end = pos + n;
    while (end < s.size() && isSpace(s[end])) ++end;
    // Only trailing white space may follow. "12.0" is pure as a float but not as an int, because
    // the int scan stops at the '.'.
    return end == s.size();
}

bool isPureInt(std::string_view text) { return isPure(text, true); }
bool isPureFloat(std::string_view text) { return isPure(text, false); }

std::int32_t intValue(const nlohmann::json& v) {
    if (v.is_string()) return textIntValue(v.get_ref<const std::string&>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer()) {
        // Unsigned values are read as uint64 so that large ones compare correctly. They can only
        // overflow upward, so only the maximum clamp is needed.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            return u > 2147483647ULL ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(u);
        }
        auto i = v.get<std::int64_t>();
        if (i > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (i < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(i);
    }
    // Floats are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (v.is_number_float()) return clampToInt32(v.get<double>());
    return 0;
}

float floatValue(const nlohmann::json& v) {
    if (v.is_string()) return textFloatValue(v.get_ref<const std::string&>());
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    // is_number covers integer and float kinds alike, and all of them are read through double
    // before narrowing.
    if (v.is_number()) return static_cast<float>(v.get<double>());
    return 0;
}

std::string stringValue(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    // Ids and phone numbers sent as numbers can pass 32 bits: their text keeps every digit.
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_number_float()) {
        // The value is cut toward zero and saturated just inside the int64 range: 12.9 gives "12"
        // and 1e20 gives the INT64_MAX digits. The ±9.2e18 bounds keep the cast in range.
        const double d = std::trunc(v.get<double>());
        if (std::isnan(d)) return "0";
        if (d >= 9.2e18) return std::to_string(std::numeric_limits<std::int64_t>::max());
        if (d <= -9.2e18) return std::to_string(std::numeric_limits<std::int64_t>::min());
        return std::to_string(static_cast<std::int64_t>(d));
    }
    // Booleans read as "1" or "0"; arrays, objects and null give "".
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    return {};
}

std::string toString(const nlohmann::json& dict, std::string_view key) {
    const nlohmann::json* v = lookup(dict, key);
    return v ? stringValue(*v) : std::string();
}

std::string moneyValue(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_number_float()) {
        // The shortest fixed-point text that reads back as the same double: the digits the server sent,
        // without an exponent and without a ".0" on whole amounts.
        const double d = v.get<double>();
        // NaN and infinities give "".
        if (!std::isfinite(d)) return "";
        char buf[400];
        // Mapping -0.0 to 0.0 prints "0" instead of "-0". Fixed format without a precision yields
        // the shortest digits that read back exactly: 12.5 gives "12.5", 12.0 gives "12" and 1e-7
        // gives "0.0000001". 400 bytes hold both the largest and the smallest finite doubles in
        // this form.
        const auto r = std::to_chars(buf, buf + sizeof buf, d == 0.0 ? 0.0 : d, std::chars_format::fixed);
        if (r.ec != std::errc()) return "";
        return std::string(buf, r.ptr);
    }
    return "";
}

// toMoney, toInt and toFloat share one pattern: lookup, then the matching per-value reader, with
// "" or 0 when the lookup gives nothing.
std::string toMoney(const nlohmann::json& dict, std::string_view key) {
    const nlohmann::json* v = lookup(dict, key);
    return v ? moneyValue(*v) : std::string();
}

std::int32_t toInt(const nlohmann::json& dict, std::string_view key) {
    const nlohmann::json* v = lookup(dict, key);
    return v ? intValue(*v) : 0;
}

float toFloat(const nlohmann::json& dict, std::string_view key) {
    const nlohmann::json* v = lookup(dict, key);
    return v ? floatValue(*v) : 0.0f;
}

}  // namespace norvi

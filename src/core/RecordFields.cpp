/*
 * Backs the field tables' out-of-line readers and describers. readFound turns the JSON value found
 * under a field's key into a double or a bool; a null pointer, an array or an object gives 0 or
 * false. appendValue builds describe()'s line: texts single-quoted and escaped, numbers in the
 * shortest form that reads back exactly.
 */
#include "core/RecordFields.h"

#include <charconv>
#include <cstdio>

namespace norvi::recordfields {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The phone's truth of a text: after white space, a sign and leading zeros, Y, y, T, t or a digit 1-9.
bool textTruth(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    // Only white space, a sign and zeros, as in " -000", or an empty text reads false.
    if (i == s.size()) return false;
    const char c = s[i];
    // For example " +007" and "yes" read true, "no" and "0.5" false.
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

template <typename T>
void appendShortest(std::string& out, T v) {
    char buffer[64];
    // Without a format, to_chars writes the shortest text that parses back to v, e.g. 0.1 as 0.1;
    // 64 bytes hold that for every type passed here.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

}  // namespace

void readFound(const nlohmann::json* value, double& v) {
    if (!value)
        v = 0;
    else if (value->is_string())
        v = textDoubleValue(value->get_ref<const std::string&>());
    else if (value->is_boolean())
        v = value->get<bool>() ? 1.0 : 0.0;
    else if (value->is_number())
        v = value->get<double>();
    else
        v = 0;
}

void readFound(const nlohmann::json* value, bool& v) {
    if (!value)
        v = false;
    else if (value->is_boolean())
        v = value->get<bool>();
    else if (value->is_number())
        v = value->get<double>() != 0;
    else if (value->is_string())
        v = textTruth(value->get_ref<const std::string&>());
    else
        v = false;
}

void appendValue(std::string& out, std::string_view text) {
    out += '\'';
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Other bytes below 0x20 become \x and two hex digits, e.g. byte 1 as \x01; bytes
                // from 0x20 up, UTF-8 ones included, are copied as they are.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '\'';
}

void appendValue(std::string& out, std::int32_t v) { appendShortest(out, v); }
void appendValue(std::string& out, std::int64_t v) { appendShortest(out, v); }
void appendValue(std::string& out, std::uint64_t v) { appendShortest(out, v); }
void appendValue(std::string& out, float v) { appendShortest(out, v); }
void appendValue(std::string& out, double v) { appendShortest(out, v); }
void appendValue(std::string& out, bool v) { out += v ? "true" : "false"; }
void appendValue(std::string& out, std::monostate) { out += "null"; }

}  // namespace norvi::recordfields

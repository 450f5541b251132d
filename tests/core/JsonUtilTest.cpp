/*
 * Tests JSONRepresentation and JSONValue from JsonUtil. JSONRepresentation writes a value as
 * compact text with keys in sorted order, and gives nothing for a discarded value. JSONValue
 * parses text into an optional value. Before parsing, it refuses trailing bytes after the value,
 * nesting deeper than 512 levels and texts with more than kMaxJsonElements values. Within those
 * bounds it must agree with nlohmann's own parser: expectSameAsNlohmann compares the two results
 * with sameTree, which checks each value's exact kind. The comparison runs over a fixed list of
 * edge cases and over randomly built and randomly damaged texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace norvi {
namespace {

using nlohmann::json;

// Wraps inner in depth brackets on each side: nested(2, "1") is "[[1]]" and nested(3) is "[[[]]]".
std::string nested(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// The same object written in two key orders must give one text, with keys sorted at every level.
TEST(JsonUtilTest, RepresentationIsDeterministic) {
    json a = json::parse(R"({"b":1,"a":{"y":[1,"x"],"x":null},"c":"文字"})");
    json b = json::parse(R"({"c":"文字","a":{"x":null,"y":[1,"x"]},"b":1})");
    EXPECT_EQ(JSONRepresentation(a), JSONRepresentation(b));
    EXPECT_EQ(*JSONRepresentation(a), R"({"a":{"x":null,"y":[1,"x"]},"b":1,"c":"文字"})");
    EXPECT_EQ(*JSONRepresentation(json::array()), "[]");
    // Text that is not UTF-8 is written with a replacement character, never a throw.
    EXPECT_EQ(*JSONRepresentation(json{{"k", "a\xff"}}), "{\"k\":\"a\xEF\xBF\xBD\"}");
    // A discarded value, which nlohmann uses to mark a failed parse, has no text.
    EXPECT_FALSE(JSONRepresentation(json(json::value_t::discarded)).has_value());
}

TEST(JsonUtilTest, ValueParsesOrGivesNothing) {
    auto v = JSONValue(R"({"status":1,"info":"好","list":[1,2.5,null,true]})");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ((*v)["info"], "好");
    // Any JSON value is accepted at the top level, not only objects and arrays.
    EXPECT_TRUE(JSONValue("\"text\"").has_value());
    EXPECT_TRUE(JSONValue("null").has_value());
    EXPECT_TRUE(JSONValue("12").has_value());
    // Refused: empty or blank text, cut-off text, text that is not JSON, trailing commas, text
    // after the value, and invalid UTF-8 inside a string.
    for (const char* bad : {"", "   ", "{", "{\"a\":}", "<html>500</html>", "[1,]", "{\"a\":1} x", "\"a\xff\""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(JSONValue(bad).has_value());
    }
}

// Nothing but white space may follow the value: a NUL byte does not end the text, on either parser (texts
// past a megabyte are read by the streaming one only).
TEST(JsonUtilTest, ANulByteAndWhateverFollowsItAreRefused) {
    using namespace std::string_literals;
    // 1100 KiB of 'x' puts this value past the one-megabyte mark, so each tail is also tried on
    // the other parser.
    const std::string big = "{\"a\":\"" + std::string(1100 * 1024, 'x') + "\"}";
    for (const std::string& value : {"{\"a\":1}"s, "[1,2]"s, "\"t\""s, big}) {
        // Every tail holds a NUL; " \0 " puts white space before it, which must not let the NUL
        // through.
        for (const std::string& tail : {"\0"s, "\0junk"s, "\0{\"b\":2}"s, "\0\xff\xfe"s, " \0 "s, "\0\0"s}) {
            SCOPED_TRACE(value.substr(0, 12) + " + " + std::to_string(tail.size()) + " bytes");
            EXPECT_FALSE(JSONValue(value + tail).has_value());
        }
        // White space alone after the value is accepted.
        EXPECT_TRUE(JSONValue(value + " \n\t").has_value());
    }
    EXPECT_FALSE(JSONValue("\"a\0b\""s).has_value());
    EXPECT_TRUE(JSONValue(R"("a\u0000b")").has_value());
}

TEST(JsonUtilTest, DepthLimitIsCheckedBeforeParsing) {
    EXPECT_TRUE(JSONValue(nested(500)).has_value());
    // Exactly 512 levels are accepted and 513 refused, so the limit is inclusive.
    EXPECT_TRUE(JSONValue(nested(512)).has_value());
    EXPECT_FALSE(JSONValue(nested(513)).has_value());
    // Objects count as well, mixed with arrays.
    std::string mixed;
    // 300 rounds of an object holding an array give 600 levels, over the 512 limit.
    for (int i = 0; i < 300; ++i) mixed += "{\"k\":[";
    mixed += "1";
    for (int i = 0; i < 300; ++i) mixed += "]}";
    EXPECT_FALSE(JSONValue(mixed).has_value());
    // Brackets inside strings, escaped quotes included, do not count.
    std::string inString = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
    EXPECT_TRUE(JSONValue(inString).has_value());
    // The inner string ends in an escaped backslash, so the quote after it really closes the
    // string, and the "]]]" inside it counts for nothing.
    EXPECT_TRUE(JSONValue(nested(512, "\"]]]\\\\\"")).has_value());
}

TEST(JsonUtilTest, HostileDeepNestingDoesNotCrash) {
    // A million levels, closed and unclosed: refused by the scan without recursion.
    EXPECT_FALSE(JSONValue(nested(1000000)).has_value());
    EXPECT_FALSE(JSONValue(std::string(1000000, '[')).has_value());
    EXPECT_FALSE(JSONValue(std::string(1000000, '{')).has_value());
    // Closing brackets first cannot hide depth that follows.
    EXPECT_FALSE(JSONValue(std::string(1000, ']') + nested(600)).has_value());
}

// A wide text of tiny values is refused at the bound, as a text that does not parse, before its whole tree
// is built; every value counts, at any depth.
TEST(JsonUtilTest, ElementCountIsBounded) {
    // Builds "[" plus n copies of item joined by commas plus "]"; array(2, "0") is "[0,0]".
    auto array = [](std::size_t n, const std::string& item) {
        std::string text = "[";
        for (std::size_t i = 0; i < n; ++i) text += (i ? "," : "") + item;
        return text + "]";
    };
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    } cases[] = {
        // The outer array is one value too.
        {"objects at the bound", array(kMaxJsonElements - 1, "{}"), true},
        {"objects past the bound", array(kMaxJsonElements, "{}"), false},
        {"numbers past the bound", array(kMaxJsonElements, "0"), false},
        {"pairs inside objects count", array(kMaxJsonElements / 2, "{\"k\":1}"), false},
        {"nested arrays count", array(kMaxJsonElements / 3 + 1, "[[[]]]"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JSONValue(c.text).has_value(), c.parses);
    }
}

// Equal as trees and in every value's kind: 1 (unsigned), -1 (integer), 1.0 (float) and -0.0 all differ.
::testing::AssertionResult sameTree(const json& a, const json& b, const std::string& at = "$") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << at << ": " << a.type_name() << " " << a.dump() << " vs " << b.type_name() << " " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": object sizes differ";
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << ": no key " << it.key();
            auto r = sameTree(it.value(), b[it.key()], at + "." + it.key());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": array sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto r = sameTree(a[i], b[i], at + "[" + std::to_string(i) + "]");
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Floats are compared bit for bit with memcmp, so -0.0 and 0.0 differ, which == would
        // treat as equal.
        double x = a.get<double>(), y = b.get<double>();
        if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

// JSONValue gives the tree nlohmann's own parser gives (or refuses what it refuses), whichever reader it
// uses inside.
void expectSameAsNlohmann(const std::string& text) {
    SCOPED_TRACE(text.size() < 200 ? text : text.substr(0, 200) + "...");
    // No callback and exceptions off: a text nlohmann refuses yields a discarded value instead of
    // a throw.
    json want = json::parse(text, nullptr, false);
    auto got = JSONValue(text);
    if (want.is_discarded()) {
        EXPECT_FALSE(got.has_value());
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(sameTree(*got, want));
    }
}

TEST(JsonUtilTest, ValuesKeepTheKindsAndTextsNlohmannGives) {
    // Covers the edges where nlohmann changes a number's kind: 9223372036854775807 is the largest
    // signed 64-bit value and 18446744073709551615 the largest unsigned one, with texts just past
    // each. Also covers surrogate escapes, bad UTF-8, a leading byte-order mark, duplicate keys
    // and malformed literals.
    const char* texts[] = {
        "0",
        "-0",
        "-0.0",
        "0.0",
        "1",
        "-1",
        "1.0",
        "1e2",
        "1E+2",
        "-1e-2",
        "1e-400",
        "1e400",
        "-1e400",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "18446744073709551615",
        "18446744073709551616",
        "123456789012345678901234567890",
        "0.1",
        "2.5e-308",
        "1.7976931348623157e308",
        "01",
        "1.",
        ".5",
        "+1",
        "-",
        "1e",
        "0x10",
        "NaN",
        "Infinity",
        R"("")",
        R"("\u0000")",
        R"("a\u0000b")",
        R"("\ud83d\ude00")",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\u00e9\u4e2d")",
        R"("\/\b\f\n\r\t\"\\")",
        R"("\x")",
        R"("\u12")",
        "\"tab\there\"",
        "\"line\nbreak\"",
        "\"\x7f\"",
        "\"\xc3\xa9\"",
        "\"\xc3\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x82\"",
        "\xef\xbb\xbf{}",
        "\xef\xbb\xbf",
        "true",
        "false",
        "null",
        "nul",
        "True",
        " [ 1 , 2 ] ",
        "[1,2]x",
        "[1,2] 3",
        "{}",
        "[]",
        "[{}]",
        R"({"a":1,"a":2})",
        R"({"b":{"x":1},"a":[],"b":{"y":2}})",
        R"({"":0})",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({1:2})",
        R"({"k":[true,false,null,1,-1,1.5,"s",{"n":{}}]})",
        "[1,[2,[3,[4,[5]]]]]",
        "\t\r\n 7 \n",
        R"({"status":1,"info":"ok","item":[{"id":1,"price":12.50,"name":"商品"}]})",
    };
    for (const char* text : texts) expectSameAsNlohmann(text);
}

TEST(JsonUtilTest, RandomTextsReadAsNlohmannReadsThem) {
    // A fixed seed, so every run builds the same 300 texts.
    std::mt19937 random(20240611);
    // Gives a number from 0 to n - 1.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* scalars[] = {"0",
                             "-0",
                             "7",
                             "-12",
                             "3.25",
                             "-0.5e3",
                             "1E-7",
                             "18446744073709551615",
                             "9223372036854775808",
                             "-9223372036854775809",
                             "true",
                             "false",
                             "null",
                             R"("")",
                             R"("文字")",
                             R"("a\"b\\c\u00e9\ud83d\ude00")",
                             R"("\u0000")"};
    // Kind 0 is an array, 1 an object and 2 a scalar. Past depth 6 only scalars are chosen, so
    // containers stop at depth 6. Each container has 0 to 4 items, and object keys come from "a"
    // to "d", so duplicate keys occur.
    std::function<std::string(int)> value = [&](int depth) -> std::string {
        int kind = depth > 6 ? 2 : pick(3);
        if (kind == 2) return scalars[pick(std::size(scalars))];
        std::string out = kind == 0 ? "[" : "{";
        int n = pick(5);
        for (int i = 0; i < n; ++i) {
            if (i) out += ",";
            if (kind == 1) out += "\"" + std::string(1, static_cast<char>('a' + pick(4))) + "\":";
            out += value(depth + 1);
        }
        return out + (kind == 0 ? "]" : "}");
    };
    for (int i = 0; i < 300; ++i) {
        std::string text = value(0);
        expectSameAsNlohmann(text);
        // A stray or missing character somewhere: refused alike, or read alike.
        std::string broken = text;
        // text is never empty (a scalar or at least a bracket pair), so pick's modulus is never
        // zero.
        std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(broken.size())));
        if (pick(2))
            broken.erase(at, 1);
        else
            broken.insert(at, 1, ",]}\"\\:x"[pick(7)]);
        expectSameAsNlohmann(broken);
    }
}

}  // namespace
}  // namespace norvi

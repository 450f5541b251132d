#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace norvi {
namespace {

using nlohmann::json;

std::string nested(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonUtilTest, RepresentationIsDeterministic) {
    json a = json::parse(R"({"b":1,"a":{"y":[1,"x"],"x":null},"c":"文字"})");
    json b = json::parse(R"({"c":"文字","a":{"x":null,"y":[1,"x"]},"b":1})");
    EXPECT_EQ(JSONRepresentation(a), JSONRepresentation(b));
    EXPECT_EQ(*JSONRepresentation(a), R"({"a":{"x":null,"y":[1,"x"]},"b":1,"c":"文字"})");
    EXPECT_EQ(*JSONRepresentation(json::array()), "[]");
    // Text that is not UTF-8 is written with a replacement character, never a throw.
    EXPECT_EQ(*JSONRepresentation(json{{"k", "a\xff"}}), "{\"k\":\"a\xEF\xBF\xBD\"}");
    EXPECT_FALSE(JSONRepresentation(json(json::value_t::discarded)).has_value());
}

TEST(JsonUtilTest, ValueParsesOrGivesNothing) {
    auto v = JSONValue(R"({"status":1,"info":"好","list":[1,2.5,null,true]})");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ((*v)["info"], "好");
    EXPECT_TRUE(JSONValue("\"text\"").has_value());
    EXPECT_TRUE(JSONValue("null").has_value());
    EXPECT_TRUE(JSONValue("12").has_value());
    for (const char* bad : {"", "   ", "{", "{\"a\":}", "<html>500</html>", "[1,]", "{\"a\":1} x", "\"a\xff\""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(JSONValue(bad).has_value());
    }
}

TEST(JsonUtilTest, DepthLimitIsCheckedBeforeParsing) {
    EXPECT_TRUE(JSONValue(nested(500)).has_value());
    EXPECT_TRUE(JSONValue(nested(512)).has_value());
    EXPECT_FALSE(JSONValue(nested(513)).has_value());
    // Objects count as well, mixed with arrays.
    std::string mixed;
    for (int i = 0; i < 300; ++i) mixed += "{\"k\":[";
    mixed += "1";
    for (int i = 0; i < 300; ++i) mixed += "]}";
    EXPECT_FALSE(JSONValue(mixed).has_value());
    // Brackets inside strings, escaped quotes included, do not count.
    std::string inString = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
    EXPECT_TRUE(JSONValue(inString).has_value());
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

}  // namespace
}  // namespace norvi

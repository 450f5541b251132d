/*
 * Runs table-driven checks on the JSON readers toString, toInt, toFloat, toMoney and moneyValue,
 * and on the text tests isPureInt and isPureFloat. Each case looks up one key in a fixed object
 * and compares every reader's result. A missing key, a null, an object or a list gives empty text
 * and zero, and so does a receiver that is not an object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {
namespace {

using json = nlohmann::json;

TEST(DictionaryUtilTest, ReadersTurnEveryValueIntoTheWantedType) {
    json d = {
        {"n15", 15},         {"f25", 2.5},     {"f37", 3.7},          {"neg", -3.7},          {"t", true},
        {"s42", " 42 "},     {"s4a", "4a"},    {"abc", "abc"},        {"s29", "2.9"},         {"null", nullptr},
        {"obj", {{"a", 1}}}, {"list", {1, 2}}, {"s125", "1.25"},      {"big", "99999999999"}, {"nbig", -99999999999.0},
        {"sneg", "-12abc"},  {"plus", "+7"},   {"tel", 13800138000LL}};
    // Floats truncate toward zero in both text and integer: 2.5 gives "2" and 2, and -3.7 gives
    // "-3". A string keeps its text but parses a leading number after spaces or a sign: " 42 "
    // gives 42, "-12abc" gives -12 and "abc" gives 0. Integers clamp to 2147483647 or -2147483648.
    struct Case {
        const char* key;
        std::string text;
        int integer;
        float number;
    } cases[] = {
        {"n15", "15", 15, 15.0f},
        {"f25", "2", 2, 2.5f},
        {"f37", "3", 3, 3.7f},
        {"neg", "-3", -3, -3.7f},
        {"t", "1", 1, 1.0f},
        {"s42", " 42 ", 42, 42.0f},
        {"s4a", "4a", 4, 4.0f},
        {"abc", "abc", 0, 0.0f},
        {"s29", "2.9", 2, 2.9f},
        {"null", "", 0, 0.0f},
        {"obj", "", 0, 0.0f},
        {"list", "", 0, 0.0f},
        {"s125", "1.25", 1, 1.25f},
        {"missing", "", 0, 0.0f},
        {"big", "99999999999", 2147483647, 1e11f},
        // Text keeps every digit of a number past 32 bits (a mobile number sent as a number); the integer clamps.
        {"nbig", "-99999999999", -2147483647 - 1, -99999999999.0f},
        {"tel", "13800138000", 2147483647, 13800138000.0f},
        {"sneg", "-12abc", -12, -12.0f},
        {"plus", "+7", 7, 7.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(toString(d, c.key), c.text);
        EXPECT_EQ(toInt(d, c.key), c.integer);
        // EXPECT_FLOAT_EQ allows a few units in the last place, so 1e11f matches the float nearest
        // 99999999999.
        EXPECT_FLOAT_EQ(toFloat(d, c.key), c.number);
    }
}

TEST(DictionaryUtilTest, MoneyKeepsTheServersDigits) {
    // Parsed from text, as replies are: the double the parser made is what the reader sees.
    const json d = json::parse(R"({"whole": 12, "half": 12.5, "cents": 0.6, "point_zero": 12.0, "trail": 12.50,
        "tiny": 0.01, "neg": -3.25, "zero": -0.0, "text": "12.50", "ytext": "￥8", "big": 12345678901234,
        "null": null, "t": true, "list": [1], "obj": {"a": 1}, "fifteen": 15.15})");
    // Money text comes from the parsed double: 12.0 and 12.50 give "12" and "12.5", -0.0 gives
    // "0", and 0.6 and 15.15 keep exactly those digits. String values stay as written ("12.50").
    // Booleans, lists, objects, nulls and missing keys give empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"whole", "12"},           {"half", "12.5"},     {"cents", "0.6"}, {"point_zero", "12"}, {"trail", "12.5"},
        {"tiny", "0.01"},          {"neg", "-3.25"},     {"zero", "0"},    {"text", "12.50"},    {"ytext", "￥8"},
        {"big", "12345678901234"}, {"null", ""},         {"t", ""},        {"list", ""},         {"obj", ""},
        {"missing", ""},           {"fifteen", "15.15"},
    };
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(toMoney(d, key), text);
    }
    // An array receiver gives empty text, while moneyValue formats a bare JSON number directly.
    EXPECT_EQ(toMoney(json::array(), "a"), "");
    EXPECT_EQ(moneyValue(json(7.125)), "7.125");
}

TEST(DictionaryUtilTest, ReceiverThatIsNotADictionaryGivesEmptyValues) {
    // None of these is an object, so each lookup of "a" must give empty text and zero.
    for (const json& receiver : {json(nullptr), json::array({1}), json("text"), json(3)}) {
        EXPECT_EQ(toString(receiver, "a"), "");
        EXPECT_EQ(toInt(receiver, "a"), 0);
        EXPECT_EQ(toFloat(receiver, "a"), 0.0f);
    }
}

TEST(DictionaryUtilTest, PureNumberChecks) {
    // Surrounding spaces and one leading sign pass both checks. A decimal point, a leading '.' or
    // an exponent passes only isPureFloat. Empty, blank, a bare sign, trailing letters or an inner
    // space fail both.
    struct Case {
        const char* text;
        bool pureInt;
        bool pureFloat;
    } cases[] = {{"12", true, true},   {" -12 ", true, true}, {"+3", true, true},    {"12.5", false, true},
                 {"", false, false},   {"  ", false, false},  {"12a", false, false}, {".5", false, true},
                 {"1e3", false, true}, {"-", false, false},   {"1 2", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isPureInt(c.text), c.pureInt);
        EXPECT_EQ(isPureFloat(c.text), c.pureFloat);
    }
}

}  // namespace
}  // namespace norvi

// The money texts: amounts shown and added from the server's decimal text, never through a binary float.

#include <gtest/gtest.h>

#include "core/MoneyText.h"

namespace norvi {
namespace {

// Each input goes through three formatters: two decimals, whole-or-two-decimals and a fixed count
// of decimals. A dropped 5 rounds up, so 0.005 gives 0.01 and 9.995 gives 10.00. The whole form is
// used only when the input has no nonzero fraction digit: 12.000 shows as 12, but 9.995 shows as
// 10.00. A result that rounds to zero loses its minus sign, so -0.001 shows as 0.00.
TEST(MoneyTextTest, ShowsTheServersDigits) {
    struct Case {
        const char* text;
        const char* two;
        const char* wholeOrTwo;
        const char* one;
    } cases[] = {
        // Amounts a 32-bit float changes: 200000.02, 1234567.88, 16777216.
        {"200000.01", "200000.01", "200000.01", "200000.0"},
        {"1234567.89", "1234567.89", "1234567.89", "1234567.9"},
        {"16777217", "16777217.00", "16777217", "16777217.0"},
        {"12", "12.00", "12", "12.0"},
        {"12.5", "12.50", "12.50", "12.5"},
        {"12.000", "12.00", "12", "12.0"},
        {"0.005", "0.01", "0.01", "0.0"},
        {"0.004", "0.00", "0.00", "0.0"},
        {"9.995", "10.00", "10.00", "10.0"},
        {"99.95", "99.95", "99.95", "100.0"},
        {"-3.456", "-3.46", "-3.46", "-3.5"},
        {"-0.001", "0.00", "0.00", "0.0"},
        {"-0", "0.00", "0", "0.0"},
        {"007.5", "7.50", "7.50", "7.5"},
        {"12.", "12.00", "12", "12.0"},
        // Not plain: the phone's number reading of the text.
        {"", "0.00", "0", "0.0"},
        {"abc", "0.00", "0", "0.0"},
        {" 12.5", "12.50", "12.50", "12.5"},
        {"5abc", "5.00", "5", "5.0"},
        {"1e999", "0.00", "0", "0.0"},
        {"+7", "7.00", "7", "7.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MoneyText::twoDecimals(c.text), c.two);
        EXPECT_EQ(MoneyText::wholeOrTwoDecimals(c.text), c.wholeOrTwo);
        EXPECT_EQ(MoneyText::fixed(c.text, 1), c.one);
    }
    // With zero decimals the point goes too: 12.5 rounds to 13 and 12.49 to 12.
    EXPECT_EQ(MoneyText::fixed("12.5", 0), "13");
    // isZero counts the empty text and -0.00 as zero, while 0.001 is not zero even though it shows
    // as 0.00.
    EXPECT_TRUE(MoneyText::isZero(""));
    EXPECT_TRUE(MoneyText::isZero("-0.00"));
    EXPECT_FALSE(MoneyText::isZero("0.001"));
    EXPECT_EQ(MoneyText::fixed("12.49", 0), "12");
}

// Sums and differences are exact decimals with trailing zeros and a bare point removed. 0.1 plus
// 0.2 gives 0.3, 10 plus 10.00 gives 20, and 200000.01 minus 0.01 gives 200000. Empty text counts
// as 0. A 22-digit amount plus 0.01 carries to 100000000000000000000, so the sum is not bounded by
// a 64-bit integer.
TEST(MoneyTextTest, AddsExactly) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
    } cases[] = {
        {"200000.01", "0.01", "200000.02", "200000"},
        {"0.1", "0.2", "0.3", "-0.1"},
        {"12.5", "0.75", "13.25", "11.75"},
        {"10", "10.00", "20", "0"},
        {"-5", "3", "-2", "-8"},
        {"3", "-5", "-2", "8"},
        {"999.99", "0.01", "1000", "999.98"},
        {"", "1.5", "1.5", "-1.5"},
        {"99999999999999999999.99", "0.01", "100000000000000000000", "99999999999999999999.98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " and " + c.b);
        EXPECT_EQ(MoneyText::sum(c.a, c.b), c.sum);
        EXPECT_EQ(MoneyText::difference(c.a, c.b), c.difference);
    }
}

TEST(MoneyTextTest, MultipliesByACountExactly) {
    struct Case {
        const char* text;
        long long count;
        const char* product;
    } cases[] = {
        // Products a 32-bit float changes: 200000.02, 1234567.88, 0.30000001.
        {"200000.01", 1, "200000.01"},
        {"1234567.89", 1, "1234567.89"},
        {"1234567.89", 3, "3703703.67"},
        {"0.1", 3, "0.3"},
        {"19.9", 3, "59.7"},
        {"12.50", 4, "50"},
        {"0.125", 3, "0.375"},
        {"0.01", 100, "1"},
        {"12", 0, "0"},
        {"0.00", 7, "0"},
        {"-3.5", 2, "-7"},
        {"3.5", -2, "-7"},
        {"-3.5", -2, "7"},
        {"99999999999999999999.99", 2147483647, "214748364699999999999978525163.53"},
        {"1", -9223372036854775807LL - 1, "-9223372036854775808"},
        // Not plain: the phone's number reading of the text, as everywhere in MoneyText.
        {"", 5, "0"},
        {"5abc", 2, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " x " + std::to_string(c.count));
        EXPECT_EQ(MoneyText::product(c.text, c.count), c.product);
    }
}

}  // namespace
}  // namespace norvi

#pragma once

#include <cstdint>
#include <string>

namespace norvi {

// Amounts shown, and added up, from the decimal text the server wrote (as the money reader gives it: toMoney,
// readMoney), so no amount is changed by a binary float on its way to the screen: "200000.01" stays
// "200000.01", where a 32-bit float would show "200000.02". Rounding is half up, digit by digit.
//
// A plain decimal text is an optional "-", digits, and optionally "." and more digits ("12", "-3.50", "0.5").
// Any other text (blanks, "+", an exponent, a unit, "" for a missing amount) is read as the phone reads a
// number (textDoubleValue: the longest leading number, 0 when there is none or it is not finite) and that
// number's shortest decimal text stands in for it.
class MoneyText {
public:
    // Rounded to `places` decimals (0 or more): "%.1f元" of a price is fixed(text, 1) + "元".
    static std::string fixed(const std::string& decimalText, int places);
    // Two decimals: "12.50", "0.10".
    static std::string twoDecimals(const std::string& decimalText);
    // As the goods rows show a price: a whole amount without decimals ("12"), any other with two ("12.50").
    static std::string wholeOrTwoDecimals(const std::string& decimalText);

    // The exact sum and difference, as plain decimal texts without trailing zeros ("12.5" + "0.75" is "13.25";
    // "10" - "10.00" is "0").
    static std::string sum(const std::string& a, const std::string& b);
    static std::string difference(const std::string& a, const std::string& b);
    // The exact product by a whole count, as a plain decimal text without trailing zeros: a line's total from
    // its unit price and quantity ("19.9" × 3 is "59.7"; "0.1" × 3 is "0.3").
    static std::string product(const std::string& decimalText, std::int64_t count);

    // Whether the amount is 0 ("", "0.00", "-0"), as a test of a price that may be left out.
    static bool isZero(const std::string& decimalText);
    // Whether the text is a plain decimal number as above.
    static bool isPlainDecimal(const std::string& text);
};

}  // namespace norvi

/*
 * Formats the server's money texts without passing them through a float. twoDecimals rounds a
 * plain decimal text half up to two places. wholeOrTwoDecimals drops an all-zero fraction and
 * otherwise hands the text to twoDecimals. Any text that is not an optional minus, digits, and an
 * optional dot with digits is replaced by the given float, formatted.
 */
#include "orders/MoneyText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace norvi {

std::string MoneyText::twoDecimals(const std::string& text, float fallback) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::string whole, fraction;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') fraction += text[i++];
    }
    // Anything left unread, such as a plus sign, a space or an exponent, or a missing whole part
    // as in ".5", falls back to the float.
    if (i != text.size() || whole.empty()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(fallback));
        return buf;
    }
    // Only the third decimal decides the rounding: "1.005" gives 1.01, while "1.0049" gives 1.00.
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    std::string digits = whole + fraction;
    if (roundUp) {
        // The carry moves leftward through the digits: "9.995" gives digits 999, which become
        // 1000, so the result is "10.00".
        std::size_t k = digits.size();
        while (k > 0) {
            --k;
            if (digits[k] == '9') {
                digits[k] = '0';
                if (k == 0) digits.insert(digits.begin(), '1');
            } else {
                ++digits[k];
                break;
            }
        }
    }
    std::string out = digits.substr(0, digits.size() - 2);
    // Leading zeros are removed, but one digit always stays: "007" gives "7" and "000" gives "0".
    out.erase(0, std::min(out.find_first_not_of('0'), out.size() - 1));
    // A result of zero drops the minus, so "-0.001" gives "0.00" and not "-0.00".
    const bool zero = out == "0" && digits.substr(digits.size() - 2) == "00";
    return (negative && !zero ? "-" : "") + out + "." + digits.substr(digits.size() - 2);
}

std::string MoneyText::wholeOrTwoDecimals(const std::string& text, float fallback) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t wholeStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    const std::size_t wholeEnd = i;
    bool zeroFraction = true;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            zeroFraction = zeroFraction && text[i] == '0';
    }
    if (i != text.size() || wholeEnd == wholeStart) {
        // The float decides whether it is whole, as the rows always did for a value without a decimal text.
        char buf[64];
        // "%.f" prints no decimals, so a whole float 12 gives "12" while 12.5 gives "12.50".
        std::snprintf(buf, sizeof buf, fallback == std::trunc(fallback) ? "%.f" : "%.2f",
                      static_cast<double>(fallback));
        return buf;
    }
    // A nonzero fraction keeps two places: "3.50" stays "3.50", while "3.00" and "3." give "3".
    if (!zeroFraction) return twoDecimals(text, fallback);
    std::string whole = text.substr(wholeStart, wholeEnd - wholeStart);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // "-0" and "-000" come out as "0", without the minus.
    return (wholeStart == 1 && whole != "0" ? "-" : "") + whole;
}

}  // namespace norvi

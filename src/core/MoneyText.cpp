/*
 * Exact decimal arithmetic on amount texts. moneyParts splits any text into a sign, whole digits
 * and fraction digits, reading non-plain text as a double first. The public calls then round, add
 * or multiply those digit strings without binary floats. Sums and differences both go through
 * signedSum, which pads the two operands to one width and scale; product reuses it to trim its
 * result. Every result drops the sign of a zero.
 */
#include "core/MoneyText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/DictionaryUtil.h"

namespace norvi {

namespace {

// A plain decimal number taken apart: its sign, the digits before the point (at least one) and after it.
struct DecimalParts {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "12." passes with an empty fraction and "-5" passes, while ".5", "-" and "1e3" fail: the whole
// part needs at least one digit and nothing may be left over.
bool splitPlain(std::string_view text, DecimalParts& out) {
    std::size_t i = 0;
    // Cleared so that a failed split does not leave behind parts of an earlier text.
    out = DecimalParts{};
    if (i < text.size() && text[i] == '-') {
        out.negative = true;
        ++i;
    }
    while (i < text.size() && isDigit(text[i])) out.whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) out.fraction += text[i++];
    }
    return i == text.size() && !out.whole.empty();
}

// The parts of any text: a plain decimal as it stands, anything else through the phone's number reading.
DecimalParts moneyParts(const std::string& text) {
    DecimalParts parts;
    if (splitPlain(text, parts)) return parts;
    double value = textDoubleValue(text);
    // NaN, the infinities and -0.0 all become 0, so a non-plain negative zero loses its sign here.
    if (!std::isfinite(value) || value == 0.0) value = 0.0;
    // 400 bytes hold the longest fixed text of a finite double, which runs to a few hundred digits
    // for both the largest and the smallest values.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc() || !splitPlain(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), parts))
        return DecimalParts{false, "0", {}};
    return parts;
}

void stripLeadingZeros(std::string& digits) {
    // Keeps at least one digit: "007" becomes "7" and "000" becomes "0".
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
}

bool allZeros(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// Rounds half up, judged by the first dropped digit only. "1.995" at 2 places makes "199", which
// carries to "200" and gives "2.00". "9.96" at 1 place makes "99"; every digit turns to 0 and a
// leading 1 is inserted, giving "10.0". A zero result loses its "-", so "-0.004" gives "0.00".
std::string roundedText(DecimalParts parts, std::size_t places) {
    const bool roundUp = parts.fraction.size() > places && parts.fraction[places] >= '5';
    parts.fraction.resize(places, '0');
    std::string digits = parts.whole + parts.fraction;
    if (roundUp) {
        std::size_t k = digits.size();
        while (k > 0) {
            --k;
            if (digits[k] != '9') {
                ++digits[k];
                break;
            }
            digits[k] = '0';
            if (k == 0) digits.insert(digits.begin(), '1');
        }
    }
    std::string whole = digits.substr(0, digits.size() - places);
    stripLeadingZeros(whole);
    const std::string fraction = digits.substr(digits.size() - places);
    const bool zero = allZeros(whole) && allZeros(fraction);
    return (parts.negative && !zero ? "-" : "") + whole + (places > 0 ? "." + fraction : "");
}

std::string wholeOrTwo(const DecimalParts& parts) {
    // "12.5" gives "12.50", while "12.00" gives "12" and "-0.0" gives "0".
    if (!allZeros(parts.fraction)) return roundedText(parts, 2);
    std::string whole = parts.whole;
    stripLeadingZeros(whole);
    return (parts.negative && !allZeros(whole) ? "-" : "") + whole;
}

// Magnitudes as digit strings of equal length (the same scale): a - b with a >= b, or a + b.
std::string addDigits(const std::string& a, const std::string& b) {
    // One digit longer than the inputs, to hold the final carry; the caller strips a leading 0.
    std::string out(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t k = a.size(); k > 0; --k) {
        const int d = (a[k - 1] - '0') + (b[k - 1] - '0') + carry;
        out[k] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    out[0] = static_cast<char>('0' + carry);
    return out;
}

// With a >= b and equal lengths, the last borrow is 0.
std::string subtractDigits(const std::string& a, const std::string& b) {
    std::string out(a.size(), '0');
    int borrow = 0;
    for (std::size_t k = a.size(); k > 0; --k) {
        int d = (a[k - 1] - '0') - (b[k - 1] - '0') - borrow;
        borrow = d < 0 ? 1 : 0;
        out[k - 1] = static_cast<char>('0' + d + 10 * borrow);
    }
    return out;
}

std::string signedSum(DecimalParts a, DecimalParts b) {
    // Padding both operands to one whole width and one scale makes string comparison numeric.
    // "12.5" + "-0.75" gives "1250" and "0075"; the larger, "1250", minus "0075" is "1175", which
    // keeps a's sign and becomes "11.75".
    const std::size_t scale = std::max(a.fraction.size(), b.fraction.size());
    const std::size_t wholeSize = std::max(a.whole.size(), b.whole.size());
    auto digits = [&](const DecimalParts& p) {
        std::string fraction = p.fraction;
        fraction.resize(scale, '0');
        return std::string(wholeSize - p.whole.size(), '0') + p.whole + fraction;
    };
    const std::string da = digits(a), db = digits(b);
    std::string magnitude;
    bool negative = false;
    if (a.negative == b.negative) {
        magnitude = addDigits(da, db);
        negative = a.negative;
    } else if (da >= db) {
        magnitude = subtractDigits(da, db);
        negative = a.negative;
    } else {
        magnitude = subtractDigits(db, da);
        negative = b.negative;
    }
    std::string whole = magnitude.substr(0, magnitude.size() - scale);
    std::string fraction = magnitude.substr(magnitude.size() - scale);
    stripLeadingZeros(whole);
    // For an all-zero fraction find_last_not_of gives npos, and npos + 1 is 0, so the whole
    // fraction is erased.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    const bool zero = allZeros(whole) && fraction.empty();
    return (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace

bool MoneyText::isPlainDecimal(const std::string& text) {
    DecimalParts parts;
    return splitPlain(text, parts);
}

bool MoneyText::isZero(const std::string& text) {
    const DecimalParts parts = moneyParts(text);
    return allZeros(parts.whole) && allZeros(parts.fraction);
}

std::string MoneyText::fixed(const std::string& text, int places) {
    // A negative places count rounds to a whole number with no point.
    return roundedText(moneyParts(text), static_cast<std::size_t>(std::max(places, 0)));
}

std::string MoneyText::twoDecimals(const std::string& text) { return fixed(text, 2); }

std::string MoneyText::wholeOrTwoDecimals(const std::string& text) { return wholeOrTwo(moneyParts(text)); }

std::string MoneyText::sum(const std::string& a, const std::string& b) {
    return signedSum(moneyParts(a), moneyParts(b));
}

std::string MoneyText::difference(const std::string& a, const std::string& b) {
    DecimalParts negated = moneyParts(b);
    // a - b is computed as a + (-b). A zero b flips to "-0", which the sum's zero rule keeps from
    // showing.
    negated.negative = !negated.negative;
    return signedSum(moneyParts(a), negated);
}

std::string MoneyText::product(const std::string& text, std::int64_t count) {
    const DecimalParts parts = moneyParts(text);
    // The count's magnitude as digits (the most negative count too), then long multiplication digit by digit.
    const bool negativeCount = count < 0;
    const std::string times =
        std::to_string(negativeCount ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count));
    const std::string digits = parts.whole + parts.fraction;
    // A product of n and m digits fits in n + m digits. For "19.9" × 3, "199" times "3" fills the
    // slots with 0, 3, 27, 27; the carries give "0597"; the one fraction digit splits it into
    // "059" and "7"; trimming gives "59.7".
    std::vector<int> places(digits.size() + times.size(), 0);
    for (std::size_t i = digits.size(); i > 0; --i)
        for (std::size_t j = times.size(); j > 0; --j)
            places[i + j - 1] += (digits[i - 1] - '0') * (times[j - 1] - '0');
    std::string out(places.size(), '0');
    int carry = 0;
    for (std::size_t k = places.size(); k > 0; --k) {
        const int d = places[k - 1] + carry;
        out[k - 1] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    DecimalParts result;
    result.negative = parts.negative != negativeCount;
    result.whole = out.substr(0, out.size() - parts.fraction.size());
    result.fraction = out.substr(out.size() - parts.fraction.size());
    // Adding 0 drops the leading and trailing zeros, and the sign of a zero.
    return signedSum(result, DecimalParts{false, "0", {}});
}

}  // namespace norvi

#pragma once

#include <string>

namespace norvi {

// Amounts the server sends, shown with two decimals. The decimal text the server wrote (as the money reader
// gives it) is rounded half up digit by digit, so no amount is changed by a binary float on its way to the
// screen; a text that is no plain decimal number falls back to the float reading.
class MoneyText {
public:
    static std::string twoDecimals(const std::string& decimalText, float fallback);
    // As the goods rows show a price: a whole amount without decimals ("12"), any other with two ("12.50").
    static std::string wholeOrTwoDecimals(const std::string& decimalText, float fallback);
};

}  // namespace norvi

#pragma once

#include <optional>
#include <string>

namespace norvi {

// The address that asks the phone to call a number, as the rows that dial build it. The number comes from
// the server as free text, so it is percent-escaped: a blank, "?", "#" or "/" in it can neither cut the
// address short nor turn the rest into a query, a fragment or a path. A number with no digit at all (the
// empty text included) is no number to call: nothing is answered, and the row tells the user instead.
class TelAddress {
public:
    // "tel:" or "telprompt:" followed by the escaped number; nothing for a number without a digit.
    static std::optional<std::string> forNumber(const std::string& scheme, const std::string& number);
    // Whether the text holds at least one of the digits 0 to 9.
    static bool hasDigit(const std::string& number);
};

}  // namespace norvi

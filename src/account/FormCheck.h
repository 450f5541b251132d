#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace norvi {

// One test of a form's text and the message shown when the text fails it. Lengths count UTF-16 units, as the
// phone's text fields do. The account screens list their tests in order and hand them to FormChecks.
class FormCheck {
public:
    // Fails on the empty text, and on a text equal to the wording a field shows as its placeholder when
    // one is given (a field whose placeholder was once its text).
    static FormCheck empty(std::string message, std::optional<std::string> placeholderWording = std::nullopt);
    // Fails when the text is shorter than min or longer than max.
    static FormCheck lengthOutside(std::size_t min, std::size_t max, std::string message);
    // Fails on anything but a mobile number of 11 units whose first character is "1".
    static FormCheck notMobile(std::string message);
    // Fails when the text differs from the other text (exact comparison).
    static FormCheck differsFrom(std::string other, std::string message);
    // Fails when the rule does not accept the text.
    static FormCheck rule(std::function<bool(std::string_view)> accepts, std::string message);

    // The same check, its toast shown for the given whole seconds instead of the toast's default.
    FormCheck shownFor(std::int32_t seconds) &&;

    bool failsOn(std::string_view text) const;
    const std::string& message() const { return message_; }
    const std::optional<std::int32_t>& seconds() const { return seconds_; }

private:
    FormCheck(std::function<bool(std::string_view)> fails, std::string message);

    std::function<bool(std::string_view)> fails_;
    std::string message_;
    std::optional<std::int32_t> seconds_;
};

}  // namespace norvi

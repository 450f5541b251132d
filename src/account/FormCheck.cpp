/*
 * Builds each kind of form test as a predicate that answers true when the text fails, paired with
 * its message. The factories capture their parameters by value, so a check outlives the strings it
 * was made from. shownFor can only be called on a temporary: it sets the toast time and moves the
 * check on, so a call site can write FormCheck::empty(...).shownFor(1) inline.
 */
#include "account/FormCheck.h"

#include <utility>

#include "platform/foundation/Utf16.h"

namespace norvi {

FormCheck::FormCheck(std::function<bool(std::string_view)> fails, std::string message)
    : fails_(std::move(fails)), message_(std::move(message)) {}

FormCheck FormCheck::empty(std::string message, std::optional<std::string> placeholderWording) {
    return FormCheck([wording = std::move(placeholderWording)](
                         std::string_view text) { return text.empty() || (wording && text == *wording); },
                     std::move(message));
}

FormCheck FormCheck::lengthOutside(std::size_t min, std::size_t max, std::string message) {
    return FormCheck(
        [min, max](std::string_view text) {
            const std::size_t length = utf16Length(text);
            return length < min || length > max;
        },
        std::move(message));
}

FormCheck FormCheck::notMobile(std::string message) {
    // Length is tested first, so front() is read only on a text of 11 units, never on an empty
    // one.
    return FormCheck([](std::string_view text) { return utf16Length(text) != 11 || text.front() != '1'; },
                     std::move(message));
}

FormCheck FormCheck::differsFrom(std::string other, std::string message) {
    return FormCheck([other = std::move(other)](std::string_view text) { return text != other; }, std::move(message));
}

FormCheck FormCheck::rule(std::function<bool(std::string_view)> accepts, std::string message) {
    // An empty rule function counts as rejecting every text.
    return FormCheck([accepts = std::move(accepts)](std::string_view text) { return !accepts || !accepts(text); },
                     std::move(message));
}

FormCheck FormCheck::shownFor(std::int32_t seconds) && {
    seconds_ = seconds;
    return std::move(*this);
}

bool FormCheck::failsOn(std::string_view text) const { return fails_(text); }

}  // namespace norvi

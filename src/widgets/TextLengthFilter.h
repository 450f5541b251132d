#pragma once

#include <cstddef>
#include <string>

#include "platform/ui/TextEditingState.h"

namespace norvi {

class TextView;

// A text view's length limit and its counter, counted in UTF-16 units as the phone counts text. A change is
// judged by the length the text would have afterwards: one that stays within the limit is taken as it is, one
// that would pass it (a paste) is cut at the limit and applied here, and a deletion is always taken. So the
// text never passes the limit and the counter never goes below 0. The screen, as the view's delegate, answers
// shouldChangeTextInRange with shouldChange and shows remaining() after every change.
class TextLengthFilter {
public:
    explicit TextLengthFilter(std::size_t limit) : limit_(limit) {}

    std::size_t limit() const { return limit_; }
    // Whether the view applies the change itself; false when it is refused or was applied here, cut.
    bool shouldChange(TextView& view, TextRange range, const std::string& replacement) const;
    // The units left: limit - length, at least 0, as decimal text.
    std::string remaining(const std::string& text) const;

private:
    std::size_t limit_;
};

}  // namespace norvi

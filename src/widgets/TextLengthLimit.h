#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/TextEditingState.h"

namespace norvi {

class Label;
class TextView;

// A text box's length limit, counted in UTF-16 units as the phone counts text, and the label that shows the
// units left. The box's delegate answers shouldChangeTextInRange with shouldChange and calls textChanged
// after every change.
//
// A change is judged by the length the text would have afterwards: one within the limit goes through as
// made, one that would pass it (a paste) is cut to the whole characters that still fit and put in here, and
// one that does not lengthen the text always goes through. So the text never passes the limit and the count
// never goes below 0.
class TextLengthLimit {
public:
    explicit TextLengthLimit(std::size_t limit, std::shared_ptr<Label> counter = nullptr);

    std::size_t limit() const { return limit_; }
    // The units left: 0 at or past the limit.
    std::size_t remaining(const std::string& text) const;

    // The answer to the box's change question (false also when the cut text was put in here).
    bool shouldChange(TextView& box, TextRange range, const std::string& replacement);
    // After every change: the counter shows what is left.
    void textChanged(const TextView& box);
    void showRemaining(const std::string& text);

private:
    std::size_t limit_;
    std::shared_ptr<Label> counter_;
};

}  // namespace norvi

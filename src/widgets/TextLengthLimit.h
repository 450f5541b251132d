#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/TextEditingState.h"

namespace norvi {

class Label;
class TextView;

// A length limit for a text box, counted in UTF-16 units as the phone counts, and the label that shows how
// many units are left. The box's delegate answers its change question with shouldChange and tells
// textChanged after every change.
//
// A change is judged by the length the text would have after it: one that fits goes through as the person
// made it; one that would pass the limit (a paste, or typing at the limit) is cut down to the characters that
// still fit, which are put in here, so the text never grows past the limit and the count never goes below 0.
// A change that does not make the text longer always goes through (a text set longer in code can still be
// shortened). Text the screen puts in itself (a tool button's mark) goes through the same filter: insert.
class TextLengthLimit {
public:
    explicit TextLengthLimit(std::size_t limit, std::shared_ptr<Label> counter = nullptr);

    std::size_t limit() const { return limit_; }
    // The units left for a text: 0 for a text at or past the limit.
    std::size_t remaining(const std::string& text) const;

    // The answer to the box's change question.
    bool shouldChange(TextView& box, TextRange range, const std::string& replacement);
    // Puts text over the range in code, as a paste would go: the whole text when it fits, else the characters
    // that still fit. The counter follows; the box's delegate is not asked. Answers what went in.
    std::string insert(TextView& box, TextRange range, const std::string& text);
    // After every change: the counter shows what is left of the box's text.
    void textChanged(const TextView& box);
    // The counter shows what is left of the text.
    void showRemaining(const std::string& text);

private:
    // What of the replacement goes in over the range: all of it when the text does not grow past the limit,
    // else the leading whole characters that still fit (none at the limit).
    std::string fitting(const TextView& box, TextRange range, const std::string& replacement) const;

    std::size_t limit_;
    std::shared_ptr<Label> counter_;
};

}  // namespace norvi

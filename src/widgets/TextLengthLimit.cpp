/*
 * Keeps a text box within a limit counted in UTF-16 units and shows the units left in an optional
 * label. fitting works out how much of a replacement may go in. shouldChange and insert put a
 * shortened replacement into the box themselves and then update the counter through textChanged.
 */
#include "widgets/TextLengthLimit.h"

#include <algorithm>
#include <string>

#include "platform/foundation/Utf16.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace norvi {

TextLengthLimit::TextLengthLimit(std::size_t limit, std::shared_ptr<Label> counter)
    : limit_(limit), counter_(std::move(counter)) {}

std::size_t TextLengthLimit::remaining(const std::string& text) const {
    const std::size_t length = utf16Length(text);
    return length >= limit_ ? 0 : limit_ - length;
}

std::string TextLengthLimit::fitting(const TextView& box, TextRange range, const std::string& replacement) const {
    const std::size_t length = utf16Length(box.text());
    // The range is clamped to the text, so the length - range.length subtractions below cannot
    // wrap.
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    const std::size_t added = utf16Length(replacement);
    // A replacement no longer than the span it replaces never lengthens the text. So it passes
    // even when the text is already past the limit.
    if (added <= range.length) return replacement;
    const std::size_t after = length - range.length + added;
    if (after <= limit_) return replacement;

    // Only whole characters that still fit go in; none fit at the limit.
    const std::size_t room = limit_ > length - range.length ? limit_ - (length - range.length) : 0;
    std::string fits;
    std::size_t used = 0;
    for (const std::string& ch : splitCharacters(replacement)) {
        const std::size_t units = utf16Length(ch);
        // The loop stops at the first character that does not fit, so no later and smaller
        // character is added after it.
        if (used + units > room) break;
        fits += ch;
        used += units;
    }
    return fits;
}

bool TextLengthLimit::shouldChange(TextView& box, TextRange range, const std::string& replacement) {
    const std::string fits = fitting(box, range, replacement);
    // A shortened fit is put in here, and false keeps the box from applying the full replacement.
    // An empty fit leaves the box unchanged.
    if (fits == replacement) return true;
    if (!fits.empty()) {
        box.replaceRange(range, fits);
        textChanged(box);
    }
    return false;
}

std::string TextLengthLimit::insert(TextView& box, TextRange range, const std::string& text) {
    const std::string fits = fitting(box, range, text);
    if (!fits.empty()) box.replaceRange(range, fits);
    // The counter is updated even when nothing fitted.
    textChanged(box);
    return fits;
}

void TextLengthLimit::textChanged(const TextView& box) { showRemaining(box.text()); }

void TextLengthLimit::showRemaining(const std::string& text) {
    if (counter_) counter_->setText(std::to_string(remaining(text)));
}

}  // namespace norvi

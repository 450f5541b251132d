/*
 * Checks each text view edit against a limit counted in UTF-16 units. When only part of a longer
 * insertion fits, it writes that part into the view itself and refuses the original edit.
 */
#include "widgets/TextLengthFilter.h"

#include <algorithm>

#include "platform/foundation/Utf16.h"
#include "platform/ui/TextView.h"

namespace norvi {

bool TextLengthFilter::shouldChange(TextView& view, TextRange range, const std::string& replacement) const {
    const std::u16string text = toUtf16(view.text());
    const std::size_t location = std::min(range.location, text.size());
    const std::size_t removed = std::min(range.length, text.size() - location);
    const std::u16string added = toUtf16(replacement);
    const std::size_t kept = text.size() - removed;
    // Example with limit 10: an 8-unit text with 5 units inserted and none removed keeps 8 and
    // would reach 13, so room is 2. Only the first 2 units go in, and false is returned.
    if (kept + added.size() <= limit_ || added.size() <= removed) return true;
    const std::size_t room = kept >= limit_ ? 0 : limit_ - kept;
    if (room == 0) return false;
    // Cut between characters: a surrogate pair is never split.
    std::size_t cut = room;
    // A cut that lands on a low surrogate steps back one unit. With room 1 and an emoji first, cut
    // becomes 0 and the edit is refused.
    if (cut < added.size() && added[cut] >= 0xDC00 && added[cut] <= 0xDFFF) --cut;
    if (cut == 0) return false;
    view.setText(fromUtf16(text.substr(0, location) + added.substr(0, cut) + text.substr(location + removed)));
    return false;
}

std::string TextLengthFilter::remaining(const std::string& text) const {
    const std::size_t length = utf16Length(text);
    return std::to_string(length >= limit_ ? 0 : limit_ - length);
}

}  // namespace norvi

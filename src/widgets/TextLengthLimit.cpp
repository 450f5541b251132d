#include "widgets/TextLengthLimit.h"

#include <algorithm>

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

bool TextLengthLimit::shouldChange(TextView& box, TextRange range, const std::string& replacement) {
    const std::u16string text = toUtf16(box.text());
    const std::size_t location = std::min(range.location, text.size());
    const std::size_t removed = std::min(range.length, text.size() - location);
    const std::u16string added = toUtf16(replacement);
    const std::size_t kept = text.size() - removed;
    if (added.size() <= removed || kept + added.size() <= limit_) return true;
    const std::size_t room = kept >= limit_ ? 0 : limit_ - kept;
    // Cut between characters: a surrogate pair is never split.
    std::size_t cut = std::min(room, added.size());
    if (cut < added.size() && added[cut] >= 0xDC00 && added[cut] <= 0xDFFF) --cut;
    if (cut == 0) return false;
    box.setText(fromUtf16(text.substr(0, location) + added.substr(0, cut) + text.substr(location + removed)));
    textChanged(box);
    return false;
}

void TextLengthLimit::textChanged(const TextView& box) { showRemaining(box.text()); }

void TextLengthLimit::showRemaining(const std::string& text) {
    if (counter_) counter_->setText(std::to_string(remaining(text)));
}

}  // namespace norvi

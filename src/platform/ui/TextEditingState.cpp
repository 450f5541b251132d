/*
 * Keeps an editable text and its selection in UTF-16 units, splits typed input into code points,
 * and routes key strokes and the begin and end editing handshakes through the caller's callbacks.
 */
#include "platform/ui/TextEditingState.h"

#include "platform/foundation/Utf16.h"

namespace norvi {

std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The length comes from the UTF-8 lead-byte pattern; a stray continuation or invalid byte,
        // or a sequence cut off by the end of the text, is taken as one byte.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = 1;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

TextRange TextEditingState::clamped(TextRange range, std::size_t units) {
    if (range.location > units) range.location = units;
    // The location is capped first, so the subtraction cannot underflow: with 5 units, {7,3}
    // becomes {5,0} and {3,10} becomes {3,2}.
    if (range.length > units - range.location) range.length = units - range.location;
    return range;
}

void TextEditingState::setText(const std::string& text) {
    text_ = text;
    selected_ = {utf16Length(text_), 0};
}

void TextEditingState::setSelectedRange(TextRange range) { selected_ = clamped(range, utf16Length(text_)); }

void TextEditingState::replace(TextRange range, const std::string& replacement) {
    std::u16string units = toUtf16(text_);
    range = clamped(range, units.size());
    const std::u16string inserted = toUtf16(replacement);
    units.replace(range.location, range.length, inserted);
    text_ = fromUtf16(units);
    // Replacing {1,0} of "ab" with "X" gives "aXb" and a caret at 2.
    selected_ = {range.location + inserted.size(), 0};
}

void TextEditingState::typeCharacters(const std::string& text, const Edit& edit) const {
    // The selection is read again before each character: an edit may have been refused or changed the text.
    for (auto& ch : splitCharacters(text)) edit(selected_, ch);
}

void TextEditingState::deleteBackward(const Edit& edit) const {
    if (selected_.length > 0) {
        edit(selected_, "");
        return;
    }
    if (selected_.location == 0) return;
    // The character that ends at the caret (a pair of surrogates is one character).
    const auto before = splitCharacters(utf16Substr(text_, 0, selected_.location));
    if (before.empty()) return;
    // A character outside the basic plane counts as 2 units, so the deleted range reaches back
    // over both surrogates.
    const std::size_t lastLen = utf16Length(before.back());
    edit({selected_.location - lastLen, lastLen}, "");
}

bool TextEditingState::beginEditing(const std::function<bool()>& shouldBegin, const std::function<bool()>& takeFocus,
                                    const std::function<void()>& didBegin) {
    // The checks short-circuit: a refusal skips taking focus, and didBegin runs only when both
    // succeed.
    if (!shouldBegin()) return false;
    if (!takeFocus()) return false;
    didBegin();
    return true;
}

bool TextEditingState::endEditing(const std::function<bool()>& shouldEnd, bool force,
                                  const std::function<void()>& dropFocus, const std::function<void()>& didEnd) {
    // shouldEnd is asked even when the end is forced, but its refusal only counts without force.
    if (!shouldEnd() && !force) return false;
    dropFocus();
    didEnd();
    return true;
}

}  // namespace norvi

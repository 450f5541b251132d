#include "platform/ui/TextEditingState.h"

#include "platform/foundation/Utf16.h"

namespace norvi {

std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = 1;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

void TextEditingState::replace(TextRange range, const std::string& replacement) {
    std::u16string units = toUtf16(text_);
    if (range.location > units.size()) range.location = units.size();
    if (range.location + range.length > units.size()) range.length = units.size() - range.location;
    units.replace(range.location, range.length, toUtf16(replacement));
    text_ = fromUtf16(units);
}

void TextEditingState::typeCharacters(const std::string& text, const Edit& edit) const {
    // The end is read again before each character: an edit may have been refused or changed the text.
    for (auto& ch : splitCharacters(text)) edit({utf16Length(text_), 0}, ch);
}

void TextEditingState::deleteLastCharacter(const Edit& edit) const {
    if (text_.empty()) return;
    auto chars = splitCharacters(text_);
    std::size_t lastLen = utf16Length(chars.back());
    edit({utf16Length(text_) - lastLen, lastLen}, "");
}

bool TextEditingState::beginEditing(const std::function<bool()>& shouldBegin, const std::function<bool()>& takeFocus,
                                    const std::function<void()>& didBegin) {
    if (!shouldBegin()) return false;
    if (!takeFocus()) return false;
    didBegin();
    return true;
}

bool TextEditingState::endEditing(const std::function<bool()>& shouldEnd, bool force,
                                  const std::function<void()>& dropFocus, const std::function<void()>& didEnd) {
    if (!shouldEnd() && !force) return false;
    dropFocus();
    didEnd();
    return true;
}

}  // namespace norvi

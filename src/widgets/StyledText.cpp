#include "widgets/StyledText.h"

#include <algorithm>

#include "platform/foundation/Utf16.h"

namespace norvi {

StyledText::StyledText(std::string_view utf8) : StyledText(toUtf16(utf8)) {}

StyledText::StyledText(std::u16string text) : text_(std::move(text)), attrs_(text_.size()) {}

std::string StyledText::string() const {
    return fromUtf16(text_);
}

void StyledText::setColor(const Color& color, std::size_t location, std::size_t length) {
    if (location >= text_.size()) return;
    std::size_t end = location + std::min(length, text_.size() - location);
    for (std::size_t i = location; i < end; ++i) attrs_[i].color = color;
}

void StyledText::setFont(const Font& font, std::size_t location, std::size_t length) {
    if (location >= text_.size()) return;
    std::size_t end = location + std::min(length, text_.size() - location);
    for (std::size_t i = location; i < end; ++i) attrs_[i].font = font;
}

void StyledText::setPlaceholder(const RunPlaceholder& placeholder, std::size_t location) {
    if (location >= text_.size()) return;
    attrs_[location] = Attributes{};
    attrs_[location].placeholder = placeholder;
}

StyledText::Attributes StyledText::attributesAt(std::size_t location) const {
    return location < attrs_.size() ? attrs_[location] : Attributes{};
}

std::vector<TextRun> StyledText::runs() const {
    std::vector<TextRun> out;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= text_.size(); ++i) {
        if (i < text_.size() && attrs_[i] == attrs_[start]) continue;
        // Never cut a surrogate pair apart.
        if (i < text_.size() && text_[i] >= 0xDC00 && text_[i] <= 0xDFFF) continue;
        TextRun run;
        run.text = fromUtf16(std::u16string_view(text_).substr(start, i - start));
        run.font = attrs_[start].font;
        run.color = attrs_[start].color;
        out.push_back(std::move(run));
        start = i;
    }
    return out;
}

}  // namespace norvi

#include "widgets/StyledText.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/foundation/Utf16.h"

namespace norvi {

StyledText::StyledText(std::string_view utf8) : StyledText(toUtf16(utf8)) {}

StyledText::StyledText(std::u16string text) : text_(std::move(text)), attrs_(text_.size(), 0) {
    // Room for the sets a row's text takes (its font, its colour, the boxes, a red mention) without growing.
    table_.reserve(8);
}

std::string StyledText::string() const { return fromUtf16(text_); }

std::uint32_t StyledText::intern(const Attributes& attrs) {
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (table_[i] == attrs) return static_cast<std::uint32_t>(i);
    }
    table_.push_back(attrs);
    return static_cast<std::uint32_t>(table_.size() - 1);
}

template <typename Change>
void StyledText::change(std::size_t location, std::size_t length, Change&& fn) {
    if (location >= text_.size()) return;
    std::size_t end = location + std::min(length, text_.size() - location);
    // Each set the range holds changes into one set: the pairs found so far are kept, so runs that take
    // turns (text, a box, text again) are looked up once each, not once a run.
    std::pair<std::uint32_t, std::uint32_t> changed[8];
    std::size_t known = 0;
    std::uint32_t from = UINT32_MAX, to = 0;
    for (std::size_t i = location; i < end; ++i) {
        if (attrs_[i] != from) {
            from = attrs_[i];
            const auto* found =
                std::find_if(changed, changed + known, [from](const auto& p) { return p.first == from; });
            if (found != changed + known) {
                to = found->second;
            } else {
                Attributes a = table_[from];
                fn(a);
                to = intern(a);
                if (known < std::size(changed)) changed[known++] = {from, to};
            }
        }
        attrs_[i] = to;
    }
}

void StyledText::setColor(const Color& color, std::size_t location, std::size_t length) {
    change(location, length, [&](Attributes& a) { a.color = color; });
}

void StyledText::setFont(const Font& font, std::size_t location, std::size_t length) {
    change(location, length, [&](Attributes& a) { a.font = font; });
}

void StyledText::setPlaceholder(const RunPlaceholder& placeholder, std::size_t location) {
    if (location >= text_.size()) return;
    // The placeholder replaces every other attribute: the character's old set does not matter.
    Attributes a;
    a.placeholder = placeholder;
    attrs_[location] = intern(a);
}

void StyledText::setPlaceholder(const RunPlaceholder& placeholder, const std::vector<std::size_t>& locations) {
    Attributes a;
    a.placeholder = placeholder;
    const std::uint32_t id = intern(a);
    for (std::size_t location : locations) {
        if (location < text_.size()) attrs_[location] = id;
    }
}

const StyledText::Attributes& StyledText::none() {
    static const Attributes attributes;
    return attributes;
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
        run.font = table_[attrs_[start]].font;
        run.color = table_[attrs_[start]].color;
        out.push_back(std::move(run));
        start = i;
    }
    return out;
}

}  // namespace norvi

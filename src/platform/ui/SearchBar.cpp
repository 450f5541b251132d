#include "platform/ui/SearchBar.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/Label.h"

namespace norvi {

bool SearchBar::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    if (auto d = delegate())
        if (!d->searchBarShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    if (auto d = delegate()) d->searchBarTextDidBeginEditing(*this);
    return true;
}

bool SearchBar::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    if (auto d = delegate())
        if (!d->searchBarShouldEndEditing(*this) && !forceResign_) return false;
    dropFirstResponder();
    if (auto d = delegate()) d->searchBarTextDidEndEditing(*this);
    return true;
}

bool SearchBar::replace(TextRange range, const std::string& replacement) {
    if (auto d = delegate())
        if (!d->shouldChangeTextInRange(*this, range, replacement)) return false;
    std::u16string units = toUtf16(text_);
    if (range.location > units.size()) range.location = units.size();
    if (range.location + range.length > units.size()) range.length = units.size() - range.location;
    units.replace(range.location, range.length, toUtf16(replacement));
    text_ = fromUtf16(units);
    if (auto d = delegate()) d->textDidChange(*this, text_);
    return true;
}

void SearchBar::type(const std::string& text) {
    auto keep = weak_from_this().lock();
    if (!isFirstResponder() && !becomeFirstResponder()) return;
    for (auto& ch : splitCharacters(text)) replace({utf16Length(text_), 0}, ch);
}

void SearchBar::deleteBackward() {
    if (text_.empty()) return;
    auto keep = weak_from_this().lock();
    auto chars = splitCharacters(text_);
    std::size_t lastLen = utf16Length(chars.back());
    replace({utf16Length(text_) - lastLen, lastLen}, "");
}

void SearchBar::tapSearch() {
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->searchBarSearchButtonClicked(*this);
}

void SearchBar::tapCancel() {
    if (!showsCancel_) return;
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
}

bool SearchBar::touchesEnded(Point) {
    becomeFirstResponder();
    return true;
}

void SearchBar::describeState(std::vector<std::string>& parts) const {
    parts.push_back("text=" + quotedText(text_));
    if (!placeholder_.empty()) parts.push_back("placeholder=" + quotedText(placeholder_));
    if (showsCancel_) parts.push_back("cancel");
    if (isFirstResponder()) parts.push_back("editing");
    View::describeState(parts);
}

}  // namespace norvi

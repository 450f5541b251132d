#include "platform/ui/SearchBar.h"

#include "platform/ui/Label.h"

namespace norvi {

bool SearchBar::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    return TextEditingState::beginEditing(
        [&] {
            auto d = delegate();
            return !d || d->searchBarShouldBeginEditing(*this);
        },
        [&] { return View::becomeFirstResponder(); },
        [&] {
            if (auto d = delegate()) d->searchBarTextDidBeginEditing(*this);
        });
}

bool SearchBar::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    return TextEditingState::endEditing(
        [&] {
            auto d = delegate();
            return !d || d->searchBarShouldEndEditing(*this);
        },
        forceResign_, [&] { dropFirstResponder(); },
        [&] {
            if (auto d = delegate()) d->searchBarTextDidEndEditing(*this);
        });
}

bool SearchBar::replace(TextRange range, const std::string& replacement) {
    if (auto d = delegate())
        if (!d->shouldChangeTextInRange(*this, range, replacement)) return false;
    editing_.replace(range, replacement);
    if (auto d = delegate()) d->textDidChange(*this, editing_.text());
    return true;
}

void SearchBar::type(const std::string& text) {
    auto keep = weak_from_this().lock();
    if (!isFirstResponder() && !becomeFirstResponder()) return;
    editing_.typeCharacters(text, [this](TextRange r, const std::string& ch) { return replace(r, ch); });
}

void SearchBar::deleteBackward() {
    auto keep = weak_from_this().lock();
    editing_.deleteLastCharacter([this](TextRange r, const std::string& ch) { return replace(r, ch); });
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
    parts.push_back("text=" + quotedText(editing_.text()));
    if (!placeholder_.empty()) parts.push_back("placeholder=" + quotedText(placeholder_));
    if (showsCancel_) parts.push_back("cancel");
    if (isFirstResponder()) parts.push_back("editing");
    View::describeState(parts);
}

}  // namespace norvi

#include "platform/ui/TextView.h"

#include "platform/ui/Label.h"

namespace norvi {

void TextView::setDelegate(const std::weak_ptr<TextViewDelegate>& d) {
    textDelegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::shared_ptr<ScrollViewDelegate>(d.lock())));
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    return TextEditingState::beginEditing(
        [&] {
            auto d = textDelegate();
            return !d || d->textViewShouldBeginEditing(*this);
        },
        [&] { return View::becomeFirstResponder(); },
        [&] {
            if (auto d = textDelegate()) d->textViewDidBeginEditing(*this);
        });
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    return TextEditingState::endEditing(
        [&] {
            auto d = textDelegate();
            return !d || d->textViewShouldEndEditing(*this);
        },
        forceResign_, [&] { dropFirstResponder(); },
        [&] {
            if (auto d = textDelegate()) d->textViewDidEndEditing(*this);
        });
}

bool TextView::replace(TextRange range, const std::string& replacement) {
    if (auto d = textDelegate())
        if (!d->shouldChangeTextInRange(*this, range, replacement)) return false;
    editing_.replace(range, replacement);
    if (auto d = textDelegate()) d->textViewDidChange(*this);
    return true;
}

void TextView::type(const std::string& text) {
    if (!editable_) return;
    auto keep = weak_from_this().lock();
    if (!isFirstResponder() && !becomeFirstResponder()) return;
    editing_.typeCharacters(text, [this](TextRange r, const std::string& ch) { return replace(r, ch); });
}

void TextView::deleteBackward() {
    if (!editable_) return;
    auto keep = weak_from_this().lock();
    editing_.deleteLastCharacter([this](TextRange r, const std::string& ch) { return replace(r, ch); });
}

bool TextView::touchesEnded(Point) {
    if (editable_) becomeFirstResponder();
    return true;
}

void TextView::describeState(std::vector<std::string>& parts) const {
    parts.push_back("text=" + quotedText(editing_.text()));
    if (!editable_) parts.push_back("readonly");
    if (isFirstResponder()) parts.push_back("editing");
    View::describeState(parts);
}

}  // namespace norvi

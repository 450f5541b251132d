#include "platform/ui/TextView.h"

#include "platform/foundation/Utf16.h"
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
    if (auto d = textDelegate())
        if (!d->textViewShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    if (auto d = textDelegate()) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    if (auto d = textDelegate())
        if (!d->textViewShouldEndEditing(*this) && !forceResign_) return false;
    dropFirstResponder();
    if (auto d = textDelegate()) d->textViewDidEndEditing(*this);
    return true;
}

bool TextView::replace(TextRange range, const std::string& replacement) {
    if (auto d = textDelegate())
        if (!d->shouldChangeTextInRange(*this, range, replacement)) return false;
    std::u16string units = toUtf16(text_);
    if (range.location > units.size()) range.location = units.size();
    if (range.location + range.length > units.size()) range.length = units.size() - range.location;
    units.replace(range.location, range.length, toUtf16(replacement));
    text_ = fromUtf16(units);
    if (auto d = textDelegate()) d->textViewDidChange(*this);
    return true;
}

void TextView::type(const std::string& text) {
    if (!editable_) return;
    auto keep = weak_from_this().lock();
    if (!isFirstResponder() && !becomeFirstResponder()) return;
    for (auto& ch : splitCharacters(text)) replace({utf16Length(text_), 0}, ch);
}

void TextView::deleteBackward() {
    if (text_.empty() || !editable_) return;
    auto keep = weak_from_this().lock();
    auto chars = splitCharacters(text_);
    std::size_t lastLen = utf16Length(chars.back());
    replace({utf16Length(text_) - lastLen, lastLen}, "");
}

bool TextView::touchesEnded(Point) {
    if (editable_) becomeFirstResponder();
    return true;
}

void TextView::describeState(std::vector<std::string>& parts) const {
    parts.push_back("text=" + quotedText(text_));
    if (!editable_) parts.push_back("readonly");
    if (isFirstResponder()) parts.push_back("editing");
    View::describeState(parts);
}

}  // namespace norvi

#include "platform/ui/TextField.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/Label.h"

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

void TextField::setLeftView(const std::shared_ptr<View>& v) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = v;
    if (v) addSubview(v);
}

void TextField::setRightView(const std::shared_ptr<View>& v) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = v;
    if (v) addSubview(v);
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    if (auto d = delegate())
        if (!d->textFieldShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    if (auto d = delegate())
        if (!d->textFieldShouldEndEditing(*this) && !forceResign_) return false;
    dropFirstResponder();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
    return true;
}

bool TextField::replace(TextRange range, const std::string& replacement) {
    if (auto d = delegate())
        if (!d->shouldChangeCharactersInRange(*this, range, replacement)) return false;
    std::u16string units = toUtf16(text_);
    if (range.location > units.size()) range.location = units.size();
    if (range.location + range.length > units.size()) range.length = units.size() - range.location;
    units.replace(range.location, range.length, toUtf16(replacement));
    text_ = fromUtf16(units);
    sendActions(ControlEvent::EditingChanged);
    return true;
}

void TextField::type(const std::string& text) {
    if (!isEnabled()) return;
    auto keep = weak_from_this().lock();
    if (!isFirstResponder() && !becomeFirstResponder()) return;
    for (auto& ch : splitCharacters(text)) replace({utf16Length(text_), 0}, ch);
}

void TextField::paste(const std::string& text) {
    if (!isEnabled()) return;
    auto keep = weak_from_this().lock();
    if (!isFirstResponder() && !becomeFirstResponder()) return;
    replace({utf16Length(text_), 0}, text);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    auto keep = weak_from_this().lock();
    auto chars = splitCharacters(text_);
    std::size_t lastLen = utf16Length(chars.back());
    replace({utf16Length(text_) - lastLen, lastLen}, "");
}

void TextField::clearByUser() {
    auto keep = weak_from_this().lock();
    if (auto d = delegate())
        if (!d->textFieldShouldClear(*this)) return;
    text_.clear();
    sendActions(ControlEvent::EditingChanged);
}

void TextField::pressReturn() {
    auto keep = weak_from_this().lock();
    bool agreed = true;
    if (auto d = delegate()) agreed = d->textFieldShouldReturn(*this);
    if (agreed) sendActions(ControlEvent::EditingDidEndOnExit);
}

bool TextField::touchesEnded(Point p) {
    Control::touchesEnded(p);
    if (isEnabled()) becomeFirstResponder();
    return true;
}

void TextField::describeState(std::vector<std::string>& parts) const {
    parts.push_back("text=" + quotedText(secure_ ? std::string(utf16Length(text_), '*') : text_));
    if (!placeholder_.empty()) parts.push_back("placeholder=" + quotedText(placeholder_));
    if (secure_) parts.push_back("secure");
    if (isFirstResponder()) parts.push_back("editing");
    Control::describeState(parts);
}

}  // namespace norvi

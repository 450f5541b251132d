#include "platform/ui/TextField.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/Label.h"

namespace norvi {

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
    return TextEditingState::beginEditing(
        [&] {
            auto d = delegate();
            return !d || d->textFieldShouldBeginEditing(*this);
        },
        [&] { return View::becomeFirstResponder(); },
        [&] {
            if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
            sendActions(ControlEvent::EditingDidBegin);
        });
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    return TextEditingState::endEditing(
        [&] {
            auto d = delegate();
            return !d || d->textFieldShouldEndEditing(*this);
        },
        forceResign_, [&] { dropFirstResponder(); },
        [&] {
            if (auto d = delegate()) d->textFieldDidEndEditing(*this);
            sendActions(ControlEvent::EditingDidEnd);
        });
}

bool TextField::replace(TextRange range, const std::string& replacement) {
    if (auto d = delegate())
        if (!d->shouldChangeCharactersInRange(*this, range, replacement)) return false;
    editing_.replace(range, replacement);
    sendActions(ControlEvent::EditingChanged);
    return true;
}

void TextField::type(const std::string& text) {
    if (!isEnabled()) return;
    auto keep = weak_from_this().lock();
    if (!isFirstResponder() && !becomeFirstResponder()) return;
    editing_.typeCharacters(text, [this](TextRange r, const std::string& ch) { return replace(r, ch); });
}

void TextField::paste(const std::string& text) {
    if (!isEnabled()) return;
    auto keep = weak_from_this().lock();
    if (!isFirstResponder() && !becomeFirstResponder()) return;
    replace({utf16Length(editing_.text()), 0}, text);
}

void TextField::deleteBackward() {
    auto keep = weak_from_this().lock();
    editing_.deleteLastCharacter([this](TextRange r, const std::string& ch) { return replace(r, ch); });
}

void TextField::clearByUser() {
    auto keep = weak_from_this().lock();
    if (auto d = delegate())
        if (!d->textFieldShouldClear(*this)) return;
    editing_.clear();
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
    parts.push_back("text=" + quotedText(secure_ ? std::string(utf16Length(editing_.text()), '*') : editing_.text()));
    if (!placeholder_.empty()) parts.push_back("placeholder=" + quotedText(placeholder_));
    if (secure_) parts.push_back("secure");
    if (isFirstResponder()) parts.push_back("editing");
    Control::describeState(parts);
}

}  // namespace norvi

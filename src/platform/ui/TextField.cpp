/*
 * Implements the text field's side views, the control events it sends after editing begins, ends
 * or changes, the clear and return keys, and the text its description shows.
 */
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

void TextField::afterBeginEditing() { sendActions(ControlEvent::EditingDidBegin); }

void TextField::afterEndEditing() { sendActions(ControlEvent::EditingDidEnd); }

void TextField::afterTextChange() { sendActions(ControlEvent::EditingChanged); }

void TextField::clearByUser() {
    // The lock holds the field alive across the delegate call and the action sending.
    auto keep = weak_from_this().lock();
    if (!delegateAgrees(&TextFieldDelegate::textFieldShouldClear)) return;
    // Clearing leaves empty text with the caret at 0, then sends EditingChanged.
    editing_.clear();
    sendActions(ControlEvent::EditingChanged);
}

void TextField::pressReturn() {
    auto keep = weak_from_this().lock();
    if (delegateAgrees(&TextFieldDelegate::textFieldShouldReturn)) sendActions(ControlEvent::EditingDidEndOnExit);
}

std::string TextField::describedText() const {
    // Secure text shows one asterisk per UTF-16 unit, so its length stays visible but not its
    // content.
    return secure_ ? std::string(utf16Length(editing_.text()), '*') : editing_.text();
}

void TextField::describeEditingState(std::vector<std::string>& parts) const {
    if (!placeholder_.empty()) parts.push_back("placeholder=" + quotedText(placeholder_));
    if (secure_) parts.push_back("secure");
}

}  // namespace norvi

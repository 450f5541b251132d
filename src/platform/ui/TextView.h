/*
 * A scrolling multi-line editable text, built on EditableText over ScrollView with
 * TextViewDelegate as its editing delegate. The constructor passes kEditingCalls so the shared
 * editing code calls the text-view hooks at each begin, end and change step, and afterTextChange
 * adds textViewDidChange after every change. One delegate object serves both as the editing
 * delegate and as the scroll delegate, because TextViewDelegate derives from ScrollViewDelegate.
 * editable_ alone decides whether the view can take focus. Its description skips the scroll view's
 * state.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/EditableText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAppearance.h"
#include "platform/ui/TextField.h"

namespace norvi {

class TextView;

// The virtual base lets an object that also implements other ScrollViewDelegate-based interfaces
// hold a single ScrollViewDelegate, which setDelegate hands to the scroll view.
class TextViewDelegate : public virtual ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool shouldChangeTextInRange(TextView&, TextRange, const std::string& /*replacement*/) { return true; }
    // Sent by afterTextChange after each change to the text.
    virtual void textViewDidChange(TextView&) {}
};

// A scrolling multi-line editable text.
class TextView : public EditableText<ScrollView, TextView, TextViewDelegate>, public TextAppearance {
public:
    TextView() : TextView(Rect()) {}
    // TextAppearance is built with 12, where TextField uses 17.
    explicit TextView(const Rect& frame) : EditableText(kEditingCalls, frame), TextAppearance(12) {}
    std::string className() const override { return "TextView"; }

    bool isEditable() const { return editable_; }
    // Only affects later focus: a view that is already editing keeps editing when this turns
    // false.
    void setEditable(bool e) { editable_ = e; }
    bool isSelectable() const { return selectable_; }
    // Stored and returned only.
    void setSelectable(bool s) { selectable_ = s; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }

    // The editing delegate; ScrollView keeps the scroll delegate apart, and setDelegate sets both.
    std::shared_ptr<TextViewDelegate> textDelegate() const { return editingDelegate(); }
    // Also the scroll view delegate.
    void setDelegate(const std::weak_ptr<TextViewDelegate>& d);

    // Typing: a "\n" is the return key, typed like any character. A read-only view takes no keys.
    bool canBecomeFirstResponder() const override { return editable_; }

private:
    void afterTextChange() override;
    void describeEditingState(std::vector<std::string>& parts) const override;
    // The scroll state is left out of a text view's description.
    void describeBaseState(std::vector<std::string>& parts) const override { View::describeState(parts); }

    // A new text view is editable and selectable.
    bool editable_ = true;
    bool selectable_ = true;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;

    // Its delegate's operations for each editing step.
    static constexpr Calls kEditingCalls{
        &TextViewDelegate::textViewShouldBeginEditing, &TextViewDelegate::textViewDidBeginEditing,
        &TextViewDelegate::textViewShouldEndEditing, &TextViewDelegate::textViewDidEndEditing,
        &TextViewDelegate::shouldChangeTextInRange};
};

}  // namespace norvi

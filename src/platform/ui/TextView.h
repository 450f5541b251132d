#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextEditingState.h"
#include "platform/ui/TextField.h"

namespace norvi {

class TextView;

class TextViewDelegate : public virtual ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool shouldChangeTextInRange(TextView&, TextRange, const std::string& /*replacement*/) { return true; }
    virtual void textViewDidChange(TextView&) {}
};

// A scrolling multi-line editable text.
class TextView : public ScrollView {
public:
    TextView() = default;
    explicit TextView(const Rect& frame) : ScrollView(frame) {}
    std::string className() const override { return "TextView"; }

    const std::string& text() const { return editing_.text(); }
    void setText(const std::string& text) { editing_.setText(text); }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    bool isEditable() const { return editable_; }
    void setEditable(bool e) { editable_ = e; }
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool s) { selectable_ = s; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }

    std::shared_ptr<TextViewDelegate> textDelegate() const { return textDelegate_.lock(); }
    // Also the scroll view delegate.
    void setDelegate(const std::weak_ptr<TextViewDelegate>& d);

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Types one character at a time at the end; a "\n" is the return key, typed like any character.
    void type(const std::string& text);
    void deleteBackward();

    bool touchesEnded(Point p) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    bool replace(TextRange range, const std::string& replacement);

    TextEditingState editing_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
    bool selectable_ = true;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    std::weak_ptr<TextViewDelegate> textDelegate_;
};

}  // namespace norvi

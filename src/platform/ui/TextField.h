/*
 * A single-line editable text control, its delegate interface and the keyboard and return-key
 * choices it shares with TextView. TextField gets its editing machinery from EditableText, which
 * is parameterised on Control, on TextField itself and on TextFieldDelegate. The constructor hands
 * EditableText the kEditingCalls table of delegate member pointers, so the shared editing code
 * calls this delegate's hooks at each begin, end and change step. The look and input properties
 * are plain stored values with setters and affect nothing else in this header. Whether the field
 * is editing is the same as whether it is the first responder.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/EditableText.h"
#include "platform/ui/TextAppearance.h"

namespace norvi {

class TextField;
class Image;

// The keyboard kinds an input can ask for; TextView stores one too.
enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad
};
// The return-key labels; TextView also stores one.
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

// Every hook has a default: each should-hook returns true and each did-hook does nothing, so a
// delegate overrides only the steps it cares about.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // Asked with the range being replaced and the replacement text; by default every change is
    // allowed.
    virtual bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

// A one-line editable text. type(), deleteBackward(), clearByUser() and pressReturn() act as a person at
// the keyboard: the delegate is asked for every change and the editing events are sent.
class TextField : public EditableText<Control, TextField, TextFieldDelegate>, public TextAppearance {
public:
    // How the field's edge is drawn; only stored here.
    enum class BorderStyle { None, Line, Bezel, RoundedRect };
    // The shared setting for when an accessory shows; clearButtonMode, leftViewMode and
    // rightViewMode all use it.
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

    // A field with an empty Rect frame, for code that places it later.
    TextField() : TextField(Rect()) {}
    // kEditingCalls tells EditableText which TextFieldDelegate members to call for each editing
    // step; TextAppearance is built with 17.
    explicit TextField(const Rect& frame) : EditableText(kEditingCalls, frame), TextAppearance(17) {}
    std::string className() const override { return "TextField"; }

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p) { placeholder_ = p; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s) { secure_ = s; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle b) { borderStyle_ = b; }
    ViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ViewMode m) { clearButtonMode_ = m; }
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(const std::shared_ptr<View>& v);
    ViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(ViewMode m) { leftViewMode_ = m; }
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(const std::shared_ptr<View>& v);
    ViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(ViewMode m) { rightViewMode_ = m; }
    const std::shared_ptr<Image>& background() const { return background_; }
    void setBackground(std::shared_ptr<Image> image) { background_ = std::move(image); }
    const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(const std::shared_ptr<View>& v) { inputAccessoryView_ = v; }
    const std::shared_ptr<View>& inputView() const { return inputView_; }
    void setInputView(const std::shared_ptr<View>& v) { inputView_ = v; }

    // editingDelegate() comes from EditableText; the field offers it under the platform's delegate
    // name.
    std::shared_ptr<TextFieldDelegate> delegate() const { return editingDelegate(); }
    // The delegate is passed as a weak_ptr.
    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { setEditingDelegate(std::move(d)); }

    // There is no separate editing flag: focus is the editing state.
    bool isEditing() const { return isFirstResponder(); }
    // View::becomeFirstResponder checks this first, so a disabled field cannot start editing.
    bool canBecomeFirstResponder() const override { return isEnabled(); }

    void clearByUser();
    // The return key: asks textFieldShouldReturn and sends editing-did-end-on-exit when it agrees.
    void pressReturn();

private:
    // Hooks EditableText calls after editing begins, after it ends and after the text changes.
    void afterBeginEditing() override;
    void afterEndEditing() override;
    void afterTextChange() override;
    // A disabled field takes no typing, but deleteBackward still acts on it.
    bool takesDeleteBackward() const override { return true; }
    // What describe() reports as the field's text, and the field's editing state in the describe()
    // parts.
    std::string describedText() const override;
    void describeEditingState(std::vector<std::string>& parts) const override;

    // Shown when the text is empty; stored only.
    std::string placeholder_;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    BorderStyle borderStyle_ = BorderStyle::None;
    ViewMode clearButtonMode_ = ViewMode::Never;
    // Shared with the caller, who may keep and change these views; setLeftView and setRightView
    // are defined out of line, unlike the other setters.
    std::shared_ptr<View> leftView_, rightView_, inputAccessoryView_, inputView_;
    // Both accessories default to Never.
    ViewMode leftViewMode_ = ViewMode::Never, rightViewMode_ = ViewMode::Never;
    std::shared_ptr<Image> background_;

    // Its delegate's operations for each editing step.
    static constexpr Calls kEditingCalls{
        &TextFieldDelegate::textFieldShouldBeginEditing, &TextFieldDelegate::textFieldDidBeginEditing,
        &TextFieldDelegate::textFieldShouldEndEditing, &TextFieldDelegate::textFieldDidEndEditing,
        &TextFieldDelegate::shouldChangeCharactersInRange};
};

}  // namespace norvi

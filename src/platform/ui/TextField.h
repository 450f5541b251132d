#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextEditingState.h"

namespace norvi {

class TextField;
class Image;

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad,
                          EmailAddress, DecimalPad };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    virtual bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

// A one-line editable text. type(), deleteBackward(), clearByUser() and pressReturn() act as a person at
// the keyboard: the delegate is asked for every change and the editing events are sent.
class TextField : public Control {
public:
    enum class BorderStyle { None, Line, Bezel, RoundedRect };
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

    TextField() = default;
    explicit TextField(const Rect& frame) : Control(frame) {}
    std::string className() const override { return "TextField"; }

    const std::string& text() const { return editing_.text(); }
    void setText(const std::string& text) { editing_.setText(text); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p) { placeholder_ = p; }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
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

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }

    bool isEditing() const { return isFirstResponder(); }
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Types the text one character at a time at the end (starting to edit first when needed).
    void type(const std::string& text);
    // Pastes the text as one change at the end.
    void paste(const std::string& text);
    void deleteBackward();
    void clearByUser();
    // The return key: asks textFieldShouldReturn and sends editing-did-end-on-exit when it agrees.
    void pressReturn();

    bool touchesEnded(Point p) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    bool replace(TextRange range, const std::string& replacement);

    TextEditingState editing_;
    std::string placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    BorderStyle borderStyle_ = BorderStyle::None;
    ViewMode clearButtonMode_ = ViewMode::Never;
    std::shared_ptr<View> leftView_, rightView_, inputAccessoryView_, inputView_;
    ViewMode leftViewMode_ = ViewMode::Never, rightViewMode_ = ViewMode::Never;
    std::shared_ptr<Image> background_;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace norvi

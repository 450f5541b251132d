#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace norvi {

class AlertView;
class TextField;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView&, int /*buttonIndex*/) {}
    virtual void willDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
    virtual void alertViewCancel(AlertView&) {}
};

// The system alert: a title, a message and buttons. show() puts it on the list of visible alerts (the
// newest on top); tapButton() acts as a person: the delegate hears clickedButtonAtIndex, the button's
// handler runs, then the alert goes (willDismiss / didDismiss).
class AlertView : public View {
public:
    enum class Style { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };
    using Handler = std::function<void(AlertView&, int buttonIndex)>;

    AlertView() : View(Rect(0, 0, 270, 140)) {}
    // The cancel button (when given) is button 0; the others follow in order.
    AlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
              std::weak_ptr<AlertViewDelegate> delegate, const std::optional<std::string>& cancelButtonTitle,
              const std::vector<std::string>& otherButtonTitles);
    std::string className() const override { return "AlertView"; }

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(const std::optional<std::string>& t) { title_ = t; }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(const std::optional<std::string>& m) { message_ = m; }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> d) { delegate_ = std::move(d); }

    int addButtonWithTitle(const std::string& title);
    // A button with a kind (how an alert queue styles it) and its own handler.
    int addButton(const std::string& title, int kind, Handler handler = {});
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int buttonKindAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    void setCancelButtonIndex(int i) { cancelButtonIndex_ = i; }
    int firstOtherButtonIndex() const { return cancelButtonIndex_ == 0 ? 1 : 0; }

    Style alertViewStyle() const { return style_; }
    void setAlertViewStyle(Style s);
    // The text fields of the input styles (nothing for others or out of range).
    std::shared_ptr<TextField> textFieldAtIndex(int index) const;

    bool isVisible() const { return visible_; }
    void show();
    // A person's tap on the button; false when the alert is not shown or the index is out of range.
    bool tapButton(int index);
    // Closes the alert from code: willDismiss / didDismiss, no click.
    void dismissWithClickedButtonIndex(int index, bool animated);

    // Shown alerts, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    static std::shared_ptr<AlertView> topAlert();
    static void dismissAllForTesting();

    void describeState(std::vector<std::string>& parts) const override;

private:
    struct ButtonEntry {
        std::string title;
        int kind = 0;
        Handler handler;
    };
    std::optional<std::string> title_;
    std::optional<std::string> message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<ButtonEntry> buttons_;
    int cancelButtonIndex_ = -1;
    Style style_ = Style::Default;
    std::vector<std::shared_ptr<TextField>> textFields_;
    bool visible_ = false;
};

}  // namespace norvi

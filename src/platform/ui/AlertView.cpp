/*
 * An alert model whose visibility is tracked in a file-wide list of shown alerts, with the newest
 * last. show adds the alert to that list. tapButton notifies the delegate and runs the button's
 * handler, then dismisses the alert. Dismissal removes the alert from the list and tells
 * AlertQueue, so a queued successor can appear. show, tapButton and dismissal call
 * shared_from_this, so the alert must be owned by a shared_ptr.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/ui/AlertQueue.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace norvi {
namespace {
// The list holds strong references, so a shown alert stays alive until it is dismissed, even if
// the caller drops it.
std::vector<std::shared_ptr<AlertView>>& shownAlerts() {
    static std::vector<std::shared_ptr<AlertView>> list;
    return list;
}
}  // namespace

AlertView::AlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                     std::weak_ptr<AlertViewDelegate> delegate, const std::optional<std::string>& cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles)
    : AlertView() {
    title_ = title;
    message_ = message;
    delegate_ = std::move(delegate);
    // cancelButtonIndex_ stays -1 when no cancel title is given, which makes firstOtherButtonIndex
    // return 0.
    if (cancelButtonTitle) cancelButtonIndex_ = addButtonWithTitle(*cancelButtonTitle);
    for (auto& t : otherButtonTitles) addButtonWithTitle(t);
}

int AlertView::addButtonWithTitle(const std::string& title) { return addButton(title, 0); }

int AlertView::addButton(const std::string& title, int kind, Handler handler) {
    buttons_.push_back({title, kind, std::move(handler)});
    return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[index].title : std::string();
}

int AlertView::buttonKindAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[index].kind : 0;
}

void AlertView::setAlertViewStyle(Style s) {
    style_ = s;
    textFields_.clear();
    // Each style change drops the previous fields, so textFieldAtIndex returns new, empty fields
    // afterwards; Default leaves none.
    if (s == Style::Default) return;
    auto first = std::make_shared<TextField>();
    // Only SecureTextInput makes the first field secure. For LoginAndPasswordInput the first field
    // is plain and the second is secure.
    first->setSecureTextEntry(s == Style::SecureTextInput);
    textFields_.push_back(first);
    if (s == Style::LoginAndPasswordInput) {
        auto second = std::make_shared<TextField>();
        second->setSecureTextEntry(true);
        textFields_.push_back(second);
    }
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(int index) const {
    return index >= 0 && index < static_cast<int>(textFields_.size()) ? textFields_[index] : nullptr;
}

void AlertView::show() {
    // Showing an alert twice does nothing, so an alert appears in the list at most once.
    if (visible_) return;
    visible_ = true;
    shownAlerts().push_back(std::static_pointer_cast<AlertView>(shared_from_this()));
}

bool AlertView::tapButton(int index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    // keep holds the alert alive while the delegate and handler run, because dismissal removes the
    // list's reference.
    auto keep = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
    // The handler is copied before it runs, so the copy survives even if the callback changes
    // buttons_.
    auto handler = buttons_[index].handler;
    if (handler) handler(*this, index);
    dismissWithClickedButtonIndex(index, true);
    return true;
}

void AlertView::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_) return;
    auto keep = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto d = delegate()) d->willDismissWithButtonIndex(*this, index);
    // visible_ is cleared before the alert is removed from the list and before didDismiss, so the
    // delegate sees the alert already closed.
    visible_ = false;
    auto& list = shownAlerts();
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
    AlertQueue::shared().alertDidDismiss(*this);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() { return shownAlerts(); }

std::shared_ptr<AlertView> AlertView::topAlert() { return shownAlerts().empty() ? nullptr : shownAlerts().back(); }

void AlertView::dismissAllForTesting() {
    for (auto& a : shownAlerts()) a->visible_ = false;
    shownAlerts().clear();
    AlertQueue::shared().resetForTesting();
}

void AlertView::describeState(std::vector<std::string>& parts) const {
    if (title_) parts.push_back("title=" + quotedText(*title_));
    if (message_) parts.push_back("message=" + quotedText(*message_));
    std::string b = "[";
    for (int i = 0; i < numberOfButtons(); ++i) b += (i ? ", " : "") + quotedText(buttons_[i].title);
    parts.push_back("buttons=" + b + "]");
    View::describeState(parts);
}

}  // namespace norvi

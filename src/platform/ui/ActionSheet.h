/*
 * Declares the action sheet and the delegate it reports to. The sheet keeps its buttons in order,
 * each with an optional handler, and records the indices of its cancel, destructive and first
 * other buttons, with -1 for none. The delegate is held weakly and is told of a tap and of the
 * dismissal before and after.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace norvi {

class ActionSheet;

// Every callback defaults to doing nothing, so a delegate overrides only the ones it needs.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet&, int /*buttonIndex*/) {}
    virtual void willDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) {}
    virtual void actionSheetCancel(ActionSheet&) {}
};

// A sheet of choices from the bottom of the screen. Buttons are numbered as the phone does: the
// destructive one first, then the others, the cancel button last.
class ActionSheet : public View {
public:
    // A 320 by 200 frame at the origin; the titled constructor starts from this one.
    ActionSheet() : View(Rect(0, 0, 320, 200)) {}
    ActionSheet(const std::optional<std::string>& title, std::weak_ptr<ActionSheetDelegate> delegate,
                const std::optional<std::string>& cancelButtonTitle,
                const std::optional<std::string>& destructiveButtonTitle,
                const std::vector<std::string>& otherButtonTitles);
    std::string className() const override { return "ActionSheet"; }

    const std::optional<std::string>& title() const { return title_; }
    // Null once the delegate is gone; every call site checks it before calling.
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> d) { delegate_ = std::move(d); }
    // The handler may be empty; when set, it runs after the delegate's clickedButtonAtIndex.
    int addButtonWithTitle(const std::string& title, std::function<void()> handler = {});
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    // Takes any int without a range check; -1 means no cancel button.
    void setCancelButtonIndex(int i) { cancelButtonIndex_ = i; }
    int destructiveButtonIndex() const { return destructiveButtonIndex_; }
    int firstOtherButtonIndex() const { return firstOtherButtonIndex_; }

    bool isVisible() const { return visible_; }
    // Shows the sheet over the view (the view is only recorded).
    void showInView(const std::shared_ptr<View>& view);
    std::shared_ptr<View> shownInView() const { return shownIn_.lock(); }
    bool tapButton(int index);
    void dismissWithClickedButtonIndex(int index, bool animated);

    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();
    static void dismissAllForTesting();
    void describeState(std::vector<std::string>& parts) const override;

private:
    // One button: its title and an optional handler.
    struct Entry {
        std::string title;
        std::function<void()> handler;
    };
    std::optional<std::string> title_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    std::vector<Entry> buttons_;
    int cancelButtonIndex_ = -1;
    int destructiveButtonIndex_ = -1;
    int firstOtherButtonIndex_ = -1;
    // True from showInView until dismissal; tapButton and dismiss do nothing while it is false.
    bool visible_ = false;
    // Weak, so the sheet never keeps the view alive; shownInView gives null once the view is gone.
    std::weak_ptr<View> shownIn_;
};

}  // namespace norvi

/*
 * Tracks the visible sheets in a process-wide list of shared pointers, which keeps each shown
 * sheet alive. showInView adds a sheet to the list and dismissWithClickedButtonIndex takes it out.
 * tapButton calls the delegate, then the button's handler, then dismisses. The sheet must be owned
 * by a shared_ptr because showInView, tapButton and dismiss call shared_from_this.
 */
#include "platform/ui/ActionSheet.h"

#include <algorithm>

#include "platform/ui/Label.h"

namespace norvi {
namespace {
std::vector<std::shared_ptr<ActionSheet>>& shownSheets() {
    static std::vector<std::shared_ptr<ActionSheet>> list;
    return list;
}
}  // namespace

ActionSheet::ActionSheet(const std::optional<std::string>& title, std::weak_ptr<ActionSheetDelegate> delegate,
                         const std::optional<std::string>& cancelButtonTitle,
                         const std::optional<std::string>& destructiveButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : ActionSheet() {
    title_ = title;
    delegate_ = std::move(delegate);
    // Buttons are numbered in order of adding. With destructive "Delete", others "A" and "B", and
    // cancel "Cancel", the indices are 0 to 3: firstOtherButtonIndex_ is 1 and cancelButtonIndex_
    // is 3. With no destructive title, "A" is 0.
    if (destructiveButtonTitle) destructiveButtonIndex_ = addButtonWithTitle(*destructiveButtonTitle);
    for (std::size_t i = 0; i < otherButtonTitles.size(); ++i) {
        int index = addButtonWithTitle(otherButtonTitles[i]);
        if (i == 0) firstOtherButtonIndex_ = index;
    }
    if (cancelButtonTitle) cancelButtonIndex_ = addButtonWithTitle(*cancelButtonTitle);
}

int ActionSheet::addButtonWithTitle(const std::string& title, std::function<void()> handler) {
    buttons_.push_back({title, std::move(handler)});
    return numberOfButtons() - 1;
}

std::string ActionSheet::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[index].title : std::string();
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
    // A second show while visible does nothing, so the list never holds a sheet twice.
    if (visible_) return;
    visible_ = true;
    shownIn_ = view;
    shownSheets().push_back(std::static_pointer_cast<ActionSheet>(shared_from_this()));
}

bool ActionSheet::tapButton(int index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    // keep holds the sheet alive while the delegate or handler drop their references and dismiss
    // takes it out of the list.
    auto keep = std::static_pointer_cast<ActionSheet>(shared_from_this());
    if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
    // Copied before the call, so the handler keeps running even if it adds a button and buttons_
    // reallocates.
    auto handler = buttons_[index].handler;
    if (handler) handler();
    // If the delegate or handler already dismissed the sheet, this returns at once, so the dismiss
    // callbacks run once.
    dismissWithClickedButtonIndex(index, true);
    return true;
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_) return;
    auto keep = std::static_pointer_cast<ActionSheet>(shared_from_this());
    // willDismiss sees the sheet still visible and listed; didDismiss sees it hidden and out of
    // the list. The animated flag is ignored.
    if (auto d = delegate()) d->willDismissWithButtonIndex(*this, index);
    visible_ = false;
    auto& list = shownSheets();
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

// A copy, so callers can dismiss sheets while looping over it.
std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets() { return shownSheets(); }

void ActionSheet::dismissAllForTesting() {
    // Hides every sheet without any delegate calls.
    for (auto& s : shownSheets()) s->visible_ = false;
    shownSheets().clear();
}

void ActionSheet::describeState(std::vector<std::string>& parts) const {
    if (title_) parts.push_back("title=" + quotedText(*title_));
    std::string b = "[";
    // Two buttons "Delete" and "Cancel" give buttons=[…, …]: each title in quotedText's form, with
    // ", " between them.
    for (int i = 0; i < numberOfButtons(); ++i) b += (i ? ", " : "") + quotedText(buttons_[i].title);
    parts.push_back("buttons=" + b + "]");
    View::describeState(parts);
}

}  // namespace norvi

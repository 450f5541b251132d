#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvi {

class BarButtonItem;
class View;

// What a screen shows in the navigation bar while it is on top of a navigation stack.
class NavigationItem {
public:
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(const std::optional<std::string>& t) {
        // Not `title_ = t`: GCC 12 under the sanitizers takes that copy's string branch, never taken for an
        // empty title, for a read of uninitialized memory.
        if (t)
            title_ = *t;
        else
            title_.reset();
    }
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> v) { titleView_ = std::move(v); }
    const std::optional<std::string>& prompt() const { return prompt_; }
    void setPrompt(const std::optional<std::string>& p) { prompt_ = p; }

    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) { left_ = std::move(items); }
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) { right_ = std::move(items); }
    // The item the next screen's back button shows for this one.
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) { back_ = std::move(item); }
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool v, bool animated = false) {
        hidesBackButton_ = v;
        (void)animated;
    }

private:
    std::optional<std::string> title_;
    std::shared_ptr<View> titleView_;
    std::optional<std::string> prompt_;
    std::vector<std::shared_ptr<BarButtonItem>> left_, right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
};

}  // namespace norvi

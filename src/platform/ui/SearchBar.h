/*
 * Declares the search bar's delegate, whose operations all have defaults, with every
 * should-operation returning true. The bar is built on the shared editing-text template and hands
 * it the delegate's editing operations through kEditingCalls. On top of that it adds a
 * placeholder, a cancel button, a tint, a background image and a keyboard type, whose setters only
 * store values, plus the two button taps.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/EditableText.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace norvi {

class Image;
class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    // Called after each text change with the bar's whole text, which afterTextChange passes as
    // text().
    virtual void textDidChange(SearchBar&, const std::string& /*searchText*/) {}
    virtual bool shouldChangeTextInRange(SearchBar&, TextRange, const std::string& /*replacement*/) { return true; }
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

// A search field with an optional cancel button. type(), tapSearch() and tapCancel() act as a person.
class SearchBar : public EditableText<View, SearchBar, SearchBarDelegate> {
public:
    // The default frame is 320 by 44 points.
    SearchBar() : SearchBar(Rect(0, 0, 320, 44)) {}
    // The editing template gets kEditingCalls, so its begin, end and change steps call this
    // delegate's operations.
    explicit SearchBar(const Rect& frame) : EditableText(kEditingCalls, frame) {}
    std::string className() const override { return "SearchBar"; }

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p) { placeholder_ = p; }
    bool showsCancelButton() const { return showsCancel_; }
    // animated is ignored; the flag takes effect at once and also gates tapCancel.
    void setShowsCancelButton(bool v, bool animated = false) {
        showsCancel_ = v;
        (void)animated;
    }
    // Empty until a tint is set, and no setter clears it again.
    const std::optional<Color>& barTintColor() const { return barTint_; }
    void setBarTintColor(const Color& c) { barTint_ = c; }
    const std::shared_ptr<Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<Image> i) { backgroundImage_ = std::move(i); }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }

    // Held by the editing template and set from a weak pointer, so it may come back null.
    std::shared_ptr<SearchBarDelegate> delegate() const { return editingDelegate(); }
    void setDelegate(std::weak_ptr<SearchBarDelegate> d) { setEditingDelegate(std::move(d)); }

    // Always true, so the bar can take keyboard focus.
    bool canBecomeFirstResponder() const override { return true; }
    void tapSearch();
    void tapCancel();

private:
    void afterTextChange() override;
    void describeEditingState(std::vector<std::string>& parts) const override;

    std::string placeholder_;
    bool showsCancel_ = false;
    std::optional<Color> barTint_;
    std::shared_ptr<Image> backgroundImage_;
    KeyboardType keyboardType_ = KeyboardType::Default;

    // Its delegate's operations for each editing step.
    static constexpr Calls kEditingCalls{
        &SearchBarDelegate::searchBarShouldBeginEditing, &SearchBarDelegate::searchBarTextDidBeginEditing,
        &SearchBarDelegate::searchBarShouldEndEditing, &SearchBarDelegate::searchBarTextDidEndEditing,
        &SearchBarDelegate::shouldChangeTextInRange};
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TextEditingState.h"
#include "platform/ui/View.h"

namespace norvi {

// The view side of editing, written once for the field, the text view and the search bar over their own
// bases (`Base`): the begin/end handshake with the delegate, key strokes that ask the delegate before every
// change, the tap that starts editing and the described state. The delegate interfaces differ only in the
// names of their operations, so each view hands over a table of them (`Calls`); what a view does beyond its
// delegate (a field's control events, a search bar's changed text) goes through the hooks below.
template <class Base, class Self, class Delegate>
class EditableText : public Base {
public:
    // Which of the delegate's operations stand for each editing step.
    struct Calls {
        bool (Delegate::*shouldBeginEditing)(Self&);
        void (Delegate::*didBeginEditing)(Self&);
        bool (Delegate::*shouldEndEditing)(Self&);
        void (Delegate::*didEndEditing)(Self&);
        bool (Delegate::*shouldChangeText)(Self&, TextRange, const std::string&);
    };

    const std::string& text() const { return editing_.text(); }
    // The text, with the caret at its end.
    void setText(const std::string& text) { editing_.setText(text); }
    // The selected range in UTF-16 units; an empty one is the caret, where typing and pasting go.
    TextRange selectedRange() const { return editing_.selectedRange(); }
    void setSelectedRange(TextRange range) { editing_.setSelectedRange(range); }
    // Replaces the range in code: the delegate is not asked and hears of no change (a delegate that cuts a
    // person's change down applies the rest this way).
    void replaceRange(TextRange range, const std::string& text) { editing_.replace(range, text); }

    bool becomeFirstResponder() override {
        if (this->isFirstResponder()) return true;
        if (!this->canBecomeFirstResponder()) return false;
        auto keep = this->weak_from_this().lock();
        return TextEditingState::beginEditing([&] { return delegateAgrees(calls_.shouldBeginEditing); },
                                              [&] { return this->View::becomeFirstResponder(); },
                                              [&] {
                                                  tellDelegate(calls_.didBeginEditing);
                                                  afterBeginEditing();
                                              });
    }

    bool resignFirstResponder() override {
        if (!this->isFirstResponder()) return true;
        auto keep = this->weak_from_this().lock();
        return TextEditingState::endEditing([&] { return delegateAgrees(calls_.shouldEndEditing); }, this->forceResign_,
                                            [&] { this->dropFirstResponder(); },
                                            [&] {
                                                tellDelegate(calls_.didEndEditing);
                                                afterEndEditing();
                                            });
    }

    // Types the text one character at a time over the selection (starting to edit first when needed); a view
    // that cannot take the keyboard takes no keys.
    void type(const std::string& text) {
        if (!this->canBecomeFirstResponder()) return;
        auto keep = this->weak_from_this().lock();
        if (!this->isFirstResponder() && !becomeFirstResponder()) return;
        editing_.typeCharacters(text, [this](TextRange r, const std::string& ch) { return replace(r, ch); });
    }

    // Pastes the text over the selection as one change (starting to edit first when needed): the delegate is
    // asked once, with the whole text.
    void paste(const std::string& text) {
        if (!this->canBecomeFirstResponder()) return;
        auto keep = this->weak_from_this().lock();
        if (!this->isFirstResponder() && !becomeFirstResponder()) return;
        replace(editing_.selectedRange(), text);
    }

    void deleteBackward() {
        if (!takesDeleteBackward()) return;
        auto keep = this->weak_from_this().lock();
        editing_.deleteBackward([this](TextRange r, const std::string& ch) { return replace(r, ch); });
    }

    // A tap starts editing (the base sees the touch first).
    bool touchesEnded(Point p) override {
        Base::touchesEnded(p);
        becomeFirstResponder();
        return true;
    }

    void describeState(std::vector<std::string>& parts) const override {
        parts.push_back("text=" + quotedText(describedText()));
        describeEditingState(parts);
        if (this->isFirstResponder()) parts.push_back("editing");
        describeBaseState(parts);
    }

protected:
    template <class... BaseArgs>
    explicit EditableText(const Calls& calls, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...), calls_(calls) {}

    std::shared_ptr<Delegate> editingDelegate() const { return delegate_.lock(); }
    void setEditingDelegate(std::weak_ptr<Delegate> d) { delegate_ = std::move(d); }

    // One change as a person makes it: the delegate may refuse it; once applied, afterTextChange follows.
    bool replace(TextRange range, const std::string& replacement) {
        if (!delegateAgrees(calls_.shouldChangeText, range, replacement)) return false;
        editing_.replace(range, replacement);
        afterTextChange();
        return true;
    }

    // Asks the delegate; with no delegate the answer is yes.
    template <class... Params, class... Args>
    bool delegateAgrees(bool (Delegate::*ask)(Self&, Params...), Args&&... args) {
        auto d = editingDelegate();
        return !d || ((*d).*ask)(self(), std::forward<Args>(args)...);
    }
    template <class... Params, class... Args>
    void tellDelegate(void (Delegate::*tell)(Self&, Params...), Args&&... args) {
        if (auto d = editingDelegate()) ((*d).*tell)(self(), std::forward<Args>(args)...);
    }

    // After the delegate has heard of the start or the end of editing.
    virtual void afterBeginEditing() {}
    virtual void afterEndEditing() {}
    // After every applied change.
    virtual void afterTextChange() = 0;
    // Whether deleteBackward acts; by default only where typing does.
    virtual bool takesDeleteBackward() const { return this->canBecomeFirstResponder(); }
    // The described state: the text as shown, the view's own parts (after the text, before "editing"), and
    // the base's parts last.
    virtual std::string describedText() const { return editing_.text(); }
    virtual void describeEditingState(std::vector<std::string>& /*parts*/) const {}
    virtual void describeBaseState(std::vector<std::string>& parts) const { Base::describeState(parts); }

    TextEditingState editing_;

private:
    Self& self() { return static_cast<Self&>(*this); }

    const Calls& calls_;
    std::weak_ptr<Delegate> delegate_;
};

}  // namespace norvi

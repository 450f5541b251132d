/*
 * Drives SearchBar, TextView and TextField as a person would, with typing, deleting, pasting and
 * taps. The tests check the order in which delegates are asked and told, and which control events
 * fire. Delegate stubs record each callback as a string or count it, and some refuse a given text,
 * so each test can assert an exact sequence. Typed and pasted text goes through
 * shouldChangeTextInRange first, while changes made in code (setText, replaceRange) ask nothing.
 * The describe test pins how secure text and read-only views appear in a description.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Describe.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace norvi {
namespace {

// Records what a search bar's delegate is asked and told; refuses the letter "x" and, while `holdEditing`
// is set, the end of editing.
class EditableSearchLog : public SearchBarDelegate {
public:
    std::vector<std::string> heard;
    bool holdEditing = false;
    // The comma operator records the call and then returns true, so editing may always begin.
    bool searchBarShouldBeginEditing(SearchBar&) override { return note("should-begin"), true; }
    void searchBarTextDidBeginEditing(SearchBar&) override { note("did-begin"); }
    // Returns false while holdEditing is set, which is how the test makes a plain resign fail.
    bool searchBarShouldEndEditing(SearchBar&) override { return note("should-end"), !holdEditing; }
    void searchBarTextDidEndEditing(SearchBar&) override { note("did-end"); }
    bool shouldChangeTextInRange(SearchBar&, TextRange r, const std::string& s) override {
        note("change " + std::to_string(r.location) + "+" + std::to_string(r.length) + " '" + s + "'");
        // Only the one-letter text "x" is refused; deletions arrive as an empty string and pass.
        return s != "x";
    }
    void textDidChange(SearchBar&, const std::string& text) override { note("text " + text); }
    void searchBarSearchButtonClicked(SearchBar&) override { note("search"); }
    void searchBarCancelButtonClicked(SearchBar&) override { note("cancel"); }

private:
    void note(const std::string& s) { heard.push_back(s); }
};

TEST(EditableText, SearchBarAsksBeforeEveryChangeAndHoldsEditingUntilForced) {
    auto root = std::make_shared<View>();
    auto bar = std::make_shared<SearchBar>();
    root->addSubview(bar);
    auto log = std::make_shared<EditableSearchLog>();
    bar->setDelegate(log);

    // Each letter is asked separately. The first key begins editing, the refused "x" leaves the
    // cursor at 1 with no text-change note, and "b" then goes in at 1, giving "ab".
    bar->type("axb");
    // Deleting "b" is asked as replacing range 1+1 with nothing, leaving "a".
    bar->deleteBackward();
    bar->tapSearch();
    bar->tapCancel();  // no cancel button: nothing is sent
    EXPECT_EQ(bar->text(), "a");
    EXPECT_EQ(log->heard,
              (std::vector<std::string>{"should-begin", "did-begin", "change 0+0 'a'", "text a", "change 1+0 'x'",
                                        "change 1+0 'b'", "text ab", "change 1+1 ''", "text a", "search"}));

    log->heard.clear();
    log->holdEditing = true;
    // The delegate refuses to end, so the resign fails and the bar keeps focus.
    EXPECT_FALSE(bar->resignFirstResponder());
    EXPECT_TRUE(bar->isFirstResponder());
    // Forcing still asks the delegate (the second should-end), but overrides its refusal and then
    // sends did-end.
    EXPECT_TRUE(root->endEditing(true));
    EXPECT_FALSE(bar->isFirstResponder());
    EXPECT_EQ(log->heard, (std::vector<std::string>{"should-end", "should-end", "did-end"}));
}

// Can refuse the start of editing through allowBegin, and counts every text change.
class EditableTextViewLog : public TextViewDelegate {
public:
    int changes = 0;
    bool allowBegin = true;
    bool textViewShouldBeginEditing(TextView&) override { return allowBegin; }
    void textViewDidChange(TextView&) override { ++changes; }
};

TEST(EditableText, TextViewTakesKeysOnlyWhenEditableAndTheDelegateLetsItBegin) {
    auto view = std::make_shared<TextView>(Rect(0, 0, 100, 50));
    auto log = std::make_shared<EditableTextViewLog>();
    view->setDelegate(log);
    EXPECT_EQ(view->delegate().get(), log.get());  // also its scroll view delegate

    log->allowBegin = false;
    // With the start refused, no key goes in and the view never becomes first responder.
    view->type("no");
    EXPECT_EQ(view->text(), "");
    EXPECT_FALSE(view->isFirstResponder());

    log->allowBegin = true;
    view->type("a\nb");
    EXPECT_EQ(view->text(), "a\nb");
    // Three keys, with the newline counting as one, give three change callbacks.
    EXPECT_EQ(log->changes, 3);
    view->resignFirstResponder();

    // A non-editable view ignores typing, deleting and a tap, so the text, focus and change count
    // stay as they were.
    view->setEditable(false);
    view->type("c");
    view->deleteBackward();
    view->touchesEnded(Point(5, 5));
    EXPECT_EQ(view->text(), "a\nb");
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_EQ(log->changes, 3);
}

// A paste is one change over the selection: the delegate is asked once with the whole text and may refuse it;
// a change made in code asks nothing.
TEST(EditableText, TextViewPastesOverTheSelectionAsOneChange) {
    class Asked : public TextViewDelegate {
    public:
        std::vector<std::pair<std::size_t, std::string>> asks;
        bool shouldChangeTextInRange(TextView&, TextRange r, const std::string& s) override {
            asks.emplace_back(r.location, s);
            return s != "no";
        }
    };
    auto view = std::make_shared<TextView>(Rect(0, 0, 100, 50));
    auto asked = std::make_shared<Asked>();
    view->setDelegate(asked);
    view->setText("abcd");
    // The selection at location 1, length 2, covers "bc".
    view->setSelectedRange({1, 2});
    // The whole pasted string replaces "bc" after one ask at location 1, and the paste also gives
    // the view focus.
    view->paste("中文字");
    EXPECT_EQ(view->text(), "a中文字d");
    EXPECT_TRUE(view->isFirstResponder());
    // The cursor now sits after the pasted text at 4, so locations count characters: 1 + 3, not
    // UTF-8 bytes. The delegate refuses this paste, so the text is unchanged.
    view->paste("no");
    // A replacement made in code asks nothing, so only the two pastes appear in asks.
    view->replaceRange({0, 1}, "Z");
    EXPECT_EQ(view->text(), "Z中文字d");
    EXPECT_EQ(asked->asks, (std::vector<std::pair<std::size_t, std::string>>{{1, "中文字"}, {4, "no"}}));
}

TEST(EditableText, DescriptionsShowTheTextAsDisplayedAndEachViewsOwnState) {
    auto field = std::make_shared<TextField>(Rect(0, 0, 100, 30));
    field->setSecureTextEntry(true);
    field->setPlaceholder("Password");
    // Secure entry shows one asterisk per character, and the Chinese character counts as one,
    // giving three.
    field->type("pa中");
    std::string shown = describe(*field);
    EXPECT_NE(shown.find("text=\"***\" placeholder=\"Password\" secure editing"), std::string::npos) << shown;

    auto view = std::make_shared<TextView>(Rect(0, 0, 100, 50));
    view->setText("hi");
    view->setEditable(false);
    view->setContentSize(Size(100, 400));
    shown = describe(*view);
    EXPECT_NE(shown.find("text=\"hi\" readonly"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("content="), std::string::npos) << shown;  // a text view's scroll state is left out
}

TEST(EditableText, FieldSendsItsEditingEventsAfterTheDelegateHears) {
    auto root = std::make_shared<View>();
    auto field = std::make_shared<TextField>(Rect(0, 0, 100, 30));
    root->addSubview(field);
    std::vector<std::string> events;
    field->addTarget([&](Control&) { events.push_back("began"); }, ControlEvent::EditingDidBegin);
    field->addTarget([&](Control&) { events.push_back("changed"); }, ControlEvent::EditingChanged);
    field->addTarget([&](Control&) { events.push_back("ended"); }, ControlEvent::EditingDidEnd);

    // A tap begins editing and sends EditingDidBegin.
    field->touchesEnded(Point(1, 1));
    field->paste("abc");
    // The paste and the clear by the user each send one EditingChanged.
    field->clearByUser();
    // With no delegate to refuse, the resign succeeds and sends EditingDidEnd.
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(events, (std::vector<std::string>{"began", "changed", "changed", "ended"}));
    EXPECT_EQ(field->text(), "");

    // A disabled field takes neither keys nor the tap that would give it focus.
    field->setEnabled(false);
    field->type("x");
    field->touchesEnded(Point(1, 1));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace norvi

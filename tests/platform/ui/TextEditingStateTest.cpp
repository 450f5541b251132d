#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextEditingState.h"

namespace norvi {
namespace {

// Ranges are UTF-16 units: "😀" is two units, "中" one; ranges past the end are clamped.
TEST(TextEditingStateTest, ReplaceCountsUtf16UnitsAndClampsTheRange) {
    struct Case {
        std::string text;
        TextRange range;
        std::string replacement;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abc", {1, 1}, "X", "aXc"},   {"a😀b", {1, 2}, "", "ab"}, {"中文", {1, 0}, "😀", "中😀文"},
        {"abc", {10, 5}, "!", "abc!"}, {"abc", {1, 99}, "", "a"},
    };
    for (const auto& c : cases) {
        TextEditingState state;
        state.setText(c.text);
        state.replace(c.range, c.replacement);
        EXPECT_EQ(state.text(), c.expected) << c.text;
    }
}

TEST(TextEditingStateTest, KeyStrokesGoThroughTheEditOneCharacterAtTheEnd) {
    TextEditingState state;
    state.setText("a");
    std::vector<std::pair<std::size_t, std::string>> asked;
    auto edit = [&](TextRange r, const std::string& s) {
        asked.emplace_back(r.location, s);
        if (s == "x") return false;  // refused: the next stroke still goes to the real end
        state.replace(r, s);
        return true;
    };
    state.typeCharacters("😀x中", edit);
    EXPECT_EQ(state.text(), "a😀中");
    EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::string>>{{1, "😀"}, {3, "x"}, {3, "中"}}));

    asked.clear();
    state.deleteBackward(edit);
    state.deleteBackward(edit);
    EXPECT_EQ(state.text(), "a");
    EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::string>>{{3, ""}, {1, ""}}));

    state.clear();
    asked.clear();
    state.deleteBackward(edit);
    EXPECT_TRUE(asked.empty());
}

// Typing and the delete key work at the selection: a caret inserts and deletes the character before it, a
// selection is replaced or deleted whole; a new text puts the caret at its end. Ranges are clamped.
TEST(TextEditingStateTest, KeysActAtTheSelection) {
    TextEditingState state;
    auto edit = [&](TextRange r, const std::string& s) {
        state.replace(r, s);
        return true;
    };
    state.setText("a😀bc");
    EXPECT_EQ(state.selectedRange().location, 5u);

    state.setSelectedRange({3, 0});  // after the emoji
    state.typeCharacters("XY", edit);
    EXPECT_EQ(state.text(), "a😀XYbc");
    EXPECT_EQ(state.selectedRange().location, 5u);

    state.setSelectedRange({3, 0});
    state.deleteBackward(edit);  // the whole pair of surrogates before the caret
    EXPECT_EQ(state.text(), "aXYbc");
    EXPECT_EQ(state.selectedRange().location, 1u);

    state.setSelectedRange({1, 2});
    state.typeCharacters("中", edit);
    EXPECT_EQ(state.text(), "a中bc");
    state.setSelectedRange({2, 9});  // clamped to "bc"
    EXPECT_EQ(state.selectedRange().length, 2u);
    state.deleteBackward(edit);
    EXPECT_EQ(state.text(), "a中");

    state.setSelectedRange({0, 0});
    state.deleteBackward(edit);  // nothing before the caret
    EXPECT_EQ(state.text(), "a中");
}

TEST(TextEditingStateTest, HandshakeStopsWhereTheDelegateOrTheFocusRefuses) {
    std::vector<std::string> steps;
    auto step = [&](const std::string& name, bool answer) {
        return [&steps, name, answer] {
            steps.push_back(name);
            return answer;
        };
    };
    auto told = [&](const std::string& name) { return [&steps, name] { steps.push_back(name); }; };

    EXPECT_FALSE(TextEditingState::beginEditing(step("should", false), step("focus", true), told("did")));
    EXPECT_EQ(steps, (std::vector<std::string>{"should"}));
    steps.clear();
    EXPECT_FALSE(TextEditingState::beginEditing(step("should", true), step("focus", false), told("did")));
    EXPECT_EQ(steps, (std::vector<std::string>{"should", "focus"}));
    steps.clear();
    EXPECT_TRUE(TextEditingState::beginEditing(step("should", true), step("focus", true), told("did")));
    EXPECT_EQ(steps, (std::vector<std::string>{"should", "focus", "did"}));

    steps.clear();
    EXPECT_FALSE(TextEditingState::endEditing(step("should", false), false, told("drop"), told("did")));
    EXPECT_EQ(steps, (std::vector<std::string>{"should"}));
    steps.clear();
    // A forced end still asks, but goes on whatever the answer.
    EXPECT_TRUE(TextEditingState::endEditing(step("should", false), true, told("drop"), told("did")));
    EXPECT_EQ(steps, (std::vector<std::string>{"should", "drop", "did"}));
}

}  // namespace
}  // namespace norvi

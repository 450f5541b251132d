// The length limit of a text box: what typing, pasting and deleting leave at and around the limit, and the
// count of what is left.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/Utf16.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "widgets/TextLengthLimit.h"

namespace norvi {
namespace {

// Forwards both text-box hooks to one TextLengthLimit: the should-change check decides whether an
// edit happens, and the did-change hook lets the limit refresh the counter label. The limit is a
// member, so it lives exactly as long as this delegate.
class LimitedBox : public TextViewDelegate {
public:
    LimitedBox(std::size_t limit, std::shared_ptr<Label> counter) : limit(limit, std::move(counter)) {}
    bool shouldChangeTextInRange(TextView& box, TextRange range, const std::string& text) override {
        return limit.shouldChange(box, range, text);
    }
    void textViewDidChange(TextView& box) override { limit.textChanged(box); }
    TextLengthLimit limit;
};

// Repeats ch n times. With "中" each repeat is one UTF-16 unit but three UTF-8 bytes, which the
// counting test relies on.
std::string chars(int n, const std::string& ch = "a") {
    std::string text;
    for (int i = 0; i < n; ++i) text += ch;
    return text;
}

TEST(TextLengthLimitTest, ChangesAreJudgedByTheLengthTheyLeave) {
    enum class Act { Type, Paste, Delete };
    struct Case {
        const char* name;
        std::string start;
        TextRange selection;  // {npos, 0}: the caret at the end
        Act act;
        std::string input;
        std::string expected;
        const char* counter;
    };
    constexpr std::size_t kEnd = std::string::npos;
    // The limit is 10 and the counter starts as "10-untouched", so that text surviving means the
    // edit was refused and no count was shown. Paste "xyz" onto 9: one unit of room, so only "x"
    // goes in. Paste four characters over {2, 3} of 10: the three replaced free three units, so
    // three go in, giving 2 + 3 + 5 = 10. The emoji needs two units with one free and is refused
    // whole. Deleting from 12 leaves 11, and the counter stays at 0 instead of going negative.
    const Case cases[] = {
        {"typing under the limit", chars(8), {kEnd, 0}, Act::Type, "bc", chars(8) + "bc", "0"},
        {"typing at the limit is refused", chars(10), {kEnd, 0}, Act::Type, "b", chars(10), "10-untouched"},
        {"a paste is cut at the limit", chars(9), {kEnd, 0}, Act::Paste, "xyz", chars(9) + "x", "0"},
        {"a paste over a selection counts what it replaces",
         chars(10),
         {2, 3},
         Act::Paste,
         "中文字四",
         "aa中文字aaaaa",
         "0"},
        {"a character never splits", chars(9), {kEnd, 0}, Act::Paste, "😀", chars(9), "10-untouched"},
        {"one for one at the limit", chars(10), {4, 1}, Act::Type, "b", "aaaabaaaaa", "0"},
        {"deleting past the limit", chars(12), {kEnd, 0}, Act::Delete, "", chars(11), "0"},
        {"deleting under it", chars(4), {kEnd, 0}, Act::Delete, "", chars(3), "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto counter = std::make_shared<Label>();
        counter->setText("10-untouched");
        auto box = std::make_shared<TextView>(Rect(0, 0, 100, 50));
        auto limited = std::make_shared<LimitedBox>(10, counter);
        box->setDelegate(limited);
        box->setText(c.start);
        // A kEnd case leaves the caret where setText put it, at the end.
        if (c.selection.location != kEnd) box->setSelectedRange(c.selection);
        switch (c.act) {
            case Act::Type:
                box->type(c.input);
                break;
            case Act::Paste:
                box->paste(c.input);
                break;
            case Act::Delete:
                // Deleting backward removes one character before the caret, so the tail shrinks by
                // one.
                box->becomeFirstResponder();
                box->deleteBackward();
                break;
        }
        EXPECT_EQ(box->text(), c.expected);
        EXPECT_EQ(counter->text(), c.counter);
    }
}

// Text the screen puts in itself goes through the same filter as a paste, and the counter follows.
TEST(TextLengthLimitTest, TextPutInByTheScreenIsCutAsAPasteIs) {
    // insert returns what actually went in. "##" onto 7 fits whole and leaves 1. Onto 9 only one
    // "#" fits, leaving 0. At or past 10 nothing goes in, and the counter shows 0, not a negative
    // number. The emoji needs 2 units with 1 free, so it is dropped and 1 stays.
    struct Case {
        const char* name;
        std::string start;
        std::string mark;
        std::string wentIn;
        const char* counter;
    };
    const Case cases[] = {
        {"room for all", chars(7), "##", "##", "1"},
        {"room for one of two", chars(9), "##", "#", "0"},
        {"at the limit", chars(10), "@", "", "0"},
        {"past the limit (set in code)", chars(12), "@", "", "0"},
        {"a character never splits", chars(9), "😀", "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto counter = std::make_shared<Label>();
        TextLengthLimit limit(10, counter);
        auto box = std::make_shared<TextView>(Rect(0, 0, 100, 50));
        box->setText(c.start);
        // Positions count UTF-16 units, so the end is taken from utf16Length instead of the byte
        // size.
        const TextRange end{utf16Length(c.start), 0};
        EXPECT_EQ(limit.insert(*box, end, c.mark), c.wentIn);
        EXPECT_EQ(box->text(), c.start + c.wentIn);
        EXPECT_EQ(counter->text(), c.counter);
    }
}

// With a limit of 140: 139 + 2 = 141 and 142 both clamp to 0. Three "中" count as 3 units (not 9
// bytes), leaving 137, and empty text leaves the full 140.
TEST(TextLengthLimitTest, CountsUtf16UnitsAndNeverBelowZero) {
    auto counter = std::make_shared<Label>();
    TextLengthLimit limit(140, counter);
    limit.showRemaining(chars(139) + "😀");  // the emoji is two units
    EXPECT_EQ(counter->text(), "0");
    limit.showRemaining(chars(142));
    EXPECT_EQ(counter->text(), "0");
    limit.showRemaining(chars(3, "中"));
    EXPECT_EQ(counter->text(), "137");
    EXPECT_EQ(limit.remaining(""), 140u);
}

}  // namespace
}  // namespace norvi

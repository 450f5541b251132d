#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace norvi {

// A range of text in UTF-16 units, as the phone counts.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
};

// The text of an editable view (field, text view, search bar) and what a person's editing does to it, kept
// once for the three: the selected range (a caret when empty), which range each key stroke replaces, the
// replacement itself (counted in UTF-16 units and clamped to the text), and the begin/end editing handshake
// with the view's delegate. The view keeps what differs: which delegate operations it asks and what it sends
// after a change.
//
// The selection follows the text as a person's edits leave it: a new text puts the caret at its end, a
// replacement puts it right after what was put in.
class TextEditingState {
public:
    // One key stroke: asks whoever decides, applies the change when allowed, answers whether it was applied.
    using Edit = std::function<bool(TextRange range, const std::string& replacement)>;

    const std::string& text() const { return text_; }
    // The text, with the caret at its end.
    void setText(const std::string& text);
    void clear() { setText(""); }

    // The selected range; an empty one is the caret.
    TextRange selectedRange() const { return selected_; }
    // Selects the range, clamped to the text.
    void setSelectedRange(TextRange range);

    // Replaces the range (clamped to the text) with the replacement; the caret goes right after it.
    void replace(TextRange range, const std::string& replacement);
    // Types the text one character at a time over the selection, each through `edit`.
    void typeCharacters(const std::string& text, const Edit& edit) const;
    // The delete key through `edit`: the selection when one is made, else the character before the caret;
    // nothing at the start of the text.
    void deleteBackward(const Edit& edit) const;

    // Starting to edit: the delegate may refuse, then the view takes the keyboard (which may fail), then
    // the delegate is told. Answers whether editing started.
    static bool beginEditing(const std::function<bool()>& shouldBegin, const std::function<bool()>& takeFocus,
                             const std::function<void()>& didBegin);
    // Ending: the delegate may refuse unless the end is forced, then the view gives up the keyboard and
    // the delegate is told. Answers whether editing ended.
    static bool endEditing(const std::function<bool()>& shouldEnd, bool force, const std::function<void()>& dropFocus,
                           const std::function<void()>& didEnd);

private:
    // The range clamped to the text's units.
    static TextRange clamped(TextRange range, std::size_t units);

    std::string text_;
    TextRange selected_;
};

// Splits UTF-8 text into its characters (code points), invalid bytes one each.
std::vector<std::string> splitCharacters(const std::string& text);

}  // namespace norvi

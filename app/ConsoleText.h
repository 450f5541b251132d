#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

class PickerView;
class ViewController;

// How the console writes what it shows: the view lines of a screen, and texts from the server or from the
// person's typing made safe for a terminal.
class ConsoleText {
public:
    // Control characters (other than the line break) and bytes that are not valid UTF-8 become "\xNN", so
    // server data or typed text can neither move the cursor nor garble the terminal.
    static std::string escape(const std::string& text);
    // At most maxBytes of text, cut at a character boundary with "…" appended when it was longer.
    static std::string cut(const std::string& text, std::size_t maxBytes = 160);

    // One line per shown view of the tree under root: hidden, fully transparent and off-screen views left
    // out with what they hold, the children of a scroll view in position order (top to bottom, then left to
    // right), as a person reads them. A control's line ends with its centre on root ("@x,y", the point that
    // tapat takes); a picker's line is followed by one line per column with its rows, the chosen one in [],
    // and a web view showing a page loaded from text by the page's first lines as a person reads them.
    static std::string describeShown(const View& root);
    // The same for the tree of v, which lies under root (a view on the window over the screen), its lines
    // indented to depth.
    static std::string describeShown(const View& v, const View& root, int depth);
    static std::string describeLine(const View& v, int depth);
    // The centre of the part of the view in sight on root, in root's points: where a finger lands on it.
    static Point centreInSight(const View& v, const View& root);
    // Whether the view is a text field or text box that takes typing now (enabled, editable).
    static bool takesTyping(View& v);
    // What the picker's row reads: the title its delegate gives, else the text of the view it gives.
    static std::string pickerRowTitle(PickerView& picker, int row, int column);
    // The screens from the top of the modal chain down through each container's shown child, as a chain
    // (" A > B \"title\"").
    static std::string screenChain(std::shared_ptr<ViewController> vc);
    // Whether a person can see the view: it and its ancestors up to root are shown, and it lies on root.
    static bool isShown(const View& v, const View& root);

    // The first shown T under view (depth first, in subview order) for which pred holds.
    template <typename T, typename Pred>
    static std::shared_ptr<T> findShown(const std::shared_ptr<View>& view, const View& root, Pred pred) {
        if (!view || !isShown(*view, root)) return nullptr;
        if (auto t = std::dynamic_pointer_cast<T>(view))
            if (pred(*t)) return t;
        for (auto& s : view->subviews())
            if (auto found = findShown<T>(s, root, pred)) return found;
        return nullptr;
    }
};

}  // namespace norvi

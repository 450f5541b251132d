#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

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
    // right), as a person reads them.
    static std::string describeShown(const View& root);
    static std::string describeLine(const View& v, int depth);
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

#include "support/UiQuery.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace norvi {

bool isShownInTree(const View& view) {
    // A view counts as hidden when it or any ancestor up to the root is hidden or has an alpha of
    // 0 or less.
    for (const View* v = &view; v; v = v->superviewPointer())
        if (v->isHidden() || v->alpha() <= 0) return false;
    return true;
}

std::shared_ptr<View> findByTag(const std::shared_ptr<View>& root, std::int64_t tag) {
    return root ? root->viewWithTag(tag) : nullptr;
}

std::shared_ptr<Label> findLabel(const std::shared_ptr<View>& root, const std::string& text) {
    // findAll does not filter by visibility, so each candidate's ancestor chain is checked; a
    // label under a hidden parent is skipped.
    for (auto& l : findAll<Label>(root))
        if (l->text() == text && isShownInTree(*l)) return l;
    return nullptr;
}

std::shared_ptr<Label> findLabelContaining(const std::shared_ptr<View>& root, const std::string& text) {
    for (auto& l : findAll<Label>(root))
        if (l->text().find(text) != std::string::npos && isShownInTree(*l)) return l;
    return nullptr;
}

std::shared_ptr<Button> findButton(const std::shared_ptr<View>& root, const std::string& title) {
    for (auto& b : findAll<Button>(root))
        if (b->currentTitle() == title && isShownInTree(*b)) return b;
    return nullptr;
}

// The first shown match in depth-first order is tapped, so with two buttons of the same title only
// the earlier one gets the tap.
bool tapButton(const std::shared_ptr<View>& root, const std::string& title) {
    auto b = findButton(root, title);
    if (!b) return false;
    b->tap();
    return true;
}

namespace {
void collect(const std::shared_ptr<View>& v, std::vector<std::string>& out) {
    // A hidden or transparent view prunes its whole subtree here, unlike the finders, which check
    // each view's ancestors.
    if (v->isHidden() || v->alpha() <= 0) return;
    if (auto b = std::dynamic_pointer_cast<Button>(v)) {
        // currentTitle is optional: an absent or empty title adds nothing, but the button's
        // subviews are still visited.
        if (auto t = b->currentTitle(); t && !t->empty()) out.push_back(*t);
        for (auto& s : v->subviews())
            if (!s->isDescribedByParent()) collect(s, out);  // not its own title label again
        return;
    }
    if (auto l = std::dynamic_pointer_cast<Label>(v))
        if (!l->text().empty()) out.push_back(l->text());
    // Other views, labels included, recurse into all their subviews, so each parent's text comes
    // before its children's, in subview order.
    for (auto& s : v->subviews()) collect(s, out);
}
}  // namespace

std::vector<std::string> visibleTexts(const std::shared_ptr<View>& root) {
    std::vector<std::string> out;
    if (root) collect(root, out);
    return out;
}

}  // namespace norvi

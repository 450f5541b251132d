/*
 * Builds describe() text by a depth-first walk over the subviews. Each view that is not described
 * by its parent writes one line and places its subviews one level deeper. A view described by its
 * parent writes nothing, and its subviews stay at its own depth. A window's text ends with lines
 * for its alerts and sheets.
 */
#include "platform/ui/Describe.h"

#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"

namespace norvi {
namespace {

// The state parts are gathered first, then the line is written as two spaces per depth, the class,
// the frame and the parts.
void line(const View& v, int depth, std::string& out) {
    std::vector<std::string> parts;
    v.describeState(parts);
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += v.className() + " " + v.frame().toString();
    for (auto& p : parts) out += " " + p;
    out += "\n";
}

void walk(const View& v, int depth, const DescribeOptions& opt, std::string& out) {
    // With includeHidden false, a hidden view is skipped together with its whole subtree.
    if (v.isHidden() && !opt.includeHidden) return;
    int childDepth = depth;
    if (!v.isDescribedByParent()) {
        line(v, depth, out);
        childDepth = depth + 1;
    }
    for (auto& s : v.subviews()) walk(*s, childDepth, opt, out);
}

}  // namespace

std::string describe(const View& view, const DescribeOptions& options) {
    std::string out;
    // The root always gets a line at depth 0, even when it is described by its parent, and the
    // hidden check does not apply to it. Its subviews then start at depth 1.
    if (view.isDescribedByParent()) line(view, 0, out);
    if (view.isDescribedByParent()) {
        for (auto& s : view.subviews()) walk(*s, 1, options, out);
    } else {
        walk(view, 0, options, out);
    }
    // Alerts and sheets are written at depth 0, whatever the options say, and without their
    // subviews.
    if (view.isWindow()) {
        for (auto& a : AlertView::visibleAlerts()) line(*a, 0, out);
        for (auto& s : ActionSheet::visibleSheets()) line(*s, 0, out);
    }
    return out;
}

}  // namespace norvi

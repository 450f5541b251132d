#pragma once

#include <string>

namespace norvi {

class View;

struct DescribeOptions {
    // Hidden views are written with "hidden" (and their subviews) unless this is false.
    bool includeHidden = true;
};

// An indented text form of a view tree: one line per view, "Class (x, y, w, h) state...", children two
// spaces deeper. Parts a view describes itself (a button's title label, a cell's content view) are left
// out, their own added subviews are not. A window ends with its visible alerts and action sheets. No
// pointers and no times, so the text can be compared with a golden.
std::string describe(const View& view, const DescribeOptions& options = {});

}  // namespace norvi

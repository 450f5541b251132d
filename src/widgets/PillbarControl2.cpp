/*
 * Supplies the segmented control's twin with its own look and passes it to the shared base
 * constructors, with either the items or the frame.
 */
#include "widgets/PillbarControl2.h"

#include "core/Theme.h"

namespace norvi {

const PillbarControl::Look& PillbarControl2::pillbar2Look() {
    // A function-level static, because the base keeps only a reference to the look, so the look
    // must outlive every control.
    static const Look look{33,
                           {"normal_left2.png", "normal_middle2.png", "normal_right2.png", "selected_left2.png",
                            "selected_middle2.png", "selected_right2.png"},
                           Theme::accent(),
                           Color::white()};
    return look;
}

PillbarControl2::PillbarControl2(std::vector<Segment> items)
    : PillbarControl(pillbar2Look(), std::move(items), Rect()) {}

PillbarControl2::PillbarControl2(const Rect& frame) : PillbarControl(pillbar2Look(), {}, frame) {}

}  // namespace norvi

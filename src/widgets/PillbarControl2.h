#pragma once

#include "widgets/PillbarControl.h"

namespace norvi {

// The segmented control's twin for interface files: 33 high, its own joined-style images, white titles on
// the selected segment and orange titles on the others once the selection look is cleared.
class PillbarControl2 : public PillbarControl {
public:
    explicit PillbarControl2(std::vector<Segment> items);
    explicit PillbarControl2(const Rect& frame);
    std::string className() const override { return "PillbarControl2"; }

private:
    static const Look& pillbar2Look();
};

}  // namespace norvi

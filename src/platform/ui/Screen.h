#pragma once

#include "platform/graphics/Rect.h"

namespace norvi {

// The phone's screen: 320 x 568 points at scale 2 with a 20-point status bar, unless a test sets another.
class Screen {
public:
    static Screen& main();

    Rect bounds() const { return Rect(0, 0, size_.width, size_.height); }
    double scale() const { return scale_; }
    double statusBarHeight() const { return statusBarHeight_; }
    // The screen without the status bar.
    Rect applicationFrame() const { return Rect(0, statusBarHeight_, size_.width, size_.height - statusBarHeight_); }

    void setForTesting(Size size, double statusBarHeight = 20, double scale = 2);
    void resetForTesting() { setForTesting(Size(320, 568), 20, 2); }

private:
    Size size_{320, 568};
    double statusBarHeight_ = 20;
    double scale_ = 2;
};

}  // namespace norvi

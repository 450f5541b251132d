/*
 * A function-local static screen, created on first use, whose metrics tests may override.
 */
#include "platform/ui/Screen.h"

namespace norvi {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::setForTesting(Size size, double statusBarHeight, double scale) {
    size_ = size;
    statusBarHeight_ = statusBarHeight;
    scale_ = scale;
}

}  // namespace norvi

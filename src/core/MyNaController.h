#pragma once

#include <memory>

#include "platform/ui/NavigationController.h"

namespace norvi {

// The navigation stack of every tab and modal flow. Making the first one styles every navigation bar of
// the client: orange bar background, white tint, white titles and white bar-button titles.
class MyNaController : public NavigationController {
public:
    MyNaController();
    static std::shared_ptr<MyNaController> withRoot(const std::shared_ptr<ViewController>& root);
    std::string className() const override { return "MyNaController"; }

    // Applies the client-wide bar look (once per run).
    static void applyStyling();
    // Forgets that the look was applied (tests reset the bar appearance between cases).
    static void resetStylingForTesting();

    // The bar of a screen on system 7 and later: nothing laid out under the bars, and the screen's
    // navigation bar showing its title white, with a white shadow, in "HelveticaNeue-Bold" 18; opaque
    // unless the screen keeps it translucent.
    static void styleScreenBar(ViewController& screen, bool opaque = true);
};

}  // namespace norvi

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
};

}  // namespace norvi

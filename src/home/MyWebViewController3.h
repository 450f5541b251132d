#pragma once

#include <string>

#include "home/TabBrowserScreen.h"

namespace norvi {

// The mall tab's browser. It answers to the application state's isCityChanged3; after a change of city
// it reloads with a new tracker and bar, and its bar stays on the navigation bar after each load.
class MyWebViewController3 : public TabBrowserScreen {
public:
    std::string className() const override { return "MyWebViewController3"; }

protected:
    bool cityChanged(const GlobalVariables& app) const override;
    void clearCityChanged(GlobalVariables& app) override;
    void reloadAddressAfterCityChange() override { reloadWithNewProgressBar(); }
    bool dropsProgressBarAfterLoad() const override { return false; }
};

}  // namespace norvi

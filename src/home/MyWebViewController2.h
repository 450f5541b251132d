#pragma once

#include <string>

#include "home/TabBrowserScreen.h"

namespace norvi {

// The group-buy tab's browser (the home page also pushes it for its view-all rows and the web search).
// It answers to the application state's isCityChanged2; after a change of city it reloads through its
// existing tracker with no bar, and each finished or failed load takes its bar off the navigation bar.
class MyWebViewController2 : public TabBrowserScreen {
public:
    std::string className() const override { return "MyWebViewController2"; }

protected:
    bool cityChanged(const GlobalVariables& app) const override;
    void clearCityChanged(GlobalVariables& app) override;
    void reloadAddressAfterCityChange() override { reloadThroughExistingTracker(); }
    bool dropsProgressBarAfterLoad() const override { return true; }
};

}  // namespace norvi

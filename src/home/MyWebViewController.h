#pragma once

#include <optional>
#include <string>

#include "home/RoutedBrowserScreen.h"

namespace norvi {

// The general in-app browser: a web address (url) or, without one, an HTML text (content), titled with
// titleStr. Its bar has a back button (page back, else close) and a close button. Page links go through
// the link router.
class MyWebViewController : public RoutedBrowserScreen {
public:
    std::string className() const override { return "MyWebViewController"; }

    // The view of the interface file "MyWebViewController": a web view filling the screen.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // One page back when the page can go back, otherwise closeAction.
    void backAction();
    // Leaves the navigation stack, animated.
    void closeAction();
};

}  // namespace norvi

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "home/RoutedBrowserScreen.h"

namespace norvi {

class GlobalVariables;
class RefreshControl;

// The browser of a web tab (group-buy, mall): the bridged browser plus a pull-down refresh of the last
// page it loaded and a reload of its address, once, when the current city has changed since it was
// last shown. Its view is a web view filling the screen. Subclasses name their city-change flag and how
// the progress bar behaves.
class TabBrowserScreen : public RoutedBrowserScreen {
public:
    // The last main-frame web address the page was allowed to load; what a pull-down reloads.
    const std::optional<std::string>& curUrlStr() const { return curUrlStr_; }
    bool reloading() const { return reloading_; }
    bool isFirst() const { return isFirst_; }
    const std::shared_ptr<RefreshControl>& refreshHeaderView() const { return refreshHeaderView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Reloads the page (the pull-down's action).
    void loadMyView();

    bool webViewShouldStartLoad(WebView& webView, const WebRequest& request) override;
    void webViewDidStartLoad(WebView& webView) override;
    void webViewDidFinishLoad(WebView& webView) override;
    void webViewDidFailLoad(WebView& webView, const WebError& error) override;

protected:
    // The city-change flag of this tab in the application state.
    virtual bool cityChanged(const GlobalVariables& app) const = 0;
    virtual void clearCityChanged(GlobalVariables& app) = 0;
    // Loads url again after a change of city (only called for an address longer than 10 characters).
    virtual void reloadAddressAfterCityChange() = 0;
    // Whether a finished or failed load takes the progress bar off the navigation bar.
    virtual bool dropsProgressBarAfterLoad() const = 0;

    // Lets the existing tracker hear the web view again and loads url, without a bar on the navigation bar
    // (a new tracker and bar when there is none yet).
    void reloadThroughExistingTracker();
    // The full loading rule again: a new tracker and a new bar on the navigation bar.
    void reloadWithNewProgressBar();

private:
    void loadEnded();

    std::optional<std::string> curUrlStr_;
    std::shared_ptr<RefreshControl> refreshHeaderView_;
    bool reloading_ = false;
    bool isFirst_ = false;
};

}  // namespace norvi

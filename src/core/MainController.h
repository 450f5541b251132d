#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/DockController.h"
#include "core/LoginOutDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace norvi {

class GlobalVariables;
class MyWebViewController2;
class MyWebViewController3;

// The client's main screen: five tabs (home, group-buy, mall, account, cart), each a styled navigation
// stack, switched by the dock. The dock hides while a screen is pushed above a tab's root; each time a
// root shows again the two web-tab addresses are rebuilt from the domain, city and session. It answers
// the app-wide notifications "selectedIndex", "popToRootViewController" and "setBadge".
class MainController : public DockController,
                       public LoginOutDelegate,
                       public LoginOutDelegate2,
                       public NavigationControllerDelegate {
public:
    MainController() = default;
    ~MainController() override;
    std::string className() const override { return "MainController"; }

    void viewDidLoad() override;

    // Builds the five tabs in order.
    void addAllChildControllers();
    // The dock's background and its five items.
    void addDockItems();
    // Pops the selected tab's stack.
    void back();
    // Shows the home tab.
    void loginOutAction() override;

    // Notification handlers.
    void setBadge(const Notification& note);
    void selectedIndex(const Notification& note);
    void popToRootViewController(const Notification& note);

    void willShowViewController(NavigationController& nav, ViewController& vc, bool animated) override;
    void didShowViewController(NavigationController& nav, ViewController& vc, bool animated) override;

    const std::shared_ptr<ViewController>& adController() const { return adController_; }
    void setAdController(std::shared_ptr<ViewController> vc) { adController_ = std::move(vc); }
    const std::shared_ptr<MyWebViewController2>& myWebViewController2() const { return myWebViewController2_; }
    const std::shared_ptr<MyWebViewController3>& myWebViewController3() const { return myWebViewController3_; }
    const std::string& hostStr() const { return hostStr_; }
    const std::string& hostStr2() const { return hostStr2_; }
    GlobalVariables* norviApp() const { return norviApp_; }

    // The group-buy and mall addresses as the application state gives them now.
    static std::string groupBuyAddress(const GlobalVariables& app);
    static std::string mallAddress(const GlobalVariables& app);

private:
    std::shared_ptr<NavigationController> wrap(const std::shared_ptr<ViewController>& root);
    void rebuildWebAddresses();
    void registerObservers();

    std::shared_ptr<MyWebViewController2> myWebViewController2_;
    std::string hostStr_;
    std::shared_ptr<MyWebViewController3> myWebViewController3_;
    std::string hostStr2_;
    GlobalVariables* norviApp_ = nullptr;
    std::shared_ptr<ViewController> adController_;
    bool observing_ = false;
};

}  // namespace norvi

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/TempEnvironment.h"

namespace norvi {

class ManualClock;
class NavigationController;
class ViewController;
class Window;

// A test of screens: temporary documents, caches, keychain and resources, a fresh application state,
// the manual clock and a key window. showInNavigation() puts the screen under test into a styled
// navigation stack as the window's root; showAsRoot() makes a container (the tab shell) the root.
//
// At teardown the window and its screens are released, then the fixture checks that nothing outlived
// them: no pending timers, no requests in flight and no notification observers.
class AppFixture : public ::testing::Test {
protected:
    AppFixture();
    ~AppFixture() override;
    void SetUp() override;
    void TearDown() override;

    TempEnvironment& env() { return *env_; }
    ManualClock& clock();
    const std::shared_ptr<Window>& window() const { return window_; }

    // Points the settings file's "domain" at a server ("127.0.0.1:port") and starts a fresh application
    // state on it. Extra settings may be given too.
    void useServer(const std::string& domain, const std::map<std::string, std::string>& extra = {});

    std::shared_ptr<NavigationController> showInNavigation(const std::shared_ptr<ViewController>& screen);
    void showAsRoot(const std::shared_ptr<ViewController>& root);

    // Pumps the main loop (posted work and due timers) until the condition holds; fails the test after
    // the given real time (5 s by default). The manual clock does not move.
    bool runUntil(const std::function<bool()>& condition, double seconds = 5.0);
    // Moves the manual clock forward, firing what falls due.
    void advance(double seconds);

    // Closes every screen and alert; TearDown calls it before its checks, tests may call it earlier.
    void closeAll();

private:
    std::unique_ptr<TempEnvironment> env_;
    std::shared_ptr<Window> window_;
};

}  // namespace norvi

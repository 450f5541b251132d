#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "support/AppFixture.h"
#include "support/TestServer.h"

namespace norvi {

class GlobalVariables;
class NavigationController;
class ViewController;

// A screen in a navigation stack, talking to a test server on loopback: the application state points at
// the server, and the location service and the reverse geocoder stand-ins start (and end) clean.
class ScreenFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen as the root of a new stack (the previous stack, if any, closes).
    std::shared_ptr<NavigationController> show(const std::shared_ptr<ViewController>& screen);
    // Waits until no request is in flight and the screens have been told of every reply.
    void settle();
    // Waits until the server has seen n requests and the screens have been told of every reply.
    void answered(std::size_t n);
    static GlobalVariables& app();
    // A member signed in: user 7 "amy" with session "s1".
    static void signIn();
    // The newest alert's message ("" with none shown).
    static std::string alertText();
    // Closes every alert and forgets the queued ones.
    static void dismissAlerts();

    TestServer server;
    std::shared_ptr<NavigationController> nav;
};

}  // namespace norvi

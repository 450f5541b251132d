#pragma once

#include <cstddef>
#include <memory>

#include "core/GlobalVariables.h"
#include "home/HomeController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/ui/NavigationController.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"

namespace norvi {

// A home page in a navigation stack, talking to a test server; the location stand-ins start clean.
class HomeFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        LocationService::shared().resetForTesting();
        ReverseGeocoder::shared().resetForTesting();
        useServer(server.domain());
    }
    void TearDown() override {
        home.reset();
        nav.reset();
        AppFixture::TearDown();
        LocationService::shared().resetForTesting();
        ReverseGeocoder::shared().resetForTesting();
    }

    // A new home page as the root of a new stack (the previous page, if any, closes).
    void open(std::shared_ptr<ViewController> ad = nullptr) {
        home = std::make_shared<HomeController>();
        home->setAdController(std::move(ad));
        nav = showInNavigation(home);
    }
    // Waits until no request is in flight and the page has been told of every reply.
    void settle() {
        ASSERT_TRUE(runUntil([] { return HttpClient::shared().inFlightCount() == 0; }));
        RunLoop::main().drainPosted();
    }
    // Waits until the server has seen n requests and the page has been told of every reply.
    void answered(std::size_t n) {
        ASSERT_TRUE(runUntil([&] { return server.requestCount() >= n; }));
        settle();
    }
    // The first load of a page to its end: index, version, init (0.2 s of the clock).
    void firstLoad(std::shared_ptr<ViewController> ad = nullptr) {
        open(std::move(ad));
        answered(1);
        advance(0.1);
        answered(2);
        advance(0.1);
        answered(3);
    }
    static GlobalVariables& app() { return GlobalVariables::sharedInstance(); }

    TestServer server;
    std::shared_ptr<HomeController> home;
    std::shared_ptr<NavigationController> nav;
};

}  // namespace norvi

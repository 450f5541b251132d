#pragma once

#include <memory>

#include "core/GlobalVariables.h"
#include "home/HomeController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/ui/NavigationController.h"
#include "support/ScreenFixture.h"

namespace norvi {

// A home page in a navigation stack, talking to a test server; the location stand-ins start clean.
class HomeFixture : public ScreenFixture {
protected:
    void TearDown() override {
        home.reset();
        ScreenFixture::TearDown();
    }

    // A new home page as the root of a new stack (the previous page, if any, closes).
    void open(std::shared_ptr<ViewController> ad = nullptr) {
        home = std::make_shared<HomeController>();
        home->setAdController(std::move(ad));
        show(home);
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

    std::shared_ptr<HomeController> home;
};

}  // namespace norvi

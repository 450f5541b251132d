/*
 * Sets up each screen test against a loopback TestServer. SetUp points the application state at
 * the server's domain and resets the location and reverse-geocoding singletons, and TearDown
 * releases the navigation stack before the base teardown and then resets them again. settle() and
 * answered() pump the main loop until the client's transfers or the server's request count reach
 * the wanted state, then run the work that was posted.
 */
#include "support/ScreenFixture.h"

#include "core/GlobalVariables.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"

namespace norvi {

namespace {
void resetLocating() {
    LocationService::shared().resetForTesting();
    ReverseGeocoder::shared().resetForTesting();
}
}  // namespace

void ScreenFixture::SetUp() {
    AppFixture::SetUp();
    resetLocating();
    useServer(server.domain());
}

void ScreenFixture::TearDown() {
    // The stack is released first, so its screens are gone before the base fixture's teardown
    // runs.
    nav.reset();
    AppFixture::TearDown();
    resetLocating();
}

std::shared_ptr<NavigationController> ScreenFixture::show(const std::shared_ptr<ViewController>& screen) {
    nav = showInNavigation(screen);
    return nav;
}

void ScreenFixture::settle() {
    // No transfer in flight does not mean the screens have heard the replies: their reports may
    // still be posted on the main loop, and drainPosted runs them.
    ASSERT_TRUE(runUntil([] { return HttpClient::shared().inFlightCount() == 0; }));
    RunLoop::main().drainPosted();
}

void ScreenFixture::answered(std::size_t n) {
    // n is the total the server has recorded since it started or since its last clearRequests, not
    // a count of new requests.
    ASSERT_TRUE(runUntil([&] { return server.requestCount() >= n; }));
    settle();
}

GlobalVariables& ScreenFixture::app() { return GlobalVariables::sharedInstance(); }

void ScreenFixture::signIn() {
    app().setUserInfo("7", "amy", "pw", "", "", "");
    app().setSessionId("s1");
}

std::string ScreenFixture::alertText() {
    auto alert = AlertView::topAlert();
    // A shown alert with no message also reads as "".
    return alert ? alert->message().value_or("") : "";
}

void ScreenFixture::dismissAlerts() {
    AlertView::dismissAllForTesting();
    AlertQueue::shared().resetForTesting();
}

}  // namespace norvi

/*
 * Sets up and tears down each screen test around a temporary environment, the main run loop's
 * manual clock and a window the size of the main screen. SetUp clears toolkit state before the
 * application state and window are built; TearDown first releases the window and alerts and drains
 * posted work, then fails the test if timers, notification observers, picture waits or HTTP
 * requests are left, and only then resets the toolkit and deletes the environment. runUntil pumps
 * the loop against real time, while advance moves only the manual clock.
 */
#include "support/AppFixture.h"

#include <chrono>

#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/Window.h"
#include "support/RunUntil.h"

namespace norvi {

namespace {
// Called at both SetUp and TearDown, so each test starts and ends with cleared UI, styling and
// image-loader state.
void resetToolkit() {
    resetUiStateForTesting();
    MyNaController::resetStylingForTesting();
    ImageLoader::shared().resetForTesting();
}
}  // namespace

AppFixture::AppFixture() = default;
AppFixture::~AppFixture() = default;

void AppFixture::SetUp() {
    env_ = std::make_unique<TempEnvironment>();
    resetToolkit();
    RunLoop::main().useManualClock();
    // Called before the window exists, and again after each restart in useServer.
    GlobalVariables::sharedInstance();
    window_ = std::make_shared<Window>(Screen::main().bounds());
}

void AppFixture::TearDown() {
    closeAll();
    RunLoop::main().drainPosted();
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u) << "a timer or delayed call outlived its screen";
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(), 0u)
        << "a closed screen left a notification observer behind";
    EXPECT_EQ(ImageLoader::shared().waitingCount(), 0u) << "a closed screen still waits for a picture";
    // Requests in flight get up to 1 s of real time, with the loop pumped, to finish before this
    // counts as a failure.
    EXPECT_TRUE(::norvi::runUntil([] { return HttpClient::shared().inFlightCount() == 0; }, 1.0))
        << "a request is still in flight";
    resetToolkit();
    env_.reset();
}

ManualClock& AppFixture::clock() { return RunLoop::main().useManualClock(); }

void AppFixture::useServer(const std::string& domain, const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> settings = {
        {"host", ""},          {"domain", domain},    {"api", "mapi/index.php"},
        {"is_aes", "NO"},      {"aes_key", ""},       {"version_name", "1.0.0"},
        {"version_code", "1"}, {"app_name", "norvi"}, {"alipay_scheme", "norvi"},
    };
    // An extra entry replaces the default with the same key; e.g. {"is_aes", "YES"} overrides
    // "NO".
    for (const auto& [k, v] : extra) settings[k] = v;
    env_->writeSettings(settings);
    // The settings are written first, so the restarted application state reads the new domain.
    env_->restart();
    GlobalVariables::sharedInstance();
}

std::shared_ptr<NavigationController> AppFixture::showInNavigation(const std::shared_ptr<ViewController>& screen) {
    auto nav = MyNaController::withRoot(screen);
    showAsRoot(nav);
    return nav;
}

void AppFixture::showAsRoot(const std::shared_ptr<ViewController>& root) {
    window_->setRootViewController(root);
    window_->makeKeyAndVisible();
}

bool AppFixture::runUntil(const std::function<bool()>& condition, double seconds) {
    // The deadline uses steady_clock, so the manual clock, which does not move here, cannot end
    // the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "condition not met within " << seconds << " s";
            return false;
        }
        // Each pass runs the loop for at most 0.01 s, then checks the condition again.
        RunLoop::main().runOnce(0.01);
    }
    return true;
}

void AppFixture::advance(double seconds) { RunLoop::main().advanceBy(seconds); }

// window_ is checked, so a second call (TearDown after a test's own call) only clears alerts and
// drains posted work.
void AppFixture::closeAll() {
    AlertView::dismissAllForTesting();
    AlertQueue::shared().resetForTesting();
    if (window_) {
        // The root is detached before the window is released, then the drain below runs what the
        // closing screens posted.
        window_->setRootViewController(nullptr);
        window_.reset();
    }
    RunLoop::main().drainPosted();
}

}  // namespace norvi

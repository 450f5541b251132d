/*
 * Tests how a PlaceLocator drives the shared LocationService and ReverseGeocoder fakes, with
 * simulated time from the fixture's advance() and posted work run through the main RunLoop. Each
 * case builds a fresh locator around a delegate and calls start, startFor, scheduleStop,
 * stopLocation or leave on it. It then checks the service's switches and observer count, the app()
 * state's position and locate name, and the delegate calls. The services are singletons shared
 * across cases, so a case either resets them or relies on replacing the previous locator.
 */
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "core/PlaceLocator.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

// Records the city of each placeLocated call, so a test can count how many places reached the
// delegate.
struct Places : PlaceLocatorDelegate {
    std::vector<std::string> cities;
    void placeLocated(const AddressComponent& place) override { cities.push_back(place.city); }
};

class PlaceLocatorTest : public ScreenFixture {
protected:
    // The locator goes before the fixture's own teardown, so whatever it undoes when destroyed
    // happens first; the destruction checks below show it restoring the service.
    void TearDown() override {
        locator.reset();
        ScreenFixture::TearDown();
    }
    // Sets the geocoder's default reply, which every later request gets until resetForTesting.
    static void answer(const std::string& address, const AddressComponent& place) {
        ReverseGeocoder::shared().setDefaultAnswer(address, place);
    }
    // Draining the posted work runs the fix's handling and any geocoder reply it posts before the
    // caller checks state.
    void moveTo(double lat, double lng) {
        LocationService::shared().simulateLocation(lat, lng);
        RunLoop::main().drainPosted();
    }

    std::shared_ptr<Places> places = std::make_shared<Places>();
    // Reassigning this in a case destroys the previous locator, which is how each case starts
    // clean.
    std::shared_ptr<PlaceLocator> locator = std::make_shared<PlaceLocator>(places);
};

// A list screen's locating: 15 s from its appearance, a start per page request, a stop 10 s after each
// reply, 15 s from a "locate again". Only the stop scheduled last counts.
TEST_F(PlaceLocatorTest, OnlyTheLastScheduledStopIsInForce) {
    // seconds is used by StartFor, StopIn and Advance; on is the expected state after the step, so
    // it defaults to locating.
    struct Step {
        enum Kind { Start, StartFor, StopIn, Advance } kind;
        double seconds = 0;
        bool on = true;  // the service's locating after the step
    };
    using S = Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"appearing stops after 15 s",
         {{S::StartFor, 15}, {S::Advance, 14.9}, {S::Advance, 0.1, false}, {S::Advance, 30, false}}},
        {"a page request cancels the appearance's stop, its reply stops 10 s later",
         {{S::StartFor, 15},
          {S::Advance, 5},
          {S::Start},
          {S::Advance, 20},
          {S::StopIn, 10},
          {S::Advance, 9.9},
          {S::Advance, 0.1, false}}},
        {"a late locate-again is not cut short by the appearance's stop",
         {{S::StartFor, 15}, {S::Advance, 10}, {S::StartFor, 15}, {S::Advance, 14.9}, {S::Advance, 0.1, false}}},
        {"a late locate-again is not cut short by a reply's stop",
         {{S::Start},
          {S::StopIn, 10},
          {S::Advance, 8},
          {S::StartFor, 15},
          {S::Advance, 14.9},
          {S::Advance, 0.2, false}}},
        {"a reply's stop after a locate-again replaces it",
         {{S::StartFor, 15}, {S::Advance, 1}, {S::StopIn, 10}, {S::Advance, 9.9}, {S::Advance, 0.1, false}}},
        {"a stop scheduled again starts again",
         {{S::Start}, {S::StopIn, 10}, {S::Advance, 5}, {S::StopIn, 10}, {S::Advance, 9.9}, {S::Advance, 0.1, false}}},
    };
    auto& service = LocationService::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Example, second case: startFor(15) at t=0, advance to t=5, then start() cancels the stop
        // due at 15; at t=25 it is still on; scheduleStop(10) sets t=35, so t=34.9 is on and t=35
        // is off.
        locator = std::make_shared<PlaceLocator>(places);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            switch (s.kind) {
                case S::Start:
                    locator->start();
                    break;
                case S::StartFor:
                    locator->startFor(s.seconds);
                    break;
                case S::StopIn:
                    locator->scheduleStop(s.seconds);
                    break;
                case S::Advance:
                    advance(s.seconds);
                    break;
            }
            // All four must agree: location and heading updates run together, and while on the
            // locator is the service's single observer.
            EXPECT_EQ(service.isUpdatingLocation(), s.on) << "after step " << i;
            EXPECT_EQ(service.isUpdatingHeading(), s.on) << "after step " << i;
            EXPECT_EQ(locator->isLocating(), s.on) << "after step " << i;
            EXPECT_EQ(service.observerCount(), s.on ? 1u : 0u) << "after step " << i;
        }
        // Leaving must clear any pending stop, even in cases where locating already ended.
        locator->leave();
        EXPECT_FALSE(locator->isStopPending());
    }
}

// Each case turns on what another screen had running before the locator starts. The stop then must
// switch off only what the locator itself switched on.
TEST_F(PlaceLocatorTest, TurnsOffOnlyWhatItTurnedOn) {
    struct Case {
        bool locationOn, headingOn;  // the home page's locating before the start
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    auto& service = LocationService::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.locationOn) + std::to_string(c.headingOn));
        service.resetForTesting();
        if (c.locationOn) service.startUpdatingLocation();
        if (c.headingOn) service.startUpdatingHeading();
        locator = std::make_shared<PlaceLocator>(places);
        locator->startFor(15);
        locator->start();  // a second start while locating changes nothing of what is turned off
        locator->scheduleStop(15);
        // The scheduleStop(15) is the last stop scheduled, so it is the one that fires here.
        advance(15);
        EXPECT_EQ(service.isUpdatingLocation(), c.locationOn);
        EXPECT_EQ(service.isUpdatingHeading(), c.headingOn);
        // A locator that goes while locating leaves the service as it found it.
        locator->start();
        // Destroying the locator while it locates must undo its own start and drop its observer.
        locator.reset();
        EXPECT_EQ(service.isUpdatingLocation(), c.locationOn);
        EXPECT_EQ(service.isUpdatingHeading(), c.headingOn);
        EXPECT_EQ(service.observerCount(), 0u);
    }
}

// An errorCode of 0 means no failure is set. asked is the coordinate the single geocoder request
// must carry. The first two cases expect the same name even though their address texts differ.
TEST_F(PlaceLocatorTest, GeocodesThePositionIntoLocateName) {
    struct Case {
        const char* name;
        double lat, lng;
        int errorCode;
        std::string address;
        bool takesPlaces;
        std::optional<std::string> locateName;
        Coordinate asked;
    } cases[] = {
        {"a place", 24.48, 118.09, 0, "厦门市思明区中山路1号", true, "思明区中山路1号", {24.48, 118.09}},
        {"half a position asks for (0, 0)", 24.48, 0, 0, "某地", true, "思明区中山路1号", {0, 0}},
        {"a failed answer", 24.48, 118.09, 4, "厦门市", true, std::nullopt, {24.48, 118.09}},
        {"no address text", 24.48, 118.09, 0, "", true, std::nullopt, {24.48, 118.09}},
        {"a search list takes no place", 24.48, 118.09, 0, "厦门市", false, std::nullopt, {24.48, 118.09}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app().setLocateName(std::nullopt);
        places->cities.clear();
        ReverseGeocoder::shared().resetForTesting();
        answer(c.address, AddressComponent{"福建省", "厦门市", "思明区", "中山路", "1号"});
        // Every answer then fails with this code; the case expects no name and no place.
        if (c.errorCode != 0) ReverseGeocoder::shared().setFailure(c.errorCode);
        locator = std::make_shared<PlaceLocator>(places);
        locator->setTakesPlaces(c.takesPlaces);
        locator->start();
        moveTo(c.lat, c.lng);
        // The app state keeps the position as 32-bit floats, so the doubles are cast before
        // comparing.
        EXPECT_EQ(app().latitude(), static_cast<float>(c.lat));
        EXPECT_EQ(app().longitude(), static_cast<float>(c.lng));
        // One fix leads to exactly one geocoder request.
        ASSERT_EQ(ReverseGeocoder::shared().requests().size(), 1u);
        // The stored position is asked for: 32-bit floats, as the application state keeps them.
        EXPECT_EQ(ReverseGeocoder::shared().requests()[0].latitude, static_cast<float>(c.asked.latitude));
        EXPECT_EQ(ReverseGeocoder::shared().requests()[0].longitude, static_cast<float>(c.asked.longitude));
        EXPECT_EQ(app().locateName(), c.locateName);
        // The delegate hears a place exactly when a name was set. With takesPlaces false it hears
        // none and no name is set.
        EXPECT_EQ(places->cities.size(), c.locateName ? 1u : 0u);
        locator->leave();
    }
}

// Each case sets whether a reply still in flight when locating ends reaches the name. With
// KeepAnswers and stopLocation it does. Leaving drops it, and DropAnswers drops it at the stop.
TEST_F(PlaceLocatorTest, AnswersOnTheirWayAtAStopAreKeptOrDropped) {
    struct Case {
        PlaceLocator::AtStop atStop;
        bool leave;
        bool taken;
    } cases[] = {
        {PlaceLocator::AtStop::KeepAnswers, false, true},
        {PlaceLocator::AtStop::KeepAnswers, true, false},
        {PlaceLocator::AtStop::DropAnswers, false, false},
    };
    answer("厦门市思明区", AddressComponent{"", "厦门市", "思明区", "", ""});
    for (const auto& c : cases) {
        app().setLocateName(std::nullopt);
        locator = std::make_shared<PlaceLocator>(places, c.atStop);
        locator->start();
        LocationService::shared().simulateLocation(24.48, 118.09);
        // A single pass handles the fix and leaves the geocoder reply posted, so the stop or leave
        // happens between the two.
        RunLoop::main().runOnce(0);  // the position arrives; the answer is still on its way
        if (c.leave) {
            locator->leave();
        } else {
            locator->stopLocation();
        }
        // Delivers the reply that was in flight; whether it sets the name is what the case checks.
        RunLoop::main().drainPosted();
        EXPECT_EQ(app().locateName().has_value(), c.taken);
        // Stopped: later moves are not heard.
        app().setLocateName(std::nullopt);
        // After a stop or leave the locator no longer observes, so a new fix sets no name.
        moveTo(24.5, 118.1);
        EXPECT_FALSE(app().locateName());
    }
}

TEST_F(PlaceLocatorTest, HeaderTextNamesThePlaceOrSaysItIsLocating) {
    // Both no name and an empty name show the locating prompt; any other text gets the prefix.
    EXPECT_EQ(PlaceLocator::headerText(std::nullopt), "正在定位...");
    EXPECT_EQ(PlaceLocator::headerText(""), "正在定位...");
    EXPECT_EQ(PlaceLocator::headerText("思明区中山路1号"), "当前：思明区中山路1号");
}

// A map screen follows the phone through the locator: each position and heading once the application state
// holds it, and its own locating starting, stopping and failing (the service running for another screen
// before is no start of this one's).
TEST_F(PlaceLocatorTest, AFollowingScreenHearsPositionsHeadingsAndItsLocatingTurns) {
    // Each callback is recorded as text. The position entry also reads the stored latitude at call
    // time, which shows the app state is updated before positionChanged runs.
    struct Follower : PlaceLocatorDelegate {
        std::vector<std::string> heard;
        void positionChanged(const Coordinate& c) override {
            heard.push_back("position " + std::to_string(static_cast<int>(c.latitude)) + " stored " +
                            std::to_string(static_cast<int>(GlobalVariables::sharedInstance().latitude())));
        }
        void headingChanged(const Coordinate& c, double h) override {
            heard.push_back("heading " + std::to_string(static_cast<int>(h)) + " at " +
                            std::to_string(static_cast<int>(c.latitude)));
        }
        void locatingStarted() override { heard.push_back("started"); }
        void locatingStopped() override { heard.push_back("stopped"); }
        void locatingFailed(int code) override { heard.push_back("failed " + std::to_string(code)); }
    };
    auto follower = std::make_shared<Follower>();
    auto follow = std::make_shared<PlaceLocator>(follower);
    follow->start();
    follow->start();  // still locating: no second start
    // Position, heading and failure are all posted, and drainPosted delivers them in order.
    moveTo(26, 119);
    LocationService::shared().simulateHeading(90);
    LocationService::shared().simulateFailure(3);
    RunLoop::main().drainPosted();
    // Only the first stop is heard. The failure after it reaches no one, since the locator is no
    // longer observing.
    follow->stopLocation();
    follow->stopLocation();  // already stopped
    LocationService::shared().simulateFailure(4);
    RunLoop::main().drainPosted();
    // The two starts give one "started". The 26 stored with the position confirms the order, and
    // failure 4 is absent.
    EXPECT_EQ(follower->heard, (std::vector<std::string>{"started", "position 26 stored 26", "heading 90 at 26",
                                                         "failed 3", "stopped"}));
}

}  // namespace
}  // namespace norvi

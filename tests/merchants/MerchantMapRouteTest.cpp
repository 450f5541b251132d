// The route list: the first search, what each mode does with each answer code, swapping the ends, the
// list that only ever holds routes of the chosen mode, the destination's address, and the rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantMapRouteCell.h"
#include "merchants/MerchantMapRouteController.h"
#include "merchants/MerchantMapRouteDetailsController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/RouteSearch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/RouteLines.h"
#include "support/ScreenFixture.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

// Drives MerchantMapRouteController through ScreenFixture with canned RouteSearch answers and a
// captured log. A test sets answers per mode and opens the screen, which sends a transit search at
// once. It then drains the main run loop, because answers arrive only as posted tasks. kModes lets
// helpers give all three modes the same answer. SetUp puts the user at (39.9, 116.4) in 北京 and
// store() puts the store at (39.95, 116.45), so sent plans can be compared exactly. Tests check
// sent plans, log lines, the route array, rows, alerts and button images.
constexpr RouteMode kModes[] = {RouteMode::Transit, RouteMode::Driving, RouteMode::Walking};

class MerchantMapRouteTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Cleared before each test so answers, refusals and sent plans from an earlier test don't
        // carry over.
        RouteSearch::resetForTesting();
        // Every log line is appended to lines in order, so tests can compare console output
        // exactly.
        setLogSinkForTesting([this](std::string_view line) { lines.emplace_back(line); });
        app().setLatitude(39.9f);
        app().setLongitude(116.4f);
        app().setLocateCityName2(std::string("北京"));
    }
    void TearDown() override {
        // The sink captures this, so it is removed before the fixture goes away.
        setLogSinkForTesting(nullptr);
        ScreenFixture::TearDown();
        RouteSearch::resetForTesting();
    }

    // Ypoint is the latitude and Xpoint the longitude: the first test expects the plan to end at
    // (39.95, 116.45).
    static std::shared_ptr<Merchant> store(const std::string& address = "东城区王府井大街88号") {
        auto merchant = std::make_shared<Merchant>();
        merchant->setAddress(address);
        merchant->setYpoint(39.95f);
        merchant->setXpoint(116.45f);
        return merchant;
    }
    // The default merchant is built anew at each call. Showing the screen is what sends the first
    // search, as the first test checks straight after open().
    std::shared_ptr<MerchantMapRouteController> open(std::shared_ptr<Merchant> merchant = store()) {
        auto screen = std::make_shared<MerchantMapRouteController>();
        screen->setMerchant(std::move(merchant));
        show(screen);
        return screen;
    }
    // Route i gets the given number of steps and a distance of 1000 * (i + 1). Three routes are
    // therefore 1000, 2000 and 3000, shown as 1.00, 2.00 and 3.00公里.
    static RouteSearchResult routes(int count, int steps = 2) {
        RouteSearchResult result;
        for (int i = 0; i < count; ++i) result.routes.push_back(routeLineOf(steps, 1000 * (i + 1)));
        return result;
    }
    // With the default count of 0, every mode answers with the code and an empty route list.
    static void answerAll(int code, int count = 0) {
        for (RouteMode mode : kModes) {
            auto result = routes(count);
            result.errorCode = code;
            RouteSearch::setAnswer(mode, result);
        }
    }
    // False when the table has no refresh control at all.
    static bool refreshing(const MerchantMapRouteController& screen) {
        auto header = screen.myTableView()->refreshControl();
        return header && header->isRefreshing();
    }
    // Joins the class name, serial number and transit message with single spaces; a cell that is
    // not a MerchantMapRouteCell gives an empty string.
    static std::string rowText(const MerchantMapRouteController& screen, int row) {
        auto cell =
            std::dynamic_pointer_cast<MerchantMapRouteCell>(screen.myTableView()->cellForRowAtIndexPath({0, row}));
        return cell ? cell->className() + " " + cell->serialNum()->text() + " " + cell->transitMessage()->text() : "";
    }

    std::vector<std::string> lines;
};

TEST_F(MerchantMapRouteTest, OpensWithATransitSearchFromTheUserToTheStore) {
    answerAll(RouteSearch::kNoError, 3);
    auto screen = open();
    EXPECT_EQ(screen->navigationItem().title(), std::optional<std::string>("查看线路"));
    EXPECT_EQ(screen->destinationLabel()->text(), "东城区王府井大街88号");
    // Opening sends exactly one plan, in transit mode, from the user's stored position to the
    // store's point.
    ASSERT_EQ(RouteSearch::sentPlans().size(), 1u);
    const RoutePlan& plan = RouteSearch::sentPlans()[0];
    EXPECT_EQ(plan.mode, RouteMode::Transit);
    EXPECT_EQ(plan.from, (Coordinate{39.9f, 116.4f}));
    EXPECT_EQ(plan.to, (Coordinate{39.95f, 116.45f}));
    EXPECT_EQ(plan.city, "北京");
    EXPECT_EQ(lines, std::vector<std::string>{"bus检索发送成功"});
    // The indicator stays on until the posted answer is drained.
    EXPECT_TRUE(refreshing(*screen));
    // The chosen mode's button shows its click image, the others their normal image.
    EXPECT_EQ(screen->transitBtn()->imageForState(ControlState::Normal)->name(), "map_transit_click.png");
    EXPECT_EQ(screen->walkBtn()->imageForState(ControlState::Normal)->name(), "map_walk_normal.png");

    RunLoop::main().drainPosted();
    EXPECT_FALSE(refreshing(*screen));
    ASSERT_EQ(screen->transitRouteArray().size(), 3u);
    EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 3);
    // The third row shows serial 03 and the third route's 3000, written as 3.00公里.
    EXPECT_EQ(rowText(*screen, 2), "MerchantMapRouteTransitCell 03 10分   |   3.00公里");
    auto cell = screen->myTableView()->cellForRowAtIndexPath({0, 0});
    EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_EQ(screen->myTableView()->rectForRowAtIndexPath({0, 1}).height(), 55);
}

TEST_F(MerchantMapRouteTest, EachModeTakesEachAnswerCodeItsOwnWay) {
    // Mode 0 is transit, 1 driving, 2 walking; an empty alert or line means none is expected. Per
    // the table, code 2 leaves every mode silent and only transit alerts on 6. Driving logs the
    // not-found line on 6 and 9, and transit and walking log it on 4.
    struct Case {
        int mode;  // the button chosen after the first transit list arrived
        int code;
        bool replaced;  // the list holds the new routes
        const char* alert;
        const char* line;  // the console line after the send line, or ""
    } cases[] = {
        {0, 0, true, "", ""},
        {0, 2, false, "", ""},
        {0, 6, false, "商家距离很近，建议步行", ""},
        {0, 4, false, "", "抱歉，未找到结果"},
        {1, 0, true, "", ""},
        {1, 2, false, "", ""},
        {1, 6, false, "", "抱歉，未找到结果"},
        {1, 9, false, "", "抱歉，未找到结果"},
        {2, 0, true, "", ""},
        {2, 2, false, "", ""},
        {2, 6, false, "", ""},
        {2, 4, false, "", "抱歉，未找到结果"},
    };
    // Each case starts over with one transit route on opening. Then every mode answers the case's
    // code with four routes, and the log is cleared so only the new search's lines are counted.
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " code " + std::to_string(c.code));
        RouteSearch::resetForTesting();
        answerAll(RouteSearch::kNoError, 1);
        auto screen = open();
        RunLoop::main().drainPosted();
        ASSERT_EQ(screen->transitRouteArray().size(), 1u);
        answerAll(c.code, 4);
        lines.clear();
        if (c.mode == 0) screen->transitAction();
        if (c.mode == 1) screen->drivingAction();
        if (c.mode == 2) screen->walkAction();
        RunLoop::main().drainPosted();
        EXPECT_FALSE(refreshing(*screen));
        // A kept list still holds the single transit route only for transit. Picking driving or
        // walking empties the list at once, so for them a rejected answer leaves 0: {1, 2} expects
        // 0, {0, 2} expects 1.
        EXPECT_EQ(screen->transitRouteArray().size(), c.replaced ? 4u : (c.mode == 0 ? 1u : 0u));
        auto alerts = AlertView::visibleAlerts();
        if (*c.alert) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0]->message(), std::optional<std::string>(c.alert));
        } else {
            EXPECT_TRUE(alerts.empty());
        }
        // The send line always comes first; a second line appears only when the case names one.
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines.size(), *c.line ? 2u : 1u);
        if (*c.line) {
            EXPECT_EQ(lines[1], c.line);
        }
        // Dismissed so the next case starts with no visible alert.
        AlertView::dismissAllForTesting();
    }
}

TEST_F(MerchantMapRouteTest, ANewModeNeverShowsTheRoutesOfTheOldOne) {
    // Only transit has an answer, so the driving and walking searches find nothing.
    RouteSearch::setAnswer(RouteMode::Transit, routes(3));
    auto screen = open();
    RunLoop::main().drainPosted();
    ASSERT_EQ(screen->myTableView()->numberOfRowsInSection(0), 3);

    // Driving finds nothing: the transit routes are not drawn as driving rows.
    screen->drivingAction();
    // The rows are gone at once, before any answer is drained.
    EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 0);
    RunLoop::main().drainPosted();
    EXPECT_TRUE(screen->transitRouteArray().empty());

    // A transit answer that comes after walking was chosen is dropped, also when walking finds nothing.
    screen->transitAction();
    screen->walkAction();
    RunLoop::main().drainPosted();
    EXPECT_TRUE(screen->transitRouteArray().empty());
    EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 0);
    // Five steps tell this walking route apart from the two-step routes given elsewhere.
    RouteSearch::setAnswer(RouteMode::Walking, routes(1, 5));
    screen->walkAction();
    RunLoop::main().drainPosted();
    ASSERT_EQ(screen->transitRouteArray().size(), 1u);
    EXPECT_EQ(screen->transitRouteArray()[0].steps.size(), 5u);
    // Walking rows use a narrower separator than the transit row in the first test.
    EXPECT_EQ(rowText(*screen, 0), "MerchantMapRouteWalkCell 01 10分  |  1.00公里");
}

TEST_F(MerchantMapRouteTest, SwappingTwiceRestoresTheEndsAndSearchesTwice) {
    answerAll(RouteSearch::kNoError, 1);
    auto screen = open();
    // The driving search is the second plan; the two swaps below send the third and fourth.
    screen->drivingAction();
    const Coordinate mine{39.9f, 116.4f}, store{39.95f, 116.45f};
    // Tapping the button and calling changeAction flip changePosition between 1 and 0. The start
    // button and the destination label trade the rows at 24 and 65.
    ASSERT_TRUE(tapButton(screen->view(), "⇅"));
    EXPECT_EQ(screen->changePosition(), 1);
    EXPECT_EQ(screen->startButton()->frame().y(), 65);
    EXPECT_EQ(screen->destinationLabel()->frame().y(), 24);
    screen->changeAction();
    EXPECT_EQ(screen->changePosition(), 0);
    EXPECT_EQ(screen->startButton()->frame().y(), 24);
    EXPECT_EQ(screen->destinationLabel()->frame().y(), 65);

    const auto& plans = RouteSearch::sentPlans();
    ASSERT_EQ(plans.size(), 4u);
    // The swapped search keeps driving mode and runs from the store to the user; the second swap
    // goes back to user-to-store.
    EXPECT_EQ(plans[2].mode, RouteMode::Driving);
    EXPECT_EQ(plans[2].from, store);
    EXPECT_EQ(plans[2].to, mine);
    EXPECT_EQ(plans[3].from, mine);
    EXPECT_EQ(plans[3].to, store);
    // Once drained, the list holds the one route each answer carries.
    RunLoop::main().drainPosted();
    EXPECT_EQ(screen->transitRouteArray().size(), 1u);
}

TEST_F(MerchantMapRouteTest, ARefusedSendEndsTheIndicatorAndKeepsTheList) {
    answerAll(RouteSearch::kNoError, 2);
    auto screen = open();
    RunLoop::main().drainPosted();
    // From now on, a transit send is refused.
    RouteSearch::setRefused(RouteMode::Transit, true);
    lines.clear();
    // The swap resends in transit mode. The refusal logs the failure line, stops the indicator and
    // leaves the two routes from the first answer.
    screen->changeAction();
    EXPECT_EQ(lines, std::vector<std::string>{"bus检索发送失败"});
    EXPECT_FALSE(refreshing(*screen));
    EXPECT_EQ(screen->transitRouteArray().size(), 2u);
    // The pull-down shows the indicator without searching.
    screen->myTableView()->refreshControl()->userPulled();
    EXPECT_TRUE(refreshing(*screen));
    // Still only the plan sent on opening.
    EXPECT_EQ(RouteSearch::sentPlans().size(), 1u);
}

TEST_F(MerchantMapRouteTest, ADestinationWithoutAddressIsNamedByTheGeocoder) {
    // The geocoder's answer for (31.2, 121.5) is set before the screen asks.
    ReverseGeocoder::shared().setAnswer(31.2, 121.5, "黄浦区南京东路1号", {});
    auto screen = std::make_shared<MerchantMapRouteController>();
    // There is no merchant, so the destination comes from typeStr and the point set here, with
    // Ypoint as the latitude.
    screen->setTypeStr(1);
    screen->setXpoint(121.5f);
    screen->setYpoint(31.2f);
    show(screen);
    // The label stays empty until the geocoder's posted answer is drained.
    EXPECT_EQ(screen->destinationLabel()->text(), "");
    RunLoop::main().drainPosted();
    EXPECT_EQ(screen->destinationLabel()->text(), "黄浦区南京东路1号");
    EXPECT_EQ(ReverseGeocoder::shared().requests().front(), (Coordinate{31.2f, 121.5f}));
    // The route search ends at the same point the geocoder was asked about.
    EXPECT_EQ(RouteSearch::sentPlans().at(0).to, (Coordinate{31.2f, 121.5f}));

    // Half a position is asked for as (0, 0); a failed answer leaves the label.
    ReverseGeocoder::shared().resetForTesting();
    // From here on, every geocoder request fails with code 4.
    ReverseGeocoder::shared().setFailure(4);
    // A store with an empty address; loading its view also asks the geocoder.
    auto half = open(store(""));
    half->view();
    auto zeroX = std::make_shared<MerchantMapRouteController>();
    zeroX->setTypeStr(2);
    zeroX->setYpoint(31.2f);
    zeroX->setMerchantAddress(std::string());
    show(zeroX);
    RunLoop::main().drainPosted();
    EXPECT_EQ(ReverseGeocoder::shared().requests().back(), (Coordinate{0, 0}));
    EXPECT_EQ(zeroX->destinationLabel()->text(), "");
}

TEST_F(MerchantMapRouteTest, ARowOpensItsRouteOnTheMapOfItsMode) {
    // Each mode's row opens details whose routeType equals the mode's index.
    struct Case {
        int mode;
        int routeType;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        RouteSearch::resetForTesting();
        // Each mode's routes have 1 plus its enum value in steps: transit 1, driving 2, walking 3.
        // The step count shows which mode's route the details got.
        for (RouteMode mode : kModes) RouteSearch::setAnswer(mode, routes(2, 1 + static_cast<int>(mode)));
        auto screen = open();
        if (c.mode == 1) screen->drivingAction();
        if (c.mode == 2) screen->walkAction();
        RunLoop::main().drainPosted();
        // Row 1 is the second route, whose distance is 2000.
        screen->myTableView()->tapRow({0, 1});
        auto details = std::dynamic_pointer_cast<MerchantMapRouteDetailsController>(nav->topViewController());
        ASSERT_TRUE(details);
        EXPECT_EQ(details->routeType(), c.routeType);
        EXPECT_EQ(details->route().steps.size(), static_cast<std::size_t>(1 + c.mode));
        EXPECT_EQ(details->route().distance, 2000);
        AlertView::dismissAllForTesting();
    }
}

TEST_F(MerchantMapRouteTest, ResultsAreDroppedWhileAnotherScreenCoversTheList) {
    answerAll(RouteSearch::kNoError, 2);
    auto screen = open();
    RunLoop::main().drainPosted();
    // The walking search is answered while another screen is on top. Its routes are dropped, and
    // the list, emptied by the mode change, stays empty.
    screen->walkAction();
    nav->pushViewController(std::make_shared<ViewController>(), false);
    RunLoop::main().drainPosted();
    EXPECT_TRUE(screen->transitRouteArray().empty());
    nav->popViewControllerAnimated(false);
    // Once the list is on top again, the same answer fills it with both routes.
    screen->walkAction();
    RunLoop::main().drainPosted();
    EXPECT_EQ(screen->transitRouteArray().size(), 2u);
}

}  // namespace
}  // namespace norvi

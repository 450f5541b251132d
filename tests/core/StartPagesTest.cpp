/*
 * Checks the start screens shown before the shell: AdController for a single cached picture and
 * NewfeatureController for several paged pictures. Each test writes pictures into the documents
 * folder, stores the page count and the start-page records in the global settings, shows a start
 * screen as root and advances the test clock. It then reads which MainController the screen
 * presented and which GoodsDetailController, if any, that shell carries as its advert target.
 * Every path must present exactly one shell, after the automatic countdown or after a tap, with a
 * target only when the tapped picture has a record.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/AdController.h"
#include "core/Advs.h"
#include "core/GlobalVariables.h"
#include "core/MainController.h"
#include "core/NewfeatureController.h"
#include "deals/GoodsDetailController.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "support/AppFixture.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

// Builds a start-page record with a type and a data id. The tests expect a goods screen whose
// goodId is that id as a string.
Advs record(int type, int id) {
    Advs a;
    a.setType(type);
    a.setData_id(id);
    return a;
}

class StartPagesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useServer("shop.example.test");
    }
    void TearDown() override {
        // The start screens stay under the shell; let what they started run out before the checks.
        advance(10);
        AppFixture::TearDown();
    }

    // n cached pictures, pageCount n, and the start-page records.
    void cache(int n, std::vector<Advs> records) {
        for (int i = 0; i < n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "start_page_%d.jpg", i);
            // A 2×2 picture takes 16 bytes, four per pixel. Picture i is filled with the value
            // 40·i, so the pages differ.
            auto picture = Image::withPixels(2, 2, std::vector<std::uint8_t>(16, static_cast<std::uint8_t>(40 * i)));
            // An ASSERT here only leaves cache(), so the calling test carries on after a failed
            // write.
            ASSERT_TRUE(picture->writePng(Paths::document(name)));
        }
        auto& app = GlobalVariables::sharedInstance();
        app.setAppPageCount(std::to_string(n));
        app.sysCfg().setStart_page(std::move(records));
    }
    template <typename T>
    std::shared_ptr<T> show() {
        auto screen = std::make_shared<T>();
        showAsRoot(screen);
        return screen;
    }
    // The picture button of page i (the scroll view itself has tag 0 too).
    static std::shared_ptr<Button> picture(const std::shared_ptr<NewfeatureController>& pages, int i) {
        for (auto& v : pages->scroll()->subviews())
            if (auto b = std::dynamic_pointer_cast<Button>(v); b && b->tag() == i) return b;
        return nullptr;
    }
    // Null until the start screen has presented a MainController.
    std::shared_ptr<MainController> shell(const std::shared_ptr<ViewController>& start) const {
        return std::dynamic_pointer_cast<MainController>(start->presentedViewController());
    }
    std::shared_ptr<GoodsDetailController> target(const std::shared_ptr<ViewController>& start) const {
        auto s = shell(start);
        // Null when nothing is presented or when the target is not a GoodsDetailController.
        return s ? std::dynamic_pointer_cast<GoodsDetailController>(s->adController()) : nullptr;
    }
};

TEST_F(StartPagesTest, SinglePageWaitsFourSecondsThenZoomsAndFadesIntoTheShell) {
    cache(1, {record(21, 5)});
    auto ad = show<AdController>();
    auto button = ad->imaBtn();
    ASSERT_TRUE(button);
    EXPECT_EQ(ad->nibName().value_or(""), "AdController");
    // The hand-over is set up at once: 4 s wait, then 0.6 s of growing to twice the size and fading.
    auto grow = ViewAnimation::lastFor(*button, "frame");
    ASSERT_TRUE(grow);
    EXPECT_EQ(grow->delay, 4.0);
    EXPECT_EQ(grow->duration, 0.6);
    EXPECT_EQ(std::get<Rect>(grow->find(*button, "frame")->from), Rect(0, 0, 320, 568));
    // Twice the 320×568 size, kept centred: x = −320/2 = −160, y = −568/2 = −284, size 640×1136.
    EXPECT_EQ(std::get<Rect>(grow->find(*button, "frame")->to), Rect(-160, -284, 640, 1136));
    EXPECT_EQ(std::get<double>(grow->find(*button, "alpha")->to), 0.0);
    ASSERT_TRUE(button->backgroundImageForState(ControlState::Normal));
    EXPECT_EQ(button->backgroundImageForState(ControlState::Normal)->pixelWidth(), 2);
    advance(4.5);
    // At 4.5 s the animation is done but nothing is presented yet; the shell appears between 4.6
    // and 4.65 s.
    EXPECT_FALSE(ad->presentedViewController());
    EXPECT_EQ(button->alpha(), 0);
    EXPECT_EQ(button->frame(), Rect(-160, -284, 640, 1136));
    advance(0.15);
    auto s = shell(ad);
    ASSERT_TRUE(s);
    // The automatic hand-over sets no target, even though a record exists.
    EXPECT_FALSE(s->adController());
}

TEST_F(StartPagesTest, SinglePageTapPresentsTheShellOnceWithTheRecordsTarget) {
    // A tap during the wait, and a tap during the automatic animation: one shell, with the tapped target.
    for (double tapAt : {1.0, 4.3}) {
        SCOPED_TRACE(tapAt);
        cache(1, {record(21, 5)});
        auto ad = show<AdController>();
        // The tap at 1.0 s falls in the 4 s wait; the tap at 4.3 s falls inside the 0.6 s
        // animation that starts at 4.0.
        advance(tapAt);
        ad->imaBtn()->tap();
        advance(0.61);
        auto first = shell(ad);
        ASSERT_TRUE(first);
        auto goods = target(ad);
        ASSERT_TRUE(goods);
        EXPECT_EQ(goods->goodId().value_or(""), "5");
        // Six more seconds cover the automatic hand-over that would otherwise follow; the
        // presented shell must stay the same object.
        advance(6);
        EXPECT_EQ(shell(ad), first);
        // Clearing the root and running the clock out keeps one round's screen from acting in the
        // next round.
        window()->setRootViewController(nullptr);
        advance(10);
    }
}

TEST_F(StartPagesTest, SinglePageWithoutPictureOrRecordsStillLeadsOn) {
    // Only the count is set, with no picture file and no records, so the button has no image.
    GlobalVariables::sharedInstance().setAppPageCount("1");
    auto ad = show<AdController>();
    EXPECT_FALSE(ad->imaBtn()->backgroundImageForState(ControlState::Normal));
    ad->imaBtn()->tap();
    advance(0.61);
    ASSERT_TRUE(shell(ad));
    EXPECT_FALSE(shell(ad)->adController());
}

TEST_F(StartPagesTest, PagesCountDownAndHandOverAboutFourPointSixSecondsLater) {
    cache(3, {record(21, 5), record(21, 6), record(21, 7)});
    auto pages = show<NewfeatureController>();
    auto scroll = pages->scroll();
    ASSERT_TRUE(scroll);
    // The content spans three 320-wide pages: 3 × 320 = 960.
    EXPECT_EQ(scroll->contentSize(), Size(960, 0));
    EXPECT_TRUE(scroll->isPagingEnabled());
    auto pictures = findAll<Button>(scroll);
    // Three pictures and the one start button on the last.
    ASSERT_EQ(pictures.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(picture(pages, i));
        EXPECT_EQ(picture(pages, i)->frame(), Rect(320.0 * i, 0, 320, 568));
    }
    auto start = findButton(scroll, "立即体验");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->superview(), picture(pages, 2));
    EXPECT_EQ(start->bounds(), Rect(0, 0, 100, 35));
    EXPECT_NEAR(start->center().x, 160, 1e-9);
    // The start button sits at 80% of the 568 height: 454.4.
    EXPECT_NEAR(start->center().y, 568 * 0.8, 1e-9);
    // These are roughly rgb 252, 111, 7 divided by 255.
    EXPECT_EQ(start->currentTitleColor(), Color(0.988, 0.435, 0.0275));
    EXPECT_EQ(start->borderWidth(), 1);
    EXPECT_EQ(start->cornerRadius(), 4);
    EXPECT_EQ(pages->page()->numberOfPages(), 3);
    EXPECT_EQ(pages->timeSum(), 4);  // the first tick runs at once

    // Three ticks later the count is 1. The tick at 4 s ends the countdown, clears the timer and
    // fades out the scroll view, and the shell is presented about 0.6 s after that.
    advance(3.5);
    EXPECT_EQ(pages->timeSum(), 1);
    advance(0.5);  // the countdown ends at 4 s
    EXPECT_FALSE(pages->time());
    EXPECT_EQ(scroll->alpha(), 0);
    EXPECT_FALSE(pages->presentedViewController());
    advance(0.61);
    ASSERT_TRUE(shell(pages));
    EXPECT_FALSE(shell(pages)->adController());
}

TEST_F(StartPagesTest, ScrollingStopsTheCountdownAndTapsChooseTheRecord) {
    cache(2, {record(21, 5)});
    auto pages = show<NewfeatureController>();
    // Any drag stops the timer, so no hand-over happens even after 30 s.
    pages->scroll()->dragBy(10, 0);
    EXPECT_FALSE(pages->time());
    advance(30);
    EXPECT_FALSE(pages->presentedViewController());
    // A picture without a record does nothing; the first opens its goods.
    ASSERT_TRUE(picture(pages, 1));
    // Page 1 has no record, since only one was cached, so tapping it presents nothing.
    picture(pages, 1)->tap();
    advance(1);
    EXPECT_FALSE(pages->presentedViewController());
    ASSERT_TRUE(picture(pages, 0));
    picture(pages, 0)->tap();
    advance(0.3);
    pages->startMyApp();  // the start button during the tap's hand-over: still one shell, the tapped target
    advance(0.61);
    auto goods = target(pages);
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->goodId().value_or(""), "5");
}

TEST_F(StartPagesTest, MissingPictureEndsThePagesButTheDotsStillCountThem) {
    cache(1, {});
    // One picture is on disk but the count is 3. The pages stop at the first picture that is not
    // found, so only page 0's button exists, and the start button, which goes on the last page, is
    // never added.
    GlobalVariables::sharedInstance().setAppPageCount("3");
    auto pages = show<NewfeatureController>();
    EXPECT_EQ(findAll<Button>(pages->scroll()).size(), 1u);
    EXPECT_FALSE(findButton(pages->scroll(), "立即体验"));
    EXPECT_EQ(pages->page()->numberOfPages(), 3);
    // Without records a picture's tap hands over plainly.
    ASSERT_TRUE(picture(pages, 0));
    picture(pages, 0)->tap();
    advance(0.61);
    ASSERT_TRUE(shell(pages));
    EXPECT_FALSE(shell(pages)->adController());
}

}  // namespace
}  // namespace norvi

/*
 * Checks that a job run with a HUD on another thread hands its mode, label and progress changes to
 * the main run loop, and that the done callback runs while the overlay is still attached. The
 * fixture resets the main loop with a manual clock, and resets view animations, before and after
 * each test. Posted work therefore runs only when a test pumps or drains the loop. A
 * promise-backed gate holds the job open so a test can inspect the overlay mid-run. The second
 * test checks that many changes made before the loop runs merge into one posted hand-over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ProgressHUDJob.h"
#include "platform/ui/ViewAnimation.h"

namespace norvi {
namespace {

class HudJobTest : public ::testing::Test {
protected:
    // Resetting first keeps posted work or timers left by an earlier test from running here; the
    // manual clock means time moves only when a test moves it.
    void SetUp() override {
        RunLoop::main().resetForTesting();
        RunLoop::main().useManualClock();
        ViewAnimation::resetForTesting();
    }
    // Resetting again leaves no animations or posted work behind for the next test.
    void TearDown() override {
        ViewAnimation::resetForTesting();
        RunLoop::main().resetForTesting();
    }
    // Runs posted work until the condition holds (5 s of real time at most).
    static bool pumpUntil(const std::function<bool()>& condition) {
        // The deadline uses real time because the loop's own clock is manual and would never reach
        // it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Each round runs the loop once, and failing returns false so the caller's ASSERT
            // fails instead of the test hanging.
            RunLoop::main().runOnce(0.01);
        }
        return true;
    }
};

TEST_F(HudJobTest, ChangesReachTheOverlayOnTheMainLoopAndDoneRunsBeforeItHides) {
    auto cover = std::make_shared<View>(Rect{0, 0, 320, 568});
    auto hud = ProgressHUD::showHUDAddedTo(cover, false);
    hud->setRemoveFromSuperViewOnHide(true);
    std::promise<void> gate;
    // A shared_future can be copied into the job lambda, which std::future, being move-only,
    // cannot.
    auto opened = gate.get_future().share();
    bool doneRan = false;
    bool showingAtDone = false;
    hud->showWhileExecuting(
        [opened](ProgressHUDJob& job) {
            job.setMode(ProgressHUD::Mode::Determinate);
            job.setLabelText("正在初始化");
            for (int i = 1; i <= 4; ++i) job.setProgress(0.25f * static_cast<float>(i));
            // Blocking here keeps the job executing while the test reads the overlay's state.
            opened.wait();
        },
        [&] {
            doneRan = true;
            showingAtDone = ProgressHUD::HUDForView(cover) != nullptr;
        },
        false);
    // The weak pointer lets the test watch the overlay's lifetime without holding it alive itself.
    std::weak_ptr<ProgressHUD> weak = hud;
    hud.reset();  // the running job keeps its overlay

    ASSERT_TRUE(pumpUntil([&] {
        auto h = weak.lock();
        // Progress ends at 1.0 because the last of the four steps sets 0.25 * 4.
        return h && h->progress() == 1.0 && h->labelText() == "正在初始化";
    }));
    EXPECT_EQ(weak.lock()->mode(), ProgressHUD::Mode::Determinate);
    EXPECT_TRUE(weak.lock()->isExecuting());
    EXPECT_FALSE(doneRan);

    gate.set_value();
    ASSERT_TRUE(pumpUntil([&] { return doneRan; }));
    EXPECT_TRUE(showingAtDone);
    // setRemoveFromSuperViewOnHide(true) made hiding take the overlay off cover.
    EXPECT_EQ(ProgressHUD::HUDForView(cover), nullptr);
    cover.reset();
    // With cover gone and the job finished, nothing holds the HUD any more, so the weak pointer
    // must expire.
    ASSERT_TRUE(pumpUntil([&] { return weak.expired(); }));
}

TEST_F(HudJobTest, ChangesMadeBeforeTheLoopTakesThemCollapseIntoOneHandOver) {
    auto cover = std::make_shared<View>(Rect{0, 0, 320, 568});
    auto hud = ProgressHUD::showHUDAddedTo(cover, false);
    std::promise<void> reported;
    auto reportedDone = reported.get_future();
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    bool doneRan = false;
    hud->showWhileExecuting(
        [&reported, opened](ProgressHUDJob& job) {
            // Ten thousand updates give the loop many chances to receive separate posts if changes
            // were not merged.
            for (int i = 1; i <= 10000; ++i) job.setProgress(static_cast<float>(i) / 10000.0f);
            job.setLabelText("正在初始化");
            reported.set_value();
            opened.wait();
        },
        [&] { doneRan = true; }, false);
    ASSERT_EQ(reportedDone.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The loop has not run: every change waits in one posted hand-over.
    EXPECT_EQ(RunLoop::main().pendingPostedCount(), 1u);
    // Draining runs that single hand-over, which carries only the latest values: progress 10000 /
    // 10000 = 1.0 and the label.
    RunLoop::main().drainPosted();
    EXPECT_FLOAT_EQ(static_cast<float>(hud->progress()), 1.0f);
    EXPECT_EQ(hud->labelText(), "正在初始化");
    gate.set_value();
    ASSERT_TRUE(pumpUntil([&] { return doneRan; }));
    // Once done has run, the HUD is hidden.
    EXPECT_FALSE(hud->isShowing());
}

}  // namespace
}  // namespace norvi

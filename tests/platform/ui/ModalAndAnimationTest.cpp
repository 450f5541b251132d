/*
 * Exercises alerts, the alert queue, action sheets, progress overlays, view animations and the
 * text tree dump against a main run loop on a manual clock. The fixture resets the loop, switches
 * it to the manual clock, and clears the visible alert and sheet lists and the recorded
 * animations, both before and after each test. Delays and completions therefore run only as far as
 * a test moves time with advanceBy, never by waiting. Alerts and sheets are checked through their
 * shared static lists, and delegate and handler calls are checked through logs kept in call order.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Describe.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTesting();
        // The clock goes manual after the reset, so timers set up by hides and animations fire
        // only when a test advances it.
        RunLoop::main().useManualClock();
        AlertView::dismissAllForTesting();
        ActionSheet::dismissAllForTesting();
        ViewAnimation::resetForTesting();
    }
    // Cleared again at the end so the shared lists and animation records hold nothing from this
    // test once it finishes.
    void TearDown() override {
        AlertView::dismissAllForTesting();
        ActionSheet::dismissAllForTesting();
        ViewAnimation::resetForTesting();
        RunLoop::main().resetForTesting();
    }
};

// Records each delegate call in order. The dismissal entry adds " visible" if the alert still
// reports itself visible at that moment.
class AlertLog : public AlertViewDelegate {
public:
    std::vector<std::string> calls;
    void clickedButtonAtIndex(AlertView&, int i) override { calls.push_back("clicked " + std::to_string(i)); }
    void willDismissWithButtonIndex(AlertView&, int i) override { calls.push_back("will " + std::to_string(i)); }
    void didDismissWithButtonIndex(AlertView& a, int i) override {
        calls.push_back("did " + std::to_string(i) + (a.isVisible() ? " visible" : ""));
    }
};

TEST_F(ModalTest, AlertTellsItsDelegateAndLeavesTheList) {
    auto log = std::make_shared<AlertLog>();
    auto alert =
        std::make_shared<AlertView>("温馨提示", "服务器访问失败", log, "知道了", std::vector<std::string>{"重试"});
    EXPECT_FALSE(alert->tapButton(0));  // not shown yet
    alert->show();
    // Showing twice must not add a second entry; the size check of 1 below depends on this.
    alert->show();
    // A window made after the show still reports the alert, so the list does not depend on a
    // window existing when the alert is shown.
    auto window = std::make_shared<Window>();
    ASSERT_EQ(window->visibleAlerts().size(), 1u);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "重试");
    // With one cancel and one other button the indices are 0 and 1, so 2 is refused. The exact log
    // check below also proves it reached no delegate.
    EXPECT_FALSE(alert->tapButton(2));
    EXPECT_TRUE(alert->tapButton(1));
    // "did 1" carries no " visible", so the alert is already hidden when didDismiss runs.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"clicked 1", "will 1", "did 1"}));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(ModalTest, QueueShowsOneAlertAtATimeInOrder) {
    std::vector<std::string> ran;
    auto make = [&](const std::string& name) {
        auto a = std::make_shared<AlertView>();
        a->setMessage(name);
        // Button indices follow the order of addButton, so the first button is 0 and the second is
        // 1. The handler copies name, so each alert logs its own.
        a->addButton("取消", 0, [&ran, name](AlertView&, int) { ran.push_back(name + " no"); });
        a->addButton("确定", 2, [&ran, name](AlertView&, int) { ran.push_back(name + " yes"); });
        return a;
    };
    auto first = make("first"), second = make("second");
    AlertQueue::shared().add(first);
    AlertQueue::shared().add(second);
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::topAlert(), first);
    // Index 1 reads back the second argument given to its addButton.
    EXPECT_EQ(first->buttonKindAtIndex(1), 2);
    // The queued alert is not shown yet, so the tap is refused and its handler never runs; the
    // final log has no "second yes".
    EXPECT_FALSE(second->tapButton(1));  // not shown yet
    first->tapButton(1);
    EXPECT_EQ(AlertView::topAlert(), second);
    second->tapButton(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first yes", "second no"}));
    EXPECT_EQ(AlertQueue::shared().current(), nullptr);
}

TEST_F(ModalTest, ActionSheetNumbersDestructiveFirstCancelLast) {
    auto sheet = std::make_shared<ActionSheet>("分享", std::weak_ptr<ActionSheetDelegate>(), "取消", "删除",
                                               std::vector<std::string>{"微信", "微博"});
    // Numbering goes destructive first, then the others, then cancel: 1 destructive + 2 others
    // puts cancel at 3.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    // The sheet is listed even when shown in a bare view that belongs to no window.
    sheet->showInView(std::make_shared<View>());
    EXPECT_EQ(ActionSheet::visibleSheets().size(), 1u);
    EXPECT_TRUE(sheet->tapButton(3));
    EXPECT_TRUE(ActionSheet::visibleSheets().empty());
}

TEST_F(ModalTest, HudHidesAfterItsDelayOrAtOnce) {
    auto screen = std::make_shared<View>(Rect(0, 0, 320, 568));
    auto hud = ProgressHUD::showHUDAddedTo(screen, true);
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setLabelText("已收藏");
    hud->setRemoveFromSuperViewOnHide(true);
    // Hides 2.0 seconds out on the manual clock. The advances below reach 1.9 (still attached) and
    // then 2.0 (removed).
    hud->hide(true, 2.0);
    RunLoop::main().advanceBy(1.9);
    EXPECT_EQ(ProgressHUD::HUDForView(screen), hud);
    RunLoop::main().advanceBy(0.1);
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
    EXPECT_FALSE(hud->isShowing());

    auto now = ProgressHUD::showHUDAddedTo(screen, true);
    now->setRemoveFromSuperViewOnHide(true);
    // A zero delay removes the overlay with no clock advance, even though the hide is animated.
    now->hide(true, 0);
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);

    // A pending hide ends with its overlay.
    auto gone = ProgressHUD::showHUDAddedTo(screen, false);
    gone->hide(true, 5);
    gone->removeFromSuperview();
    // Dropping the last handle the test holds after detaching lets the count show that the
    // 5-second hide left no timer behind.
    gone.reset();
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);  // fades without completions leave nothing
}

// The text observers hear each overlay that comes to tell something, wherever it lies and however soon it
// goes: as it shows with a text, and as its text changes while it shows; never a bare spinner, an unchanged
// text, an overlay not showing, or after their removal.
TEST_F(ModalTest, HudTellsItsTextObserversEachTextItShows) {
    std::vector<std::string> heard, second;
    const int token = ProgressHUD::addTextObserver(
        [&](const ProgressHUD& hud) { heard.push_back(hud.labelText() + "|" + hud.detailsLabelText()); });
    // Declared before the lambda so the lambda can capture it by reference and read the token
    // assigned after registration.
    int secondToken = 0;
    // One that removes itself while told: told once, and the others still are.
    secondToken = ProgressHUD::addTextObserver([&](const ProgressHUD& hud) {
        second.push_back(hud.labelText());
        // Removes itself during notification; the log holds a single entry, and the first observer
        // keeps hearing later texts.
        ProgressHUD::removeTextObserver(secondToken);
    });
    auto detached = std::make_shared<View>(Rect(0, 0, 320, 568));  // on no window: heard all the same
    auto spinner = ProgressHUD::showHUDAddedTo(detached, true);
    // A bare spinner with no text tells nothing.
    EXPECT_TRUE(heard.empty());
    spinner->setLabelText("保存中");
    // The same text again is not reported; the log has just one "保存中|".
    spinner->setLabelText("保存中");
    // A details change reports both parts joined by "|".
    spinner->setDetailsLabelText("1/2");
    spinner->hide(false);
    spinner->setLabelText("已保存");  // hidden: tells nothing
    // Showing again reports the text that was set while it was hidden.
    spinner->show(false);             // shown again with its text
    auto quiet = std::make_shared<ProgressHUD>(Rect(0, 0, 100, 100));
    // An overlay never shown stays silent until show() below.
    quiet->setLabelText("未显示");  // not shown yet
    EXPECT_EQ(heard, (std::vector<std::string>{"保存中|", "保存中|1/2", "已保存|1/2"}));
    EXPECT_EQ(second, (std::vector<std::string>{"保存中"}));
    quiet->show(false);
    EXPECT_EQ(heard.back(), "未显示|");
    ProgressHUD::removeTextObserver(token);
    ProgressHUD::removeTextObserver(token);  // twice changes nothing
    quiet->setLabelText("不再听见");
    // Three earlier entries plus the one from quiet's show; the removed observer hears nothing
    // more.
    EXPECT_EQ(heard.size(), 4u);
    // A default overlay with no text does not count as telling something.
    EXPECT_FALSE(ProgressHUD().tellsSomething());
}

TEST_F(ModalTest, AnimationAppliesAtOnceAndCompletesOnTheClock) {
    auto dock = std::make_shared<View>(Rect(0, 518, 320, 50));
    int done = 0;
    View::animate(
        0.1,
        [&] {
            dock->setFrame(Rect(0, 618, 320, 50));
            dock->setAlpha(0.5);
        },
        [&](bool finished) { done += finished ? 1 : 100; });
    EXPECT_EQ(dock->frame(), Rect(0, 618, 320, 50));
    // Looks up the latest record that changed this view's "frame".
    auto record = ViewAnimation::lastFor(*dock, "frame");
    ASSERT_TRUE(record);
    EXPECT_DOUBLE_EQ(record->duration, 0.1);
    auto* change = record->find(*dock, "frame");
    ASSERT_TRUE(change);
    // from is the value before the block ran; to is the value the block set.
    EXPECT_EQ(std::get<Rect>(change->from), Rect(0, 518, 320, 50));
    EXPECT_EQ(std::get<double>(record->find(*dock, "alpha")->to), 0.5);
    RunLoop::main().advanceBy(0.05);
    EXPECT_EQ(done, 0);
    // 0.05 + 0.051 = 0.101 passes the 0.1 duration, so the completion runs exactly once, with
    // true.
    RunLoop::main().advanceBy(0.051);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(record->isFinished());

    // The completion does not outlive the animated view.
    auto temp = std::make_shared<View>();
    View::animate(
        0.3, [&] { temp->setAlpha(0); }, [&](bool) { ++done; });
    // The view is released before its 0.3 seconds are up. Advancing a full second then leaves done
    // at 1: no call with either flag.
    temp.reset();
    RunLoop::main().advanceBy(1);
    EXPECT_EQ(done, 1);
}

// A data source with two rows in every section, each a Value1 cell with a disclosure indicator.
// Only row 0 gets a detail text.
class TwoRows : public TableViewDataSource {
public:
    int numberOfRowsInSection(TableView&, int) override { return 2; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Value1, "c");
        cell->textLabel()->setText(ip.row == 0 ? "昵称" : "手机");
        // Row 1's detail stays empty, and the dump leaves out its detail= field.
        cell->detailTextLabel()->setText(ip.row == 0 ? "小明" : "");
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
};

TEST_F(ModalTest, DescribeWritesASmallTree) {
    auto window = std::make_shared<Window>();
    auto screen = std::make_shared<View>(Rect(0, 0, 320, 568));
    window->addSubview(screen);
    auto title = std::make_shared<Label>(Rect(10, 20, 100, 20.5));
    title->setText("我的");
    screen->addSubview(title);
    auto button = std::make_shared<Button>(Rect(10, 50, 60, 30));
    button->setTitle("登录", ControlState::Normal);
    button->setSelected(true);
    button->setTag(3);
    screen->addSubview(button);
    auto hidden = std::make_shared<ImageView>(Image::withSize(Size(10, 10)));
    hidden->setHidden(true);
    screen->addSubview(hidden);
    auto table = std::make_shared<TableView>(Rect(0, 100, 320, 88));
    auto rows = std::make_shared<TwoRows>();
    table->setDataSource(rows);
    table->reloadData();
    screen->addSubview(table);
    auto alert = std::make_shared<AlertView>("温馨提示", "已退出", std::weak_ptr<AlertViewDelegate>(), "知道了",
                                             std::vector<std::string>{});
    alert->show();

    // The expected dump shows several rules. A hidden view is still listed, marked hidden. The
    // ImageView takes its frame from its 10x10 image. Cells stack at y 0 and 44 to fill the
    // 88-point content. The shown alert follows as a top-level entry after the window's tree.
    EXPECT_EQ(describe(*window),
              "Window (0, 0, 320, 568)\n"
              "  View (0, 0, 320, 568)\n"
              "    Label (10, 20, 100, 20.5) text=\"我的\"\n"
              "    Button (10, 50, 60, 30) title=\"登录\" selected tag=3\n"
              "    ImageView (0, 0, 10, 10) image=10x10 hidden\n"
              "    TableView (0, 100, 320, 88) sections=1 rows=2 content=320x88\n"
              "      TableViewCell (0, 0, 320, 44) text=\"昵称\" detail=\"小明\" accessory=disclosure\n"
              "      TableViewCell (0, 44, 320, 44) text=\"手机\" accessory=disclosure\n"
              "AlertView (0, 0, 270, 140) title=\"温馨提示\" message=\"已退出\" buttons=[\"知道了\"]\n");
    // Options of {false} leave hidden views out, so the ImageView line is gone.
    EXPECT_EQ(describe(*screen, {false}).find("ImageView"), std::string::npos);

    EXPECT_EQ(findButton(window, "登录"), button);
    EXPECT_EQ(findLabel(window, "我的"), title);
    EXPECT_EQ(findByTag(window, 3), button);
    EXPECT_EQ(findAll<TableViewCell>(window).size(), 2u);
    // Texts come in tree order. The hidden image, the empty detail of row 1 and the alert are
    // absent, since the query starts at screen.
    EXPECT_EQ(visibleTexts(screen), (std::vector<std::string>{"我的", "登录", "昵称", "小明", "手机"}));
}

}  // namespace
}  // namespace norvi

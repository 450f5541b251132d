/*
 * Checks the alert widget built from a title, an optional message and a list of button titles. It
 * also checks the bare form of the alert, which hosts any content view, and an older save dialog.
 * SetUp resets the run loop, the application and the screen, then makes key a window with a 320 by
 * 568 root view, because show attaches the alert to that root view. The recorder counts hide
 * reports and logs the index each button reports.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "widgets/FDAlertView.h"
#include "widgets/MyAlertView.h"

namespace norvi {
namespace {

class FDAlertRecorder : public FDAlertViewDelegate {
public:
    std::vector<std::int64_t> clicks;
    int hides = 0;
    void hideAlertView() override { ++hides; }
    bool alertViewClickedButtonAtIndex(FDAlertView&, std::int64_t i) override {
        clicks.push_back(i);
        return true;
    }
};

class FDAlertViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTesting();
        RunLoop::main().useManualClock();
        Application::shared().resetForTesting();
        Screen::main().resetForTesting();
        window = std::make_shared<Window>();
        window->addSubview(rootView);
        window->makeKeyAndVisible();
    }
    // Resetting again keeps state left by one test from reaching the next.
    void TearDown() override {
        Application::shared().resetForTesting();
        RunLoop::main().resetForTesting();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<View> rootView = std::make_shared<View>(Rect(0, 0, 320, 568));
    std::shared_ptr<FDAlertRecorder> recorder = std::make_shared<FDAlertRecorder>();
};

TEST_F(FDAlertViewTest, FormHeightsFollowTheirParts) {
    // The title is measured at 14 points in a 245-wide box and the message at 12 points in a
    // 220-wide box, each rounded up.
    const double h = std::ceil(TextMetrics::sizeOf("提示", Font::systemFont(14), 245).height);
    const double m = std::ceil(TextMetrics::sizeOf("确定删除吗", Font::systemFont(12), 220).height);
    struct Case {
        const char* name;
        std::optional<std::string> message;
        std::vector<std::string> buttons;
        double height;
    } cases[] = {
        {"title, message, two buttons", std::string("确定删除吗"), {"取消", "确定"}, h + m + 105},
        {"no message", std::nullopt, {"好"}, h + 85},
        {"no buttons", std::string("确定删除吗"), {}, 20 + h + 20 + m},
    };
    // The expected heights are h + m + 105 with a message and buttons, h + 85 without a message,
    // and 20 + h + 20 + m without buttons, where the first 20 is the title's top offset checked
    // below.
    for (auto& c : cases) {
        auto alert = std::make_shared<FDAlertView>(std::string("提示"), nullptr, c.message, recorder, c.buttons);
        // The alert itself fills the screen, while its 280-wide content box is centred at (160,
        // 284).
        EXPECT_EQ(alert->frame(), Rect(0, 0, 320, 568)) << c.name;
        auto content = alert->contentView();
        EXPECT_DOUBLE_EQ(content->frame().width(), 280) << c.name;
        EXPECT_DOUBLE_EQ(content->frame().height(), c.height) << c.name;
        EXPECT_EQ(content->center(), Point(160, 284)) << c.name;
        EXPECT_DOUBLE_EQ(alert->titleView()->frame().y(), 20);
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            // Buttons share the 280 width evenly (140 each for two), are 44 high and sit flush
            // with the bottom of the content.
            EXPECT_EQ(alert->buttonArray()[i]->frame().size, Size(280.0 / c.buttons.size(), 44)) << c.name;
            EXPECT_DOUBLE_EQ(alert->buttonArray()[i]->frame().maxY(), c.height) << c.name;
        }
    }
}

TEST_F(FDAlertViewTest, ButtonsReportTheirOwnPositionAndClose) {
    auto alert = std::make_shared<FDAlertView>(std::string("选择"), nullptr, std::nullopt, recorder,
                                               std::vector<std::string>{"同意", "同意", "取消"});
    alert->show();
    EXPECT_EQ(alert->superview(), rootView);
    EXPECT_DOUBLE_EQ(alert->backgroundView()->alpha(), 0.6);
    // Two buttons share the title 同意, so the report of 1 shows that a button reports its position,
    // not the first match of its title.
    alert->buttonArray()[1]->tap();
    EXPECT_EQ(recorder->clicks, (std::vector<std::int64_t>{1}));
    // One click also sends one hide report, removes the alert and hides its content.
    EXPECT_EQ(recorder->hides, 1);
    EXPECT_EQ(alert->superview(), nullptr);
    EXPECT_TRUE(alert->contentView()->isHidden());
    // The same alert can be shown again, and its buttons still report.
    alert->show();
    alert->buttonArray()[0]->tap();
    EXPECT_EQ(recorder->clicks, (std::vector<std::int64_t>{1, 0}));
}

TEST_F(FDAlertViewTest, BackdropTapClosesUnlessTurnedOff) {
    for (bool off : {false, true}) {
        auto panel = std::make_shared<FDAlertView>();
        panel->setDelegate(recorder);
        // Passing true turns the backdrop tap off: the case off = true expects no hide report and
        // the panel still attached.
        panel->setIsCloseTapGesture(off);
        panel->setContentView(std::make_shared<View>(Rect(0, 0, 200, 100)));
        // Content set on the bare form is centred: (320 - 200) / 2 = 60 and (568 - 100) / 2 = 234.
        EXPECT_EQ(panel->contentView()->frame(), Rect(60, 234, 200, 100));
        panel->show();
        recorder->hides = 0;
        panel->tapAt(Point(10, 10));
        EXPECT_EQ(recorder->hides, off ? 0 : 1);
        EXPECT_EQ(panel->superview() == nullptr, !off);
    }
}

TEST_F(FDAlertViewTest, StylingSettersAndRebuilds) {
    auto alert = std::make_shared<FDAlertView>(std::string("T"), nullptr, std::string("M"), recorder,
                                               std::vector<std::string>{"OK"});
    auto before = alert->titleLabel()->textColor();
    // A null colour and size 0 leave the title as it was, with the old colour and the 14-point
    // font.
    alert->setTitleColor(std::nullopt, 0);
    EXPECT_EQ(alert->titleLabel()->textColor(), before);
    EXPECT_EQ(alert->titleLabel()->font(), Font::systemFont(14));
    alert->setTitleColor(Color::red(), 18);
    EXPECT_EQ(alert->titleLabel()->textColor(), Color::red());
    EXPECT_EQ(alert->titleLabel()->font(), Font::systemFont(18));
    alert->setButtonTitleColor(Color::green(), 0, 0);
    alert->setButtonTitleColor(Color::green(), 0, 5);  // out of range: ignored
    EXPECT_EQ(alert->buttonArray()[0]->titleColorForState(ControlState::Normal), Color::green());
    auto oldContent = alert->contentView();
    alert->setMessage(std::nullopt);
    // Dropping the message rebuilds the content view. The old view is detached and no message
    // label remains.
    EXPECT_NE(alert->contentView(), oldContent);
    EXPECT_EQ(oldContent->superview(), nullptr);
    EXPECT_EQ(alert->messageLabel(), nullptr);

    // Without a key window showing does nothing.
    Application::shared().resetForTesting();
    auto lonely = std::make_shared<FDAlertView>();
    lonely->show();
    EXPECT_EQ(lonely->superview(), nullptr);
}

TEST_F(FDAlertViewTest, OlderSaveDialogHidesItsButtons) {
    auto dialog = std::make_shared<MyAlertView>(nullptr, nullptr);
    dialog->show();
    // The dialog shows at a fixed frame, and after layout none of its button subviews is visible.
    EXPECT_EQ(dialog->frame(), Rect(350, 300, 320, 191));
    dialog->layoutSubviews();
    int shownButtons = 0;
    for (auto& v : dialog->subviews()) shownButtons += std::dynamic_pointer_cast<Button>(v) && !v->isHidden();
    EXPECT_EQ(shownButtons, 0);
    // Dismissing the dialog keeps it from staying into later tests.
    AlertView::dismissAllForTesting();
}

}  // namespace
}  // namespace norvi

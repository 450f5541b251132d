#include <gtest/gtest.h>

#include "Console.h"
#include "core/AppDelegate.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "support/AppFixture.h"

namespace norvi {
namespace {

class ConsoleTest : public AppFixture {
protected:
    void TearDown() override {
        AppFixture::TearDown();
        ReverseGeocoder::shared().resetForTesting();  // the console's geocoder answers
    }
    // A shown list with a pull-down header and, optionally, a pull-up footer; counts what each is told.
    void showList(bool footer, bool footerHidden) {
        auto screen = std::make_shared<ViewController>();
        auto table = std::make_shared<TableView>(Rect(0, 0, 320, 400));
        auto header = std::make_shared<RefreshControl>(RefreshControl::Kind::Header);
        header->addTarget([this](Control&) { ++pulledDown; }, ControlEvent::ValueChanged);
        table->setRefreshControl(header);
        if (footer) {
            auto more = std::make_shared<RefreshControl>(RefreshControl::Kind::Footer);
            more->addTarget([this](Control&) { ++pulledUp; }, ControlEvent::ValueChanged);
            more->setHidden(footerHidden);
            table->setRefreshFooter(more);
        }
        screen->view()->addSubview(table);
        showInNavigation(screen);
        app->setWindow(window());
    }

    std::shared_ptr<AppDelegate> app = std::make_shared<AppDelegate>();
    int pulledDown = 0;
    int pulledUp = 0;
};

TEST_F(ConsoleTest, PullUpLoadsTheNextPageOfTheFirstListThatPages) {
    struct Case {
        const char* command;
        bool footer, footerHidden;
        int down, up;
        std::string failure;  // "" when the step holds
    } cases[] = {
        {"pull up", true, false, 0, 1, ""},
        {"pull", true, false, 1, 0, ""},
        {"pull up", true, true, 0, 0, "pull up: nothing shown pages"},  // the last page is in
        {"pull up", false, false, 0, 0, "pull up: nothing shown pages"},
        {"pull sideways", true, false, 0, 0, "pull: give nothing (pull down) or up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + std::string(c.footer ? " footer" : "") + (c.footerHidden ? " hidden" : ""));
        pulledDown = pulledUp = 0;
        showList(c.footer, c.footerHidden);
        Console console(app);
        const std::string out = console.execute(c.command);
        EXPECT_EQ(pulledDown, c.down);
        EXPECT_EQ(pulledUp, c.up);
        EXPECT_EQ(console.lastStepFailed(), !c.failure.empty()) << out;
        if (!c.failure.empty()) {
            EXPECT_NE(out.find(c.failure), std::string::npos) << out;
        }
    }
    EXPECT_NE(std::string(Console::help()).find("pull up"), std::string::npos);
}

// `tap` reaches a text field by its placeholder, and `type` then fills that field, not the first one.
TEST_F(ConsoleTest, TapChoosesATextFieldByItsPlaceholderForType) {
    auto screen = std::make_shared<ViewController>();
    auto first = std::make_shared<TextField>(Rect(10, 10, 200, 40));
    first->setPlaceholder("输入手机号码");
    auto second = std::make_shared<TextField>(Rect(10, 60, 200, 40));
    second->setPlaceholder("输入验证码");
    auto hidden = std::make_shared<TextField>(Rect(10, 110, 200, 40));
    hidden->setPlaceholder("隐藏");
    hidden->setHidden(true);
    for (const auto& field : {first, second, hidden}) screen->view()->addSubview(field);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    console.execute("tap 输入验证码");
    EXPECT_FALSE(console.lastStepFailed());
    EXPECT_TRUE(second->isEditing());
    console.execute("type 1234");
    EXPECT_EQ(second->text(), "1234");
    EXPECT_EQ(first->text(), "");
    const std::string out = console.execute("tap 隐藏");
    EXPECT_TRUE(console.lastStepFailed()) << out;
}

// A photo browser opened by a screen is what the console prints and what `back` closes.
TEST_F(ConsoleTest, ShowsAnOpenedPhotoBrowserAndBackClosesIt) {
    for (bool presented : {true, false}) {
        SCOPED_TRACE(presented ? "presented" : "pushed");
        auto screen = std::make_shared<ViewController>();
        showInNavigation(screen);
        app->setWindow(window());
        auto browser = PhotoBrowser::make({"http://127.0.0.1/p/1.jpg", "http://127.0.0.1/p/2.jpg"}, 1);
        if (presented)
            ASSERT_TRUE(screen->presentViewController(browser, false));
        else
            screen->navigationController()->pushViewController(browser, false);
        Console console(app);
        const std::string shown = console.execute("show");
        EXPECT_NE(shown.find("PhotoBrowser \"2/2\""), std::string::npos) << shown;
        EXPECT_NE(shown.find("text=\"http://127.0.0.1/p/2.jpg\""), std::string::npos) << shown;
        const std::string after = console.execute("back");
        EXPECT_FALSE(console.lastStepFailed()) << after;
        EXPECT_EQ(after.find("PhotoBrowser"), std::string::npos) << after;
    }
}

}  // namespace
}  // namespace norvi

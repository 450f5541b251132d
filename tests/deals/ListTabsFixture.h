#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "support/ScreenFixture.h"
#include "widgets/PillbarControl.h"

namespace norvi {

// A screen of the member's lists in tabs (MyCouponController, MyEventController) pushed over a plain screen,
// against the test server, whose list replies name their rows "<tag>-<page><letter>".
template <class Screen>
class ListTabsFixture : public ScreenFixture {
protected:
    struct Tab {
        const char* title;
        const char* tag;  // the code its list sends
        double height;    // of its list
    };

    void TearDown() override {
        AlertView::dismissAllForTesting();
        screen.reset();
        ScreenFixture::TearDown();
    }

    void open() {
        screen = std::make_shared<Screen>();
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        answered(1);
    }
    void choose(int tab) { screen->segment()->buttonForSegment(tab)->tap(); }
    nlohmann::json lastDict() const { return server.lastRequest().dict(); }
    std::string lastTag() const { return lastDict().value("tag", "?"); }
    // The names of the rows of the list on screen.
    virtual std::vector<std::string> shownRows() const = 0;
    // The screen's kept lists.
    virtual const std::map<std::string, std::shared_ptr<ViewController>>& cache() const = 0;

    // Opens the screen: its first tab is chosen and asks for page 1 of its ctl, with no act. Then each tab in
    // turn: its code is sent, its list takes its height and is the one view of the screen. Chosen again, each
    // tab shows the list it made, rows and all, and asks nothing.
    void walkTabs(const char* ctl, const std::vector<Tab>& tabs) {
        open();
        EXPECT_EQ(screen->segment()->selectedSegmentIndex(), 0);
        EXPECT_EQ(screen->segment()->superview(), nav->navigationBar());
        EXPECT_FALSE(screen->navigationItem().title());
        EXPECT_EQ(lastDict().value("ctl", ""), ctl);
        EXPECT_FALSE(lastDict().contains("act"));
        EXPECT_EQ(lastDict().value("page", ""), "1");
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            SCOPED_TRACE(tabs[i].title);
            EXPECT_EQ(screen->segment()->titleForSegmentAtIndex(i), tabs[i].title);
            if (i > 0) {
                choose(static_cast<int>(i));
                answered(i + 1);
            }
            EXPECT_EQ(lastTag(), tabs[i].tag);
            auto list = screen->shownList();
            ASSERT_TRUE(list);
            EXPECT_EQ(list->view()->frame(), Rect(0, 0, 320, tabs[i].height));
            EXPECT_EQ(screen->view()->subviews(), std::vector<std::shared_ptr<View>>{list->view()});
            const std::string tag = tabs[i].tag;
            EXPECT_EQ(shownRows(), (std::vector<std::string>{tag + "-1a", tag + "-1b"}));
        }
        for (int i : {0, 2, 1, 3}) {
            choose(i);
            EXPECT_EQ(screen->shownList(), cache().at(std::to_string(i)));
            EXPECT_EQ(shownRows().size(), 2u);
        }
        settle();
        EXPECT_EQ(server.requestCount(), tabs.size());
    }

    std::shared_ptr<Screen> screen;
};

}  // namespace norvi

/*
 * Checks four drop-down filter bars: two show a second list beside the first, and two show one
 * list. All four are fed by one Host that counts and names rows and logs the picks it answers and
 * each show report. A bar is opened and closed with sectionBtnTouch, and isShow reads true while
 * the panel is closed. The row picked in the first list is stored in the GlobalVariables
 * singleton, so one bar's pick decides what another bar highlights when it opens. Before each test
 * the fixture resets that row to 0, switches to a manual clock and clears animations.
 */
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewAnimation.h"
#include "support/TempEnvironment.h"
#include "widgets/DropDownListView.h"
#include "widgets/DropDownListView2.h"
#include "widgets/DropDownListView3.h"
#include "widgets/DropDownListView4.h"

namespace norvi {
namespace {

// One host serves all four bars, as the list screens do.
class Host : public DropDownChooseDataSource,
             public DropDownChooseDelegate,
             public DropDownChooseDataSource2,
             public DropDownChooseDelegate2,
             public DropDownChooseDataSource3,
             public DropDownChooseDelegate3,
             public DropDownChooseDataSource4,
             public DropDownChooseDelegate4 {
public:
    // Five first-level rows, each paired below with a different kind of second level.
    std::vector<std::string> rows = {"All", "One", "Empty", "Missing", "Two"};
    // The second levels, by row: three entries, one entry, an empty list, no list at all
    // (nullopt), and two groups of which the tests see only the first (x, y).
    std::vector<DropDownSmallCateWrapper> second = {
        std::vector<DropDownSmallCates>{{"a", "b", "c"}}, std::vector<DropDownSmallCates>{{"only"}},
        std::vector<DropDownSmallCates>{}, std::nullopt, std::vector<DropDownSmallCates>{{"x", "y"}, {"ignored"}}};
    // When false, note logs nothing and returns false, which the tests expect to leave the panel
    // open.
    bool answerPicks = true;
    std::vector<std::string> log;

    std::int64_t numberOfRowsInTableView1() override { return static_cast<std::int64_t>(rows.size()); }
    std::string bigCateName(std::int64_t r) override { return rows[r]; }
    DropDownSmallCateWrapper smallCateArray(std::int64_t r) override { return second[r]; }
    bool chooseAtTableView1(int row) override { return note("1:" + std::to_string(row)); }
    bool chooseAtTableView1AtTableView2(int r, int s) override {
        return note("1:" + std::to_string(r) + "/" + std::to_string(s));
    }
    bool isShow(bool v) override {
        log.push_back(v ? "show1:YES" : "show1:NO");
        return true;
    }

    std::int64_t numberOfRowsInTableView1_2() override { return numberOfRowsInTableView1(); }
    std::string bigCateName_2(std::int64_t r) override { return rows[r]; }
    DropDownSmallCateWrapper smallCateArray_2(std::int64_t r) override { return second[r]; }
    bool chooseAtTableView1_2(int row) override { return note("2:" + std::to_string(row)); }

    std::int64_t numberOfRowsInTableView1_3() override { return numberOfRowsInTableView1(); }
    std::string bigCateName_3(std::int64_t r) override { return rows[r]; }
    bool chooseAtTableView1_3(int row) override { return note("3:" + std::to_string(row)); }

    std::int64_t numberOfRowsInTableView1_4() override { return 9; }
    std::string bigCateName_4(std::int64_t r) override { return "brand " + std::to_string(r); }

private:
    bool note(const std::string& s) {
        if (!answerPicks) return false;
        log.push_back(s);
        return true;
    }
};

class DropDownListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock lets advanceBy decide when closing animations end and when panels leave
        // the screen.
        RunLoop::main().useManualClock();
        ViewAnimation::resetForTesting();
        // The remembered row is global and would otherwise carry over between tests.
        GlobalVariables::sharedInstance().setRowBigTag(0);
    }
    template <typename Bar>
    std::shared_ptr<Bar> make() {
        // Each bar starts as a zero-height strip at y 45 with a 300-point panel limit. The host is
        // both its data source and its delegate, and its panels are added to the screen.
        auto bar = std::make_shared<Bar>(Rect(0, 45, 320, 0), 300.0f, host, host);
        bar->setMSuperView(screen);
        screen->addSubview(bar);
        return bar;
    }
    static std::vector<std::string> titles(TableView& table) {
        std::vector<std::string> out;
        for (int r = 0; r < table.numberOfRowsInSection(0); ++r) {
            auto cell = table.cellForRowAtIndexPath(IndexPath(0, r));
            // "?" marks a row with no cell, so a missing cell shows up in the comparison.
            out.push_back(cell ? cell->textLabel()->text() : "?");
        }
        return out;
    }
    bool inScreen(const std::shared_ptr<View>& v) const { return v && v->superview() == screen; }

    TempEnvironment env;
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<View> screen = std::make_shared<View>(Rect(0, 0, 320, 568));
};

TEST_F(DropDownListViewTest, TwoLevelOpeningBuildsBackdropPanelAndLists) {
    auto bar = make<DropDownListView>();
    EXPECT_TRUE(bar->isShow());
    EXPECT_FALSE(bar->sectionBtnTouch());
    EXPECT_EQ(host->log, (std::vector<std::string>{"show1:YES"}));
    // The backdrop covers the screen below the bar, 568 - 45 = 523 high. The panel takes the
    // 300-point limit, split into two 160-wide lists, with a 19-high strip below it.
    EXPECT_EQ(bar->mTableBaseView()->frame(), Rect(0, 45, 320, 523));
    EXPECT_EQ(bar->mTableBaseView()->backgroundColor(), Color::black().withAlpha(0.5));
    EXPECT_EQ(bar->mBaseView()->frame(), Rect(0, 45, 320, 300));
    EXPECT_EQ(bar->mTableView()->frame(), Rect(0, 0, 160, 300));
    EXPECT_EQ(bar->mTableView2()->frame(), Rect(160, 0, 160, 300));
    EXPECT_EQ(bar->bottomStrip()->frame(), Rect(0, 300, 320, 19));
    EXPECT_TRUE(inScreen(bar->mBaseView()));
    // Row 0 is remembered from the start: highlighted, with its second level shown.
    EXPECT_EQ(bar->mTableView()->indexPathForSelectedRow(), IndexPath(0, 0));
    EXPECT_EQ(titles(*bar->mTableView2()), (std::vector<std::string>{"a", "b", "c"}));
    // Rows 0 and 4 have more than one second-level entry and show a disclosure mark. Row 1, with a
    // single entry, shows none.
    auto marks = [&](int r) { return bar->mTableView()->cellForRowAtIndexPath(IndexPath(0, r))->accessoryType(); };
    EXPECT_EQ(marks(0), TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_EQ(marks(1), TableViewCell::AccessoryType::None);
    EXPECT_EQ(marks(4), TableViewCell::AccessoryType::DisclosureIndicator);
}

TEST_F(DropDownListViewTest, TwoLevelPicks) {
    auto bar = make<DropDownListView>();
    struct Case {
        int row;
        std::string report;  // "" = stays open
    } cases[] = {{1, "1:1"}, {2, "1:2"}, {3, "1:3"}, {0, ""}};
    for (auto& c : cases) {
        host->log.clear();
        bar->sectionBtnTouch();
        bar->mTableView()->tapRow(IndexPath(0, c.row));
        // Every pick stores its row globally, including row 0, which closes nothing.
        EXPECT_EQ(GlobalVariables::sharedInstance().rowBigTag(), c.row);
        if (c.report.empty()) {
            EXPECT_FALSE(bar->isShow());
        } else {
            // The host sees the open report, then the pick, then the close report, in that order.
            EXPECT_EQ(host->log, (std::vector<std::string>{"show1:YES", c.report, "show1:NO"})) << c.row;
            EXPECT_TRUE(bar->isShow());
            // Once 0.3 s have run, the panel and the backdrop have left the screen.
            RunLoop::main().advanceBy(0.3);
            EXPECT_FALSE(inScreen(bar->mBaseView()));
            EXPECT_FALSE(inScreen(bar->mTableBaseView()));
        }
    }
    // Row 0 stays open with its three entries; a second-level pick reports the remembered row.
    bar->mTableView2()->tapRow(IndexPath(0, 2));
    EXPECT_EQ(host->log.back(), "show1:NO");
    EXPECT_EQ(host->log[host->log.size() - 2], "1:0/2");
    // The backdrop's tap closes.
    bar->sectionBtnTouch();
    // The backdrop's first gesture recognizer is its tap, and firing it closes the panel.
    bar->mTableBaseView()->gestureRecognizers().front()->fire();
    EXPECT_TRUE(bar->isShow());
}

TEST_F(DropDownListViewTest, RememberedRowIsSharedAndNeverReportedOutOfRange) {
    auto area = make<DropDownListView2>();
    area->sectionBtnTouch();
    // DropDownListView2 reads the same host rows. Row 4's first group has two entries, so the
    // panel stays open.
    area->mTableView()->tapRow(IndexPath(0, 4));  // two entries: stays open
    area->sectionBtnTouch();
    auto category = make<DropDownListView>();
    category->sectionBtnTouch();
    // A bar of another type highlights row 4 on opening, because the row is shared through
    // GlobalVariables.
    EXPECT_EQ(category->mTableView()->indexPathForSelectedRow(), IndexPath(0, 4));
    EXPECT_EQ(titles(*category->mTableView2()), (std::vector<std::string>{"x", "y"}));
    category->sectionBtnTouch();

    // Another screen's bar stored a row this host does not have.
    GlobalVariables::sharedInstance().setRowBigTag(7);
    host->log.clear();
    category->sectionBtnTouch();
    // A stored row past the host's five rows selects nothing and leaves the second list empty. In
    // that state a second-level pick reports nothing and does not close the panel.
    EXPECT_FALSE(category->mTableView()->indexPathForSelectedRow());
    EXPECT_EQ(category->mTableView2()->numberOfRowsInSection(0), 0);
    category->didSelectRowAtIndexPath(*category->mTableView2(), IndexPath(0, 0));
    EXPECT_EQ(host->log, (std::vector<std::string>{"show1:YES"}));
    EXPECT_FALSE(category->isShow());
}

TEST_F(DropDownListViewTest, UnansweredPicksLeaveThePanelOpen) {
    host->answerPicks = false;
    auto two = make<DropDownListView>();
    two->sectionBtnTouch();
    two->mTableView()->tapRow(IndexPath(0, 1));
    EXPECT_FALSE(two->isShow());
    auto one = make<DropDownListView3>();
    one->sectionBtnTouch();
    one->mTableView()->tapRow(IndexPath(0, 3));
    EXPECT_FALSE(one->isShow());
    // The row is stored even though the delegate refused the pick.
    EXPECT_EQ(one->rowBigTag(), 3);  // stored in any case
    // Only open reports may appear; there is no pick and no close report.
    EXPECT_TRUE(host->log.empty() || host->log.back().rfind("show", 0) == 0);
}

TEST_F(DropDownListViewTest, OneLevelPanelFitsItsRows) {
    auto five = make<DropDownListView3>();
    five->sectionBtnTouch();
    // Five 40-point rows make a 200-high list, and the 19-high strip brings the panel to 219,
    // under the 300 limit.
    EXPECT_EQ(five->mBaseView()->frame(), Rect(0, 45, 320, 219));
    EXPECT_EQ(five->mTableView()->frame(), Rect(0, 0, 320, 200));
    EXPECT_EQ(five->bottomStrip()->frame(), Rect(0, 200, 320, 19));
    auto cell = five->mTableView()->cellForRowAtIndexPath(IndexPath(0, 2));
    EXPECT_EQ(cell->textLabel()->textAlignment(), TextAlignment::Center);
    // Each cell's last subview is a half-point line at its bottom: 40 - 0.5 = 39.5.
    EXPECT_EQ(cell->subviews().back()->frame(), Rect(0, 39.5, 320, 0.5));
    five->mTableView()->tapRow(IndexPath(0, 2));
    EXPECT_EQ(host->log.back(), "3:2");
    EXPECT_TRUE(five->isShow());
    five->sectionBtnTouch();
    // Reopening highlights the row picked last.
    EXPECT_EQ(five->mTableView()->indexPathForSelectedRow(), IndexPath(0, 2));

    auto nine = make<DropDownListView4>();  // the delegate answers nothing for this bar
    nine->sectionBtnTouch();
    // Nine 40-point rows would need 360 points, so the list and the panel stop at the 300 limit.
    EXPECT_EQ(nine->mBaseView()->frame(), Rect(0, 45, 320, 300));
    EXPECT_EQ(nine->mTableView()->frame(), Rect(0, 0, 320, 300));
}

TEST_F(DropDownListViewTest, ClosingFadesAndReopeningFadesInFromWhereItStopped) {
    auto bar = make<DropDownListView3>();
    bar->sectionBtnTouch();
    bar->sectionBtnTouch();
    // lastFor returns the most recent animation of the panel's alpha.
    auto closing = ViewAnimation::lastFor(*bar->mBaseView(), "alpha");
    ASSERT_TRUE(closing);
    EXPECT_DOUBLE_EQ(closing->duration, 0.3);
    // Reopened before the closing animation ends: the panel must stay.
    bar->sectionBtnTouch();
    // Running 0.5 s passes the end of the 0.3 s close, which must not remove the reopened panel.
    RunLoop::main().advanceBy(0.5);
    EXPECT_TRUE(inScreen(bar->mBaseView()));
    // The opening fade lasts 0.1 s and starts at alpha 0.2, and the panel ends at full alpha.
    auto opening = ViewAnimation::lastFor(*bar->mBaseView(), "alpha");
    EXPECT_DOUBLE_EQ(opening->duration, 0.1);
    EXPECT_DOUBLE_EQ(std::get<double>(opening->find(*bar->mBaseView(), "alpha")->from), 0.2);
    EXPECT_DOUBLE_EQ(bar->mBaseView()->alpha(), 1);
}

}  // namespace
}  // namespace norvi

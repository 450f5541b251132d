/*
 * Exercises scroll views, their pull-to-refresh header and footer, and the table and collection
 * views built on them. It checks delegate order for drags, paging, animated offsets on the manual
 * clock, layout arithmetic, visible rows, cell reuse and taps. ScrollLog records each delegate
 * call as a string so a test can compare whole sequences. Rows and Pages act as data source and
 * delegate with fixed counts and sizes. The test that uses timers resets the main run loop to a
 * manual clock, so only advanceBy moves time, and resets it again at the end.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace norvi {
namespace {

// Scroll entries carry the offset truncated to integers, so a move to x = 60 is logged as "scroll
// 60,0".
class ScrollLog : public virtual ScrollViewDelegate {
public:
    std::vector<std::string> calls;
    void scrollViewDidScroll(ScrollView& s) override {
        calls.push_back("scroll " + std::to_string(static_cast<int>(s.contentOffset().x)) + "," +
                        std::to_string(static_cast<int>(s.contentOffset().y)));
    }
    void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("beginDrag"); }
    void scrollViewDidEndDragging(ScrollView&, bool d) override { calls.push_back(d ? "endDrag decel" : "endDrag"); }
    void scrollViewWillBeginDecelerating(ScrollView&) override { calls.push_back("beginDecel"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("endDecel"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { calls.push_back("endAnimation"); }
};

TEST(ScrollView, DragRunsTheDelegateInOrderAndPages) {
    auto s = std::make_shared<ScrollView>(Rect(0, 0, 100, 50));
    s->setContentSize(Size(300, 50));
    s->setPagingEnabled(true);
    auto log = std::make_shared<ScrollLog>();
    s->setDelegate(log);
    s->dragBy(60, 0);  // more than half a page: settles on page 1
    // The drag ends with deceleration pending, so endDrag reports true, and the deceleration phase
    // then scrolls on to the page offset 100.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"beginDrag", "scroll 60,0", "endDrag decel", "beginDecel",
                                                    "scroll 100,0", "endDecel"}));
    log->calls.clear();
    s->dragBy(400, 0);  // past the end: bounces back to the last page
    // With content 300 wide and a view 100 wide, the largest offset is 300 - 100 = 200, the start
    // of the last page.
    EXPECT_EQ(s->contentOffset(), Point(200, 0));
    log->calls.clear();
    s->setPagingEnabled(false);
    s->setContentOffset(Point(50, 0));
    s->dragBy(10, 0);
    // setContentOffset without animation reports its own scroll first; with paging off, the drag
    // stops at 50 + 10 = 60 and no deceleration follows.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"scroll 50,0", "beginDrag", "scroll 60,0", "endDrag"}));
}

TEST(ScrollView, AnimatedOffsetEndsOnTheClockAndPullRefreshes) {
    RunLoop::main().resetForTesting();
    RunLoop::main().useManualClock();
    auto s = std::make_shared<ScrollView>(Rect(0, 0, 100, 100));
    s->setContentSize(Size(100, 500));
    auto log = std::make_shared<ScrollLog>();
    s->setDelegate(log);
    // The animated move sets the offset at once and reports the scroll, but the end-of-animation
    // callback waits for the clock.
    s->setContentOffset(Point(0, 200), true);
    EXPECT_EQ(s->contentOffset(), Point(0, 200));
    EXPECT_EQ(log->calls.back(), "scroll 0,200");
    // 0.3 s on the manual clock is enough to finish the animation here.
    RunLoop::main().advanceBy(0.3);
    EXPECT_EQ(log->calls.back(), "endAnimation");

    auto refresh = std::make_shared<RefreshControl>();
    int pulls = 0;
    refresh->addTarget([&](Control&) { ++pulls; }, ControlEvent::ValueChanged);
    s->setRefreshControl(refresh);
    s->setContentOffset(Point(0, 0));
    s->pull();
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_EQ(pulls, 1);
    // Pulling starts the refresh without leaving the offset moved.
    EXPECT_EQ(s->contentOffset(), Point(0, 0));
    s->pull();  // already refreshing: no second event
    EXPECT_EQ(pulls, 1);
    refresh->endRefreshing();
    refresh->beginRefreshing();  // from code: the handler loads as well
    EXPECT_EQ(pulls, 2);

    auto footer = std::make_shared<RefreshControl>(RefreshControl::Kind::Footer);
    int more = 0;
    footer->addTarget([&](Control&) { ++more; }, ControlEvent::ValueChanged);
    s->setRefreshFooter(footer);
    // The footer sits right under the 500-high content, spans the view's width of 100 and is 44
    // high.
    EXPECT_EQ(footer->frame(), Rect(0, 500, 100, 44));
    s->pullUp();
    EXPECT_EQ(more, 1);
    // Pulling up scrolls to the end of the content: 500 - 100 = 400.
    EXPECT_EQ(s->contentOffset(), Point(0, 400));
    footer->endRefreshing();
    footer->setHidden(true);  // the last page: the footer is hidden and a pull-up loads nothing
    s->pullUp();
    EXPECT_EQ(more, 1);
    s.reset();
    RunLoop::main().advanceBy(1);  // nothing left behind
    // Destroying the scroll view must have cancelled every timer it had started.
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
    RunLoop::main().resetForTesting();
}

TEST(ScrollView, HeaderOnAddsOneHeaderAndKeepsIt) {
    auto s = std::make_shared<ScrollView>(Rect(0, 0, 100, 100));
    int first = 0, second = 0;
    auto header = RefreshControl::headerOn(*s, [&] { ++first; });
    ASSERT_TRUE(header);
    EXPECT_EQ(s->refreshControl(), header);
    EXPECT_EQ(header->kind(), RefreshControl::Kind::Header);
    // A second call returns the header already installed, and its new handler is never attached.
    EXPECT_EQ(RefreshControl::headerOn(*s, [&] { ++second; }), header);
    s->pull();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// Section 0 has rows 50 high and section 1 has rows 100 high, and only section 1 has a title. made
// counts the cells built because the reuse queue was empty, and selected logs each row the
// delegate was told about.
class Rows : public TableViewDataSource, public TableViewDelegate, public ScrollLog {
public:
    std::vector<int> counts{10, 5};
    int made = 0;
    std::vector<IndexPath> selected;
    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(counts.size()); }
    int numberOfRowsInSection(TableView&, int s) override { return counts[s]; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& t, const IndexPath& ip) override {
        auto cell = t.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, "row");
            ++made;
        }
        cell->textLabel()->setText(ip.toString());
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        return ip.section == 0 ? 50.0 : 100.0;
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, int s) override {
        return s == 1 ? std::optional<std::string>("B") : std::nullopt;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override { selected.push_back(ip); }
};

TEST(TableView, ShowsOnlyVisibleRowsAndReusesCells) {
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 120));
    auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    // 10 rows × 50 + a 22-high header for the titled section 1 + 5 rows × 100 = 1022; section 0
    // has no title and gets no header height.
    EXPECT_EQ(table->contentSize().height, 10 * 50 + 22 + 5 * 100);
    // The 120-high view covers y 0 to 120, which reaches rows 0 (0–50), 1 (50–100) and 2
    // (100–150).
    EXPECT_EQ(table->visibleRows(), (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(rows->made, 3);
    // Section 1 starts below section 0's 500 and its 22-high header, at y 522.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), Rect(0, 522, 320, 100));

    table->dragBy(0, 480);  // rows 9 of section 0 and the first of section 1
    // At offset 480 the view covers 480–600: row 9 spans 450–500, the header 500–522, and row [1,
    // 0] 522–622.
    EXPECT_EQ(table->visibleRows(), (std::vector<IndexPath>{{0, 9}, {1, 0}}));
    EXPECT_EQ(rows->made, 3);  // the cells that left were reused
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->textLabel()->text(), "[1, 0]");
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
    // Three cells were built and two are on screen, so one waits in the pool.
    EXPECT_EQ(table->reusePoolSizeForTesting(), 1u);
    EXPECT_EQ(table->headerViewForSection(1)->frame(), Rect(0, 500, 320, 22));
    EXPECT_EQ(rows->calls.front(), "beginDrag");  // the table's delegate is its scroll delegate

    // Fewer rows than the offset reached: the view comes back to the new last rows instead of showing nothing.
    rows->counts = {6};
    table->reloadData();
    // Six 50-high rows give 300 of content, so the largest offset in a 120-high view is 300 - 120
    // = 180.
    EXPECT_EQ(table->contentOffset(), Point(0, 6 * 50 - 120));
    EXPECT_EQ(table->visibleRows(), (std::vector<IndexPath>{{0, 3}, {0, 4}, {0, 5}}));
    rows->counts = {2};
    table->reloadData();
    // Two rows make 100 of content, less than the view's height, so the offset falls back to 0.
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
    EXPECT_EQ(table->visibleRows(), (std::vector<IndexPath>{{0, 0}, {0, 1}}));

    table->tapRow({0, 1});
    EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(0, 1));
    table->deselectRowAtIndexPath({0, 1}, true);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());
    table->tapRow({3, 0});  // no such row
    EXPECT_EQ(rows->selected.size(), 1u);
}

TEST(TableView, TapOnACellSelectsItsRow) {
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
    auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    auto screen = std::make_shared<View>(Rect(0, 0, 320, 568));
    screen->addSubview(table);
    table->setContentOffset(Point(0, 100));
    EXPECT_TRUE(screen->tapAt(Point(10, 160)));  // content y 160 + 100: row 5
    EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{0, 5}}));
}

// Every cell is dequeued with the same identifier, and taps record only the item number.
class Pages : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int count = 300;
    std::vector<int> taps;
    int numberOfItemsInSection(CollectionView&, int) override { return count; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& cv, const IndexPath& ip) override {
        return cv.dequeueReusableCell("cycleCell2", ip);
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& ip) override { taps.push_back(ip.item()); }
};

TEST(CollectionView, HorizontalPagingStripReusesTwoCells) {
    CollectionViewFlowLayout layout;
    layout.itemSize = Size(320, 100);
    layout.minimumLineSpacing = 0;
    layout.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
    auto strip = std::make_shared<CollectionView>(Rect(0, 0, 320, 100), layout);
    strip->setPagingEnabled(true);
    auto pages = std::make_shared<Pages>();
    strip->setDataSource(pages);
    strip->setDelegate(pages);
    strip->reloadData();
    // 300 items × 320 wide, with no line spacing, give 96000.
    EXPECT_EQ(strip->contentSize(), Size(96000, 100));
    // Item 150 starts at 150 × 320 = 48000.
    EXPECT_EQ(strip->frameForItemAtIndexPath({0, 150}), Rect(48000, 0, 320, 100));
    strip->scrollToItemAtIndexPath({0, 150}, CollectionView::ScrollPosition::None, false);
    EXPECT_EQ(strip->contentOffset(), Point(48000, 0));
    EXPECT_EQ(strip->indexPathsForVisibleItems(), (std::vector<IndexPath>{{0, 150}}));
    // 100 is less than half of the 320 page, so the strip returns to the page it started on.
    strip->dragBy(100, 0);  // two items in view while dragging, then it settles back
    EXPECT_EQ(strip->contentOffset(), Point(48000, 0));
    // 200 passes half a page, so the strip settles one page on, at 48000 + 320.
    strip->dragBy(200, 0);
    EXPECT_EQ(strip->contentOffset(), Point(48320, 0));
    // Each frame shows at most two pages, so reuse keeps the strip to two cells even over 300
    // items.
    EXPECT_LE(strip->subviews().size(), 2u);
    strip->tapItem({0, 151});
    EXPECT_EQ(pages->taps, (std::vector<int>{151}));
    strip->collectionViewLayout().itemSize = Size(160, 100);
    strip->invalidateLayout();
    // After invalidation the new width of 160 applies, so item 2 sits at 2 × 160 = 320.
    EXPECT_EQ(strip->frameForItemAtIndexPath({0, 2}), Rect(320, 0, 160, 100));
}

TEST(CollectionView, VerticalFlowWrapsLines) {
    CollectionViewFlowLayout layout;
    layout.itemSize = Size(100, 40);
    layout.minimumInteritemSpacing = 5;
    layout.minimumLineSpacing = 8;
    layout.sectionInset = EdgeInsets(10, 5, 10, 5);
    auto grid = std::make_shared<CollectionView>(Rect(0, 0, 320, 400), layout);
    auto pages = std::make_shared<Pages>();
    pages->count = 4;
    grid->setDataSource(pages);
    grid->reloadData();
    // Insets of 5 leave 5 to 315 for items: x = 5, 5 + 100 + 5 = 110, then 215, whose right edge
    // is exactly 315, so the third item still fits on line one.
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 2}), Rect(215, 10, 100, 40));
    // The fourth item would end at 420, past 315, so it wraps to y = 10 + 40 + 8 = 58.
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 3}), Rect(5, 58, 100, 40));
    // The height is the last line's bottom, 58 + 40, plus the bottom inset of 10.
    EXPECT_EQ(grid->contentSize(), Size(320, 108));
}

}  // namespace
}  // namespace norvi

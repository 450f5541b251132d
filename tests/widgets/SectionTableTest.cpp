/*
 * Checks SectionTable, which serves as a table view's data source and delegate and hands each
 * question to the Section at that section index. The table adds its own rules: a section that is
 * hidden or has no rows reports no rows, no header and no footer unless it keeps them. A section
 * index with no section behind it gets a harmless answer, and cells are pooled per section.
 * replyAccepted raises fill-once flags and drops cached row heights, and scroll reports go to a
 * delegate the table does not keep alive. TestSection answers every hook from fields a test sets,
 * and counts cells made, fills and measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {
namespace {

// A section whose answers a test sets, and which records what the table asked of it.
class TestSection : public Section {
public:
    explicit TestSection(std::string name, int rows = 1, double height = 50)
        : name(std::move(name)), rows(rows), height(height) {}

    bool isShown() const override { return shown; }
    int rowCount() const override { return rows; }
    // When measured is set, the height comes from the base class's cache, with a closure that
    // counts each real measurement. The closure returns height plus row, so row 1 of a 30-point
    // section gives 31, which tells fresh values from cached ones.
    double rowHeight(int row) override {
        if (!measured) return height;
        return measuredHeight(row, [&] {
            ++measures;
            return height + row;
        });
    }
    std::shared_ptr<View> headerView() override { return header; }
    // A header height of 40 is reported only while a header view is set.
    double headerHeight() override { return header ? 40 : 0; }
    // Always 10, so any footer of 0 seen in the tests comes from the table's rules.
    double footerHeight() override { return 10; }
    bool keepsFooterWithoutRows() const override { return keepsFooter; }
    bool keepsHeaderWithoutRows() const override { return keepsHeader; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override {
        ++made;
        return Section::makeCell(row, reuseId);
    }
    bool fillsOncePerReply() const override { return fillOnce; }
    // A fill-once section fills a cell only when takeFill hands it the section's pending flag.
    // Without the flag the cell is left as it stands and nothing is counted.
    void fillCell(TableViewCell& cell, int row) override {
        if (fillOnce && !takeFill()) return;
        ++fills;
        cell.textLabel()->setText(name + " " + std::to_string(row));
    }
    void didSelectRow(int row) override { selected.push_back(row); }

    std::string name;
    int rows;
    double height;
    bool shown = true;
    bool fillOnce = false;
    bool measured = false;
    bool keepsFooter = false;
    bool keepsHeader = false;
    std::shared_ptr<View> header;
    int made = 0, fills = 0, measures = 0;
    std::vector<int> selected;
};

class SectionTableTest : public ::testing::Test {
protected:
    std::shared_ptr<TestSection> add(std::string name, int rows = 1, double height = 50) {
        auto s = std::make_shared<TestSection>(std::move(name), rows, height);
        sections->add(s);
        return s;
    }
    // The table is set as both data source and delegate before the first reload.
    void show() {
        view->setDataSource(sections);
        view->setDelegate(sections);
        view->reloadData();
    }
    // "(not shown)" marks a row that has no visible cell.
    std::string text(int section, int row) {
        auto cell = view->cellForRowAtIndexPath(IndexPath(section, row));
        return cell ? cell->textLabel()->text() : "(not shown)";
    }

    std::shared_ptr<TableView> view = std::make_shared<TableView>(Rect(0, 0, 320, 200));
    std::shared_ptr<SectionTable> sections = std::make_shared<SectionTable>();
};

TEST_F(SectionTableTest, EachSectionAnswersForItsOwnNumber) {
    auto top = add("top", 1, 30);
    auto hidden = add("hidden", 3);
    auto list = add("list", 2, 20);
    auto broken = add("broken", -4);  // a negative count is no rows
    hidden->shown = false;
    hidden->header = std::make_shared<View>(Rect(0, 0, 320, 40));
    list->header = std::make_shared<View>(Rect(0, 0, 320, 40));
    show();

    struct Case {
        int section, rows;
        double header, footer;
    } cases[] = {{0, 1, 0, 10}, {1, 0, 0, 0}, {2, 2, 40, 10}, {3, 0, 0, 0}, {4, 0, 0, 0}, {-1, 0, 0, 0}};
    // The hidden section and the one with a negative count still count, so section indices stay
    // those of add.
    EXPECT_EQ(view->numberOfSections(), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(sections->numberOfRowsInSection(*view, c.section), c.rows);
        EXPECT_EQ(sections->heightForHeaderInSection(*view, c.section), c.header) << "no rows, no header";
        EXPECT_EQ(sections->heightForFooterInSection(*view, c.section), c.footer);
    }
    EXPECT_EQ(sections->viewForHeaderInSection(*view, 2), list->header);
    EXPECT_FALSE(sections->viewForHeaderInSection(*view, 9));
    // The row starts at y 100: top's 30-point row, its 10-point footer, nothing from the hidden
    // section, list's 40-point header and list's first 20-point row.
    EXPECT_EQ(view->rectForRowAtIndexPath(IndexPath(2, 1)), Rect(0, 30 + 10 + 40 + 20, 320, 20));
    EXPECT_EQ(text(0, 0), "top 0");
    EXPECT_EQ(text(2, 1), "list 1");

    // Each tap reaches the owning section with its own row number.
    view->tapRow(IndexPath(2, 1));
    view->tapRow(IndexPath(0, 0));
    EXPECT_EQ(list->selected, std::vector<int>{1});
    EXPECT_EQ(top->selected, std::vector<int>{0});
    EXPECT_TRUE(hidden->selected.empty() && broken->selected.empty());

    // A stray question about a section that is not there is answered, not followed.
    EXPECT_TRUE(sections->cellForRowAtIndexPath(*view, IndexPath(7, 0)));
    EXPECT_EQ(sections->heightForRowAtIndexPath(*view, IndexPath(7, 0)), 0);
    sections->didSelectRowAtIndexPath(*view, IndexPath(-1, 0));
}

TEST_F(SectionTableTest, AFooterKeptWithoutRowsStandsOnlyWhileItsSectionShows) {
    auto kept = add("kept", 0);
    add("plain", 0);
    auto hiddenKept = add("hidden kept", 0);
    add("below", 1, 30);
    kept->keepsFooter = true;
    hiddenKept->keepsFooter = true;
    hiddenKept->shown = false;
    show();

    EXPECT_EQ(sections->heightForFooterInSection(*view, 0), 10);
    EXPECT_EQ(sections->heightForFooterInSection(*view, 1), 0);
    EXPECT_EQ(sections->heightForFooterInSection(*view, 2), 0) << "a section not shown keeps nothing";
    // Only the kept footer's 10 points stand above the row in section 3.
    EXPECT_EQ(view->rectForRowAtIndexPath(IndexPath(3, 0)), Rect(0, 10, 320, 30)) << "the spacer holds the row down";
}

TEST_F(SectionTableTest, AHeaderKeptWithoutRowsStandsOnlyWhileItsSectionShows) {
    auto kept = add("kept", 0);
    auto plain = add("plain", 0);
    auto hiddenKept = add("hidden kept", 0);
    for (auto* s : {kept.get(), plain.get(), hiddenKept.get()}) s->header = std::make_shared<View>(Rect(0, 0, 320, 40));
    kept->keepsHeader = hiddenKept->keepsHeader = true;
    hiddenKept->shown = false;
    show();

    EXPECT_EQ(sections->heightForHeaderInSection(*view, 0), 40);
    EXPECT_EQ(sections->heightForHeaderInSection(*view, 1), 0) << "the plain rule: no rows, no header";
    EXPECT_EQ(sections->heightForHeaderInSection(*view, 2), 0) << "a section not shown keeps nothing";
}

TEST_F(SectionTableTest, CellsAreReusedOnlyWithinTheirSection) {
    auto a = add("a", 6, 50);
    auto b = add("b", 6, 50);
    // The 200-point view holds four of a's 50-point rows.
    show();  // 200 points show four rows of a
    EXPECT_EQ(a->made, 4);
    // From y 350 the view reaches 550. a ends at 310 (300 points of rows and a 10-point footer),
    // so only b's rows are visible.
    view->setContentOffset(Point(0, 350));  // only b: a's four cells go to the pool
    view->layoutIfNeeded();
    int bRows = 0;
    for (const auto& ip : view->visibleRows()) bRows += ip.section == 1 ? 1 : 0;
    ASSERT_EQ(bRows, static_cast<int>(view->visibleRows().size()));
    EXPECT_EQ(b->made, bRows) << "b made its own cells instead of taking a's";
    EXPECT_EQ(text(1, 1), "b 1");
    view->setContentOffset(Point(0, 0));
    view->layoutIfNeeded();
    EXPECT_EQ(a->made, 4) << "a's rows came back in a's pooled cells";
    EXPECT_EQ(text(0, 0), "a 0");
    // Different reuse ids keep the pools apart.
    EXPECT_NE(a->reuseId(0), b->reuseId(0));
}

TEST_F(SectionTableTest, FillOnceSectionsFillOncePerAcceptedReply) {
    auto once = add("once", 1, 50);
    auto always = add("always", 1, 300);
    auto later = add("later", 2, 50);
    once->fillOnce = true;
    later->fillOnce = true;
    // The flags are raised for fill-once sections 0 and 2 only.
    sections->replyAccepted();
    EXPECT_EQ(sections->pendingFills(), (std::set<int>{0, 2}));
    show();
    EXPECT_EQ(once->fills, 1);
    EXPECT_EQ(always->fills, 1);
    EXPECT_EQ(later->fills, 0);
    // later starts at y 370 (50 + 10 + 300 + 10), below the 200-point view, so its flag stays
    // raised until it is shown.
    EXPECT_EQ(sections->pendingFills(), (std::set<int>{2})) << "a section below the screen keeps its flag";

    // Shown again (a reload, a scroll out and back): the fill-once row keeps its content.
    once->name = "changed";
    view->reloadData();
    view->setContentOffset(Point(0, 300));
    view->layoutIfNeeded();
    // later's two rows fit in the view at offset 300. The first row takes the flag; the second
    // finds none and is not filled.
    EXPECT_EQ(later->fills, 1) << "its first row took the flag; the second is filled as it stands";
    EXPECT_TRUE(sections->pendingFills().empty());
    view->setContentOffset(Point(0, 0));
    view->layoutIfNeeded();
    EXPECT_EQ(once->fills, 1);
    EXPECT_EQ(text(0, 0), "once 0");
    // A section that is not fill-once is filled again each time its row is shown.
    EXPECT_GT(always->fills, 1);

    // The next accepted reply: filled once more, with the new content.
    sections->replyAccepted();
    view->reloadData();
    EXPECT_EQ(once->fills, 2);
    EXPECT_EQ(text(0, 0), "changed 0");
    // The flags can be raised ahead of a reply too.
    sections->armFills();
    view->reloadData();
    EXPECT_EQ(once->fills, 3);
}

TEST_F(SectionTableTest, MeasuredHeightsAreKeptUntilTheNextAcceptedReply) {
    auto first = add("first", 2, 30);
    auto second = add("second", 2, 60);
    first->measured = second->measured = true;
    show();
    // 30 + 1 and 60 + 1. Each section keeps its own cache, so the same row number in two sections
    // does not collide.
    EXPECT_EQ(sections->heightForRowAtIndexPath(*view, IndexPath(0, 1)), 31);
    EXPECT_EQ(sections->heightForRowAtIndexPath(*view, IndexPath(1, 1)), 61) << "the same row of another section";
    const int measures = first->measures + second->measures;
    first->height = second->height = 100;
    view->reloadData();
    EXPECT_EQ(sections->heightForRowAtIndexPath(*view, IndexPath(0, 1)), 31);
    EXPECT_EQ(first->measures + second->measures, measures) << "nothing measured again";

    sections->replyAccepted();
    // After the reply the cache is empty, so the new height of 100 is measured: 101 for row 1 and
    // 100 for row 0.
    EXPECT_EQ(sections->heightForRowAtIndexPath(*view, IndexPath(0, 1)), 101);
    EXPECT_EQ(sections->heightForRowAtIndexPath(*view, IndexPath(1, 0)), 100);
}

TEST_F(SectionTableTest, AGapBelowAnEmptySectionStaysWhenTheSectionKeepsIt) {
    add("above", 1, 30);
    auto gap = add("gap", 0);
    auto hiddenGap = add("hidden gap", 0);
    add("below", 1, 30);
    gap->keepsFooter = hiddenGap->keepsFooter = true;
    hiddenGap->shown = false;
    show();

    EXPECT_EQ(sections->heightForFooterInSection(*view, 1), 10) << "kept without rows";
    EXPECT_EQ(sections->heightForFooterInSection(*view, 2), 0) << "a section not shown keeps nothing";
    EXPECT_EQ(sections->heightForHeaderInSection(*view, 1), 0);
    // 30 for above's row, 10 for its footer and 10 for gap's kept footer.
    EXPECT_EQ(view->rectForRowAtIndexPath(IndexPath(3, 0)).minY(), 30 + 10 + 10);

    gap->keepsFooter = false;  // the plain rule: no rows, no footer
    view->reloadData();
    EXPECT_EQ(sections->heightForFooterInSection(*view, 1), 0);
    // Without the kept footer, only above's row and footer stand over the row.
    EXPECT_EQ(view->rectForRowAtIndexPath(IndexPath(3, 0)).minY(), 30 + 10);
}

// Records what reaches it.
class ScrollLog : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView&) override { calls.push_back("scroll"); }
    void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("beginDrag"); }
    void scrollViewDidEndDragging(ScrollView&, bool) override { calls.push_back("endDrag"); }
    // Returning false lets the test see whether the table passes this question on or gives its own
    // answer.
    bool scrollViewShouldScrollToTop(ScrollView&) override { return false; }
    std::vector<std::string> calls;
};

TEST_F(SectionTableTest, ScrollReportsReachTheScreenWhileItLives) {
    add("rows", 20, 50);
    auto log = std::make_shared<ScrollLog>();
    sections->setScrollDelegate(log);
    show();
    view->dragBy(0, 100);
    ASSERT_FALSE(log->calls.empty());
    EXPECT_EQ(log->calls.front(), "beginDrag");
    EXPECT_NE(std::find(log->calls.begin(), log->calls.end(), "scroll"), log->calls.end());
    EXPECT_FALSE(sections->scrollViewShouldScrollToTop(*view));

    // Once the delegate is gone, the table falls back to true for scroll-to-top.
    log.reset();  // the screen went: the reports go nowhere
    view->dragBy(0, 100);
    EXPECT_TRUE(sections->scrollViewShouldScrollToTop(*view));
}

// s already belongs to sections. Adding it to another table, adding null, and adding it to
// sections again each change no count.
TEST_F(SectionTableTest, ASectionBelongsToOneTable) {
    auto s = add("s");
    auto other = std::make_shared<SectionTable>();
    other->add(s);
    other->add(nullptr);
    sections->add(s);
    EXPECT_EQ(other->sectionCount(), 0);
    EXPECT_EQ(sections->sectionCount(), 1);
    EXPECT_EQ(s->index(), 0);
    EXPECT_EQ(s->table(), sections.get());

    // A section kept past its table neither reaches back into it nor loses its answers.
    s->measured = true;
    s->fillOnce = true;
    sections.reset();
    EXPECT_EQ(s->table(), nullptr);
    // Without a table the cache is not used, and row 0 gives 50 + 0 = 50.
    EXPECT_EQ(s->rowHeight(0), 50);
    TableViewCell cell(TableViewCell::Style::Default, "x");
    s->fillCell(cell, 0);
    // With no table to hold the flag, the fill-once section fills nothing.
    EXPECT_EQ(s->fills, 0);
}

}  // namespace
}  // namespace norvi

/*
 * Tests FoldedList, which keeps every entry but shows only the first n while folded, and
 * FoldRowSection, a table section that puts a foot row under the list's rows and toggles the list
 * when the row is tapped. The foot exists only when the entries outnumber n. toggle flips between
 * folded and unfolded and returns whether it acted, and the foot's title follows that state.
 * StoreRowsSection reads the same list by reference, so a reload after a toggle shows the new
 * rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/FoldRowSection.h"
#include "widgets/FoldedList.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {
namespace {

// Numbered names, so shown rows can be compared by position.
std::vector<std::string> namesUpTo(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("store " + std::to_string(i));
    return names;
}

std::vector<std::string> shownOf(const FoldedList<std::string>& list) {
    return {list.shown().begin(), list.shown().end()};
}

TEST(ListFoldTest, ShowsTheFirstEntriesUntilTheFootUnfoldsThem) {
    struct Case {
        std::size_t n;
        int entries;
        int taps;
        bool foot;
        std::size_t shown;
        const char* title;
    };
    const Case cases[] = {
        {3, 0, 0, false, 0, "加载更多"}, {3, 3, 0, false, 3, "加载更多"}, {3, 3, 1, false, 3, "加载更多"},
        {3, 4, 0, true, 3, "加载更多"},  {3, 4, 1, true, 4, "点击收起"},  {3, 4, 2, true, 3, "加载更多"},
        {3, 4, 3, true, 4, "点击收起"},  {2, 2, 1, false, 2, "加载更多"}, {2, 3, 0, true, 2, "加载更多"},
        {2, 9, 1, true, 9, "点击收起"},  {0, 1, 0, true, 0, "加载更多"},
    };
    // With n 3 and 4 entries, odd numbers of taps show all 4 and even numbers show 3. When the
    // entries do not outnumber n, every tap is refused and nothing changes. With n 0, one entry
    // shows nothing yet still has a foot.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", " << c.entries << " entries, " << c.taps << " taps");
        FoldedList<std::string> list(c.n);
        list.setEntries(namesUpTo(c.entries));
        for (int i = 0; i < c.taps; ++i) EXPECT_EQ(list.toggle(), c.foot);  // refused without a foot
        EXPECT_EQ(list.showsFoot(), c.foot);
        EXPECT_EQ(list.shownCount(), c.shown);
        EXPECT_EQ(list.footTitle(), c.title);
        const auto all = namesUpTo(c.entries);
        // The shown entries are the first shown-count entries in order, while entries() keeps the
        // whole list.
        EXPECT_EQ(shownOf(list), std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.shown)));
        EXPECT_EQ(list.entries(), all);
    }
}

TEST(ListFoldTest, ANewListKeepsTheFoldAndFoldResetsIt) {
    FoldedList<std::string> list(2);
    list.setEntries(namesUpTo(5));
    ASSERT_TRUE(list.toggle());

    list.setEntries(namesUpTo(6));  // a reload while unfolded shows the whole new list
    EXPECT_EQ(list.shownCount(), 6u);
    EXPECT_EQ(list.footTitle(), "点击收起");
    list.setEntries(namesUpTo(1));  // too short to fold: no foot, the state waits
    EXPECT_FALSE(list.showsFoot());
    EXPECT_EQ(list.shownCount(), 1u);
    EXPECT_TRUE(list.isUnfolded());
    // Four entries bring the foot back already unfolded, because the unfolded state was kept while
    // the list was short.
    list.setEntries(namesUpTo(4));
    EXPECT_EQ(list.shownCount(), 4u);
    EXPECT_EQ(list.footTitle(), "点击收起");

    list.fold();  // a screen that folds on every load
    EXPECT_FALSE(list.isUnfolded());
    EXPECT_EQ(shownOf(list), namesUpTo(2));
    EXPECT_EQ(list.footTitle(), "加载更多");
}

TEST(ListFoldTest, AFirstTitleHoldsUntilTheFootIsFirstUsed) {
    // A first title stands in for the folded title only until the first toggle. After that, and
    // after fold(), the standard folded title is used.
    FoldedList<std::string> list(3, "查看全部团购");
    list.setEntries(namesUpTo(4));
    EXPECT_EQ(list.footTitle(), "查看全部团购");
    list.setEntries(namesUpTo(5));
    EXPECT_EQ(list.footTitle(), "查看全部团购");
    list.toggle();
    EXPECT_EQ(list.footTitle(), "点击收起");
    list.toggle();
    EXPECT_EQ(list.footTitle(), "加载更多");

    FoldedList<std::string> folded(3, "查看全部团购");
    folded.fold();
    EXPECT_EQ(folded.footTitle(), "加载更多");
}

TEST(ListFoldTest, EntriesOutsideTheShownOnesAreNothing) {
    FoldedList<std::string> list(2);
    list.setEntries(namesUpTo(3));
    // entry returns a pointer into the shown entries and null for any index outside them, negative
    // ones included, so index 2 appears only after unfolding.
    ASSERT_NE(list.entry(1), nullptr);
    EXPECT_EQ(*list.entry(1), "store 1");
    EXPECT_EQ(list.entry(2), nullptr);  // folded away
    EXPECT_EQ(list.entry(-1), nullptr);
    list.toggle();
    ASSERT_NE(list.entry(2), nullptr);
    EXPECT_EQ(list.entry(3), nullptr);
}

// The list's rows as a screen's section would show them.
class StoreRowsSection : public Section {
public:
    // Holds a reference to the list, not a copy, so row counts follow later setEntries calls and
    // toggles; the list must outlive the section.
    explicit StoreRowsSection(const FoldedList<std::string>& stores) : stores(stores) {}
    int rowCount() const override { return static_cast<int>(stores.shownCount()); }
    double rowHeight(int) override { return 60; }
    void fillCell(TableViewCell& cell, int row) override {
        // A row with no shown entry is left untouched.
        if (const auto* name = stores.entry(row)) cell.textLabel()->setText(*name);
    }
    const FoldedList<std::string>& stores;
};

class FoldRowSectionTest : public ::testing::Test {
protected:
    // Puts the store rows in section 0 and the foot in section 1. The toggle callback records the
    // new state and reloads the table, and that reload is what refreshes section 0's row count.
    void build(double spacer = 0, double height = FoldRowSection::kRowHeight) {
        auto foot = std::make_shared<FoldRowSection>(stores, [this](bool unfolded) {
            toggles.push_back(unfolded);
            view->reloadData();
        });
        foot->setSpacerHeight(spacer);
        foot->setRowHeight(height);
        table->add(std::make_shared<StoreRowsSection>(stores));
        table->add(foot);
        view->setDataSource(table);
        view->setDelegate(table);
        view->reloadData();
    }
    std::string footTitle() {
        // Reads the foot's title from the first Button in section 1's first cell, returning a
        // marker when there is no row or no button.
        auto cell = view->cellForRowAtIndexPath(IndexPath(1, 0));
        if (!cell) return "(no row)";
        for (const auto& sub : cell->contentView()->subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(sub))
                return button->titleForState(ControlState::Normal).value_or("");
        return "(no button)";
    }
    // -1 marks that the table gave no height.
    double footHeight() { return table->heightForRowAtIndexPath(*view, IndexPath(1, 0)).value_or(-1); }

    // Folds to 2 entries. The sections refer to this member itself, so assigning a new list to it
    // keeps them valid.
    FoldedList<std::string> stores{2};
    std::vector<bool> toggles;
    std::shared_ptr<TableView> view = std::make_shared<TableView>(Rect(0, 0, 320, 600));
    std::shared_ptr<SectionTable> table = std::make_shared<SectionTable>();
};

TEST_F(FoldRowSectionTest, TappingTheFootRowUnfoldsAndFoldsTheListAbove) {
    stores.setEntries(namesUpTo(3));
    build();
    EXPECT_EQ(view->numberOfRowsInSection(0), 2);
    EXPECT_EQ(view->numberOfRowsInSection(1), 1);
    // Three entries over an n of 2 give a foot row of the default height, 40.
    EXPECT_EQ(footHeight(), 40);
    EXPECT_EQ(footTitle(), "加载更多");

    // The tap unfolds the list, and the callback's reload puts store 2 in the third row.
    view->tapRow(IndexPath(1, 0));
    EXPECT_EQ(toggles, std::vector<bool>{true});
    EXPECT_EQ(view->numberOfRowsInSection(0), 3);
    EXPECT_EQ(view->cellForRowAtIndexPath(IndexPath(0, 2))->textLabel()->text(), "store 2");
    EXPECT_EQ(footTitle(), "点击收起");

    view->tapRow(IndexPath(1, 0));
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    EXPECT_EQ(view->numberOfRowsInSection(0), 2);
    EXPECT_EQ(footTitle(), "加载更多");

    // A reload with a list too short to fold takes the foot away.
    stores.setEntries(namesUpTo(2));
    view->reloadData();
    // No spacer was set, so a list too short to fold leaves section 1 with no rows.
    EXPECT_EQ(view->numberOfRowsInSection(1), 0);
}

TEST_F(FoldRowSectionTest, ASpacerStandsUnderAListTooShortToFold) {
    // The goods detail's stores: three stores leave a 10-point gap, four a 50-point foot.
    stores = FoldedList<std::string>(3, "查看全部团购");
    stores.setEntries(namesUpTo(3));
    // Spacer 10, foot 50. With entries not over n, the section keeps one 10-point row without a
    // button, and tapping it never calls back.
    build(10, 50);
    EXPECT_EQ(view->numberOfRowsInSection(1), 1);
    EXPECT_EQ(footHeight(), 10);
    EXPECT_EQ(footTitle(), "(no button)");
    view->tapRow(IndexPath(1, 0));
    EXPECT_TRUE(toggles.empty());
    EXPECT_EQ(view->numberOfRowsInSection(0), 3);

    // A fourth store brings the 50-point foot with the first title, and one tap shows all four.
    stores.setEntries(namesUpTo(4));
    view->reloadData();
    EXPECT_EQ(footHeight(), 50);
    EXPECT_EQ(footTitle(), "查看全部团购");
    view->tapRow(IndexPath(1, 0));
    EXPECT_EQ(view->numberOfRowsInSection(0), 4);
    EXPECT_EQ(footTitle(), "点击收起");

    stores.setEntries({});  // no stores: no gap either
    view->reloadData();
    EXPECT_EQ(view->numberOfRowsInSection(1), 0);
}

}  // namespace
}  // namespace norvi

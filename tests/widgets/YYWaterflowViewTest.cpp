#include <gtest/gtest.h>

#include <limits>

#include "platform/foundation/RunLoop.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {
namespace {

class WaterflowHost : public YYWaterflowViewDataSource, public YYWaterflowViewDelegate {
public:
    std::vector<double> heights;
    std::optional<std::uint64_t> columns;
    bool answerHeights = true;
    bool answerTaps = true;
    std::vector<std::uint64_t> taps;
    int made = 0;

    std::uint64_t numberOfCellsInWaterflowView(YYWaterflowView&) override { return heights.size(); }
    std::shared_ptr<YYWaterflowViewCell> waterflowViewCellAtIndex(YYWaterflowView& grid, std::uint64_t) override {
        auto cell = grid.dequeueReusableCellWithIdentifier("ID");
        if (!cell) {
            cell = std::make_shared<YYWaterflowViewCell>();
            cell->setIdentifier("ID");
            ++made;
        }
        return cell;
    }
    std::optional<std::uint64_t> numberOfColumnsInWaterflowView(YYWaterflowView&) override { return columns; }
    std::optional<double> waterflowViewHeightAtIndex(YYWaterflowView&, std::uint64_t i) override {
        if (!answerHeights) return std::nullopt;
        return heights[i];
    }
    bool waterflowViewDidSelectAtIndex(YYWaterflowView&, std::uint64_t i) override {
        if (!answerTaps) return false;
        taps.push_back(i);
        return true;
    }
};

struct Fixture {
    std::shared_ptr<WaterflowHost> host = std::make_shared<WaterflowHost>();
    std::shared_ptr<View> parent = std::make_shared<View>(Rect(0, 0, 320, 568));
    std::shared_ptr<YYWaterflowView> grid;

    explicit Fixture(std::vector<double> heights, double gridHeight = 568, std::optional<std::uint64_t> cols = 3) {
        host->heights = std::move(heights);
        host->columns = cols;
        grid = std::make_shared<YYWaterflowView>(Rect(0, 0, 320, gridHeight));
        grid->setDadaSource(host);
        grid->setDelegate(host);
        parent->addSubview(grid);  // adding reloads
    }
};

TEST(YYWaterflowViewTest, ShortestColumnLayout) {
    struct Case {
        const char* name;
        std::vector<double> heights;
        std::optional<std::uint64_t> columns;
        std::vector<Rect> frames;
        double contentHeight;
    } cases[] = {
        {"four cells",
         {100, 50, 80, 60},
         3,
         {Rect(5, 5, 100, 100), Rect(110, 5, 100, 50), Rect(215, 5, 100, 80), Rect(110, 60, 100, 60)},
         125},
        {"equal bottoms go left",
         {50, 50, 10},
         2,
         {Rect(5, 5, 152.5, 50), Rect(162.5, 5, 152.5, 50), Rect(5, 60, 152.5, 10)},
         75},
        {"no cells", {}, 3, {}, 5},
        {"zero columns act as one", {10, 10}, 0, {Rect(5, 5, 310, 10), Rect(5, 20, 310, 10)}, 35},
    };
    for (auto& c : cases) {
        Fixture f(c.heights, 568, c.columns);
        ASSERT_EQ(f.grid->cellFrames().size(), c.frames.size()) << c.name;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(f.grid->cellFrames()[i], c.frames[i]) << c.name << " " << i;
        EXPECT_EQ(f.grid->contentSize(), Size(0, c.contentHeight)) << c.name;
        EXPECT_EQ(f.grid->displayingCells().size(), c.frames.size()) << c.name;
    }
    Fixture f({}, 568, 3);
    EXPECT_DOUBLE_EQ(f.grid->cellWidth(), 100);
}

TEST(YYWaterflowViewTest, DefaultsWithoutOptionalAnswers) {
    Fixture f({1, 1, 1, 1}, 568, std::nullopt);
    f.host->answerHeights = false;
    f.grid->reloadData();
    EXPECT_EQ(f.grid->numberOfColumns(), 3u);
    EXPECT_EQ(f.grid->cellFrames()[3], Rect(5, 110, 100, 100));
}

TEST(YYWaterflowViewTest, ShowsOnlyTheVisibleBandAndReusesCells) {
    // One column of 40 cells 100 high in a grid 200 high: frames at y = 5, 110, 215, ...
    Fixture f(std::vector<double>(40, 100), 200, 1);
    auto shown = [&] {
        std::vector<std::uint64_t> v;
        for (auto& [i, c] : f.grid->displayingCells()) v.push_back(i);
        return v;
    };
    EXPECT_EQ(shown(), (std::vector<std::uint64_t>{0, 1}));
    int madeAtStart = f.host->made;
    // Band [105, 305): cell 0 ends at 105 exactly and is not shown; cell 2 starts at 215.
    f.grid->setContentOffset(Point(0, 105));
    EXPECT_EQ(shown(), (std::vector<std::uint64_t>{1, 2}));
    // Band [15, 215): cell 2 starts exactly at the bottom edge and is not shown.
    f.grid->setContentOffset(Point(0, 15));
    EXPECT_EQ(shown(), (std::vector<std::uint64_t>{0, 1}));
    for (double y = 0; y < 4000; y += 50) f.grid->setContentOffset(Point(0, y));
    EXPECT_LE(f.host->made, madeAtStart + 2);
    EXPECT_LE(f.grid->subviews().size(), 4u);
    // A reload empties the pool.
    f.grid->reloadData();
    EXPECT_TRUE(f.grid->reusableCells().empty());
}

// Layout looks only near the visible band; whatever the heights, columns and offsets, the cells shown must
// be exactly those whose frames meet the band, each in its frame.
TEST(YYWaterflowViewTest, ShownCellsAreExactlyThoseMeetingTheBand) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> heights;
        std::uint64_t columns;
    } cases[] = {
        {"mixed heights", {}, 3},
        // One very tall early cell stays in view while the other columns scroll far past it.
        {"tall first cell", {3000, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40}, 2},
        {"zero heights", {0, 0, 30, 0, 120, 0, 0, 60, 0, 0, 0, 200, 0}, 4},
        // Negative and not-a-number heights break the order of the tops: every frame is checked.
        {"negative heights", {100, -50, 80, -200, 60, 300, -10, 40, 90, 10, 500, 20}, 3},
        {"not-a-number height", {100, nan, 80, 60, 300, 40, 90, 10, 500, 20}, 2},
    };
    unsigned seed = 7;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        cases[0].heights.push_back(20 + (seed >> 16) % 300);
    }
    for (auto& c : cases) {
        Fixture f(c.heights, 300, c.columns);
        const auto& frames = f.grid->cellFrames();
        for (double y = -50; y < 4000; y += 37) {
            f.grid->setContentOffset(Point(0, y));
            std::vector<std::uint64_t> expected, shown;
            for (std::uint64_t i = 0; i < frames.size(); ++i) {
                if (frames[i].maxY() > y && frames[i].minY() < y + 300) expected.push_back(i);
            }
            for (auto& [i, cell] : f.grid->displayingCells()) {
                shown.push_back(i);
                EXPECT_EQ(cell->frame(), frames[i]) << c.name << " " << i;
            }
            ASSERT_EQ(shown, expected) << c.name << " at " << y;
            EXPECT_EQ(f.grid->subviews().size(), shown.size()) << c.name;
        }
    }
}

// A data source that reloads the grid while it is asked for a cell: the outer layout stops, the inner one
// stands, and no cell of the old layout is left behind.
TEST(YYWaterflowViewTest, ReloadWhileMakingACell) {
    class Reloader : public WaterflowHost {
    public:
        bool reloadOnce = false;
        std::shared_ptr<YYWaterflowViewCell> waterflowViewCellAtIndex(YYWaterflowView& grid, std::uint64_t i) override {
            if (reloadOnce) {
                reloadOnce = false;
                heights.assign(3, 50);
                grid.reloadData();
            }
            return WaterflowHost::waterflowViewCellAtIndex(grid, i);
        }
    };
    auto host = std::make_shared<Reloader>();
    host->heights.assign(30, 100);
    host->columns = 2;
    auto grid = std::make_shared<YYWaterflowView>(Rect(0, 0, 320, 568));
    grid->setDadaSource(host);
    grid->setDelegate(host);
    grid->reloadData();
    host->reloadOnce = true;
    grid->setContentOffset(Point(0, 1000));  // asks for new cells; the first ask reloads with 3 cells
    grid->setContentOffset(Point(0, 0));
    EXPECT_EQ(grid->cellFrames().size(), 3u);
    EXPECT_EQ(grid->displayingCells().size(), 3u);
    EXPECT_EQ(grid->subviews().size(), 3u);
}

TEST(YYWaterflowViewTest, TapsReportTheCellUnderTheFinger) {
    Fixture f({100, 50, 80, 60}, 568, 3);
    EXPECT_TRUE(f.grid->tapAt(Point(150, 80)));   // the fourth cell, under the middle column
    EXPECT_FALSE(f.grid->tapAt(Point(107, 20)));  // the gap between columns
    f.grid->setContentOffset(Point(0, 50));
    EXPECT_TRUE(f.grid->tapAt(Point(150, 80)));  // content point (150, 80) is still the fourth cell
    EXPECT_EQ(f.host->taps, (std::vector<std::uint64_t>{3, 3}));
    f.host->answerTaps = false;
    EXPECT_FALSE(f.grid->tapAt(Point(150, 80)));
}

TEST(YYWaterflowViewTest, PoolMatchesIdentifier) {
    YYWaterflowView grid(Rect(0, 0, 320, 100));
    EXPECT_EQ(grid.dequeueReusableCellWithIdentifier("ID"), nullptr);
}

}  // namespace
}  // namespace norvi

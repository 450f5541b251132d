// Waterfall layout of 10,000 cells in 2, 3 and 4 columns: the grid's full reload (frames, content size and
// the cells of the visible band) beside its floor (the same delegate calls and placement, nothing else;
// target: reload within 1.2x of it), the frame pass alone, and the plainest shortest-column loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "widgets/YYWaterflowView.h"

namespace norvi {
namespace {

constexpr std::size_t kCells = 10000;

std::vector<double> makeHeights() {
    std::vector<double> h(kCells);
    unsigned x = 12345;
    for (auto& v : h) {
        x = x * 1103515245u + 12345u;
        v = 60 + (x >> 16) % 200;
    }
    return h;
}

class Source : public YYWaterflowViewDataSource, public YYWaterflowViewDelegate {
public:
    std::vector<double> heights = makeHeights();
    std::uint64_t columns = 3;
    std::uint64_t numberOfCellsInWaterflowView(YYWaterflowView&) override { return heights.size(); }
    std::shared_ptr<YYWaterflowViewCell> waterflowViewCellAtIndex(YYWaterflowView& grid, std::uint64_t) override {
        auto cell = grid.dequeueReusableCellWithIdentifier("ID");
        if (!cell) {
            cell = std::make_shared<YYWaterflowViewCell>();
            cell->setIdentifier("ID");
        }
        return cell;
    }
    std::optional<std::uint64_t> numberOfColumnsInWaterflowView(YYWaterflowView&) override { return columns; }
    std::optional<double> waterflowViewHeightAtIndex(YYWaterflowView&, std::uint64_t i) override { return heights[i]; }
};

void BM_GridReload(benchmark::State& state) {
    auto source = std::make_shared<Source>();
    source->columns = static_cast<std::uint64_t>(state.range(0));
    auto grid = std::make_shared<YYWaterflowView>(Rect(0, 0, 320, 568));
    grid->setDadaSource(source);
    grid->setDelegate(source);
    for (auto _ : state) {
        grid->reloadData();
        benchmark::DoNotOptimize(grid->contentSize());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_GridFrames(benchmark::State& state) {
    auto heights = makeHeights();
    auto columns = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        double contentHeight = 0;
        auto frames = YYWaterflowView::computeFrames(320, columns, heights, &contentHeight);
        benchmark::DoNotOptimize(frames.data());
        benchmark::DoNotOptimize(contentHeight);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

// The simplest loop that does the same arithmetic: x/y per cell into flat arrays.
void BM_PlainShortestColumn(benchmark::State& state) {
    auto heights = makeHeights();
    const int columns = static_cast<int>(state.range(0));
    const double w = (320 - 10 - 5.0 * (columns - 1)) / columns;
    std::vector<double> xs(kCells), ys(kCells);
    for (auto _ : state) {
        double bottoms[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (std::size_t i = 0; i < kCells; ++i) {
            int j = 0;
            for (int k = 1; k < columns; ++k)
                if (bottoms[k] < bottoms[j]) j = k;
            xs[i] = 5 + j * (w + 5);
            ys[i] = bottoms[j] == 0 ? 5 : bottoms[j] + 5;
            bottoms[j] = ys[i] + heights[i];
        }
        benchmark::DoNotOptimize(xs.data());
        benchmark::DoNotOptimize(ys.data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

// The floor of a reload: the same delegate calls in the same number (cell count, column count, one height
// per cell, one cell for each cell of the visible band, each given its frame) through a data source and
// delegate locked once, and the same shortest-column placement into an array of frames; nothing else (no
// view tree, no pool, no band search).
void BM_ReloadFloor(benchmark::State& state) {
    auto source = std::make_shared<Source>();
    source->columns = static_cast<std::uint64_t>(state.range(0));
    // The grid is only passed to the calls and holds the data source and delegate; taking them from it (as
    // the grid does, once per reload) keeps the calls virtual: the compiler cannot see the objects' class.
    auto grid = std::make_shared<YYWaterflowView>(Rect(0, 0, 320, 568));
    grid->setDadaSource(source);
    grid->setDelegate(source);
    const double bandBottom = 568;
    for (auto _ : state) {
        const auto dsHeld = grid->dadaSource();
        const auto dHeld = grid->waterflowDelegate();
        YYWaterflowViewDataSource& ds = *dsHeld;
        YYWaterflowViewDelegate& d = *dHeld;
        const std::uint64_t n = ds.numberOfCellsInWaterflowView(*grid);
        const std::uint64_t columns = ds.numberOfColumnsInWaterflowView(*grid).value_or(3);
        const double w = (320 - 10 - 5.0 * static_cast<double>(columns - 1)) / static_cast<double>(columns);
        std::vector<Rect> frames;
        frames.reserve(n);
        double bottoms[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (std::uint64_t i = 0; i < n; ++i) {
            const double h = d.waterflowViewHeightAtIndex(*grid, i).value_or(100);
            std::size_t j = 0;
            for (std::size_t k = 1; k < columns; ++k)
                if (bottoms[k] < bottoms[j]) j = k;
            const double y = bottoms[j] == 0 ? 5 : bottoms[j] + 5;
            frames.emplace_back(5 + static_cast<double>(j) * (w + 5), y, w, h);
            bottoms[j] = y + h;
        }
        for (std::uint64_t i = 0; i < n && frames[i].minY() < bandBottom; ++i) {
            auto cell = ds.waterflowViewCellAtIndex(*grid, i);
            cell->setFrame(frames[i]);
            benchmark::DoNotOptimize(cell.get());
        }
        benchmark::DoNotOptimize(frames.data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

BENCHMARK(BM_GridReload)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(BM_ReloadFloor)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(BM_GridFrames)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(BM_PlainShortestColumn)->Arg(2)->Arg(3)->Arg(4);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

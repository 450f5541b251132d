#include "widgets/YYWaterflowView.h"

#include <algorithm>
#include <limits>

namespace norvi {

namespace {

// Counts arrive as 64-bit numbers and are used as 32-bit ones; a column count of 0 would divide by zero.
std::uint64_t clampCount(std::uint64_t n) {
    return std::min<std::uint64_t>(n, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()));
}

double widthOfCell(double gridWidth, std::uint64_t columns) {
    const double m = YYWaterflowView::kMargin;
    return (gridWidth - m - m - (static_cast<double>(columns) - 1) * m) / static_cast<double>(columns);
}

}  // namespace

void YYWaterflowView::setDelegate(const std::weak_ptr<YYWaterflowViewDelegate>& d) {
    delegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::shared_ptr<ScrollViewDelegate>(d.lock())));
}

std::uint64_t YYWaterflowView::numberOfColumns() const {
    std::uint64_t columns = kDefaultColumns;
    if (auto ds = dadaSource()) {
        if (auto answered = ds->numberOfColumnsInWaterflowView(const_cast<YYWaterflowView&>(*this)))
            columns = *answered;
    }
    return std::max<std::uint64_t>(1, clampCount(columns));
}

double YYWaterflowView::heightAtIndex(std::uint64_t index) {
    if (auto d = waterflowDelegate()) {
        if (auto answered = d->waterflowViewHeightAtIndex(*this, index)) return *answered;
    }
    return kDefaultHeight;
}

double YYWaterflowView::marginForType(std::int32_t /*type*/) const {
    return kMargin;
}

double YYWaterflowView::cellWidth() const {
    return widthOfCell(frame().width(), numberOfColumns());
}

bool YYWaterflowView::isInScreen(const Rect& f) const {
    double top = contentOffset().y;
    return f.maxY() > top && f.minY() < top + frame().height();
}

std::vector<Rect> YYWaterflowView::computeFrames(double gridWidth, std::uint64_t columns,
                                                 const std::vector<double>& heights, double* contentHeight) {
    columns = std::max<std::uint64_t>(1, clampCount(columns));
    const double w = widthOfCell(gridWidth, columns);
    std::vector<double> bottoms(columns, 0.0);
    std::vector<Rect> frames;
    frames.reserve(heights.size());
    for (double h : heights) {
        std::size_t j = 0;
        for (std::size_t k = 1; k < columns; ++k) {
            if (bottoms[k] < bottoms[j]) j = k;
        }
        double x = kMargin + static_cast<double>(j) * (w + kMargin);
        double y = bottoms[j] == 0 ? kMargin : bottoms[j] + kMargin;
        frames.emplace_back(x, y, w, h);
        bottoms[j] = y + h;
    }
    if (contentHeight) *contentHeight = *std::max_element(bottoms.begin(), bottoms.end()) + kMargin;
    return frames;
}

void YYWaterflowView::reloadData() {
    auto keep = weak_from_this().lock();
    for (auto& [index, cell] : displayingCells_) cell->removeFromSuperview();
    displayingCells_.clear();
    cellFrames_.clear();
    reusableCells_.clear();

    std::uint64_t n = 0;
    if (auto ds = dadaSource()) n = clampCount(ds->numberOfCellsInWaterflowView(*this));
    std::uint64_t columns = numberOfColumns();
    std::vector<double> heights;
    heights.reserve(n);
    for (std::uint64_t i = 0; i < n; ++i) heights.push_back(heightAtIndex(i));
    double contentHeight = 0;
    cellFrames_ = computeFrames(frame().width(), columns, heights, &contentHeight);
    setContentSize(Size(0, contentHeight));
    layoutSubviews();
}

void YYWaterflowView::layoutSubviews() {
    ScrollView::layoutSubviews();
    for (std::uint64_t i = 0; i < cellFrames_.size(); ++i) {
        const Rect& f = cellFrames_[i];
        auto shown = displayingCells_.find(i);
        if (isInScreen(f)) {
            if (shown != displayingCells_.end()) continue;
            auto ds = dadaSource();
            if (!ds) continue;
            auto cell = ds->waterflowViewCellAtIndex(*this, i);
            if (!cell) continue;
            cell->setFrame(f);
            addSubview(cell);
            displayingCells_[i] = cell;
        } else if (shown != displayingCells_.end()) {
            auto cell = shown->second;
            cell->removeFromSuperview();
            displayingCells_.erase(shown);
            reusableCells_.push_back(cell);
        }
    }
}

std::shared_ptr<YYWaterflowViewCell> YYWaterflowView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
    for (auto it = reusableCells_.begin(); it != reusableCells_.end(); ++it) {
        if ((*it)->identifier() == identifier) {
            auto cell = *it;
            reusableCells_.erase(it);
            return cell;
        }
    }
    return nullptr;
}

void YYWaterflowView::willMoveToSuperview(View* newSuperview) {
    ScrollView::willMoveToSuperview(newSuperview);
    reloadData();
}

bool YYWaterflowView::touchesEnded(Point p) {
    auto d = waterflowDelegate();
    if (!d) return false;
    for (auto& [index, cell] : displayingCells_) {
        if (cell->frame().contains(p)) return d->waterflowViewDidSelectAtIndex(*this, index);
    }
    return false;
}

}  // namespace norvi

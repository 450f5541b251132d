#include "widgets/YYWaterflowView.h"

#include <algorithm>
#include <array>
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

// Places cells one after another under the currently shortest column (the leftmost of equal ones). The
// column bottoms of the usual grids (up to 8 columns) live in the object itself, where the compiler can keep
// them apart from the frames being written.
class WaterflowPlacement {
public:
    WaterflowPlacement(double gridWidth, std::uint64_t columns)
        : columns_(static_cast<std::size_t>(std::max<std::uint64_t>(1, clampCount(columns)))),
          width_(widthOfCell(gridWidth, columns_)) {
        if (columns_ > small_.size()) large_.assign(columns_, 0.0);
    }

    Rect place(double h) {
        return columns_ <= small_.size() ? placeIn(small_, small_.size(), h) : placeIn(large_, columns_, h);
    }

    double contentHeight() const {
        const double* bottoms = columns_ <= small_.size() ? small_.data() : large_.data();
        return *std::max_element(bottoms, bottoms + columns_) + YYWaterflowView::kMargin;
    }

private:
    // The loop bound is a constant for the small grids, so the compiler unrolls it.
    template <typename Bottoms>
    Rect placeIn(Bottoms& bottoms, std::size_t bound, double h) {
        std::size_t j = 0;
        double shortest = bottoms[0];
        for (std::size_t k = 1; k < bound && k < columns_; ++k) {
            if (bottoms[k] < shortest) {
                j = k;
                shortest = bottoms[k];
            }
        }
        const double m = YYWaterflowView::kMargin;
        const double x = m + static_cast<double>(j) * (width_ + m);
        const double y = shortest == 0 ? m : shortest + m;
        bottoms[j] = y + h;
        return Rect(x, y, width_, h);
    }

    std::size_t columns_;
    double width_;
    std::array<double, 8> small_{};
    std::vector<double> large_;
};

// The same placement for a column count known when compiling: the loop over the columns is unrolled and
// the bottoms sit at fixed places.
template <std::size_t Columns>
class FixedColumnsPlacement {
public:
    explicit FixedColumnsPlacement(double gridWidth) : width_(widthOfCell(gridWidth, Columns)) {}

    Rect place(double h) {
        std::size_t j = 0;
        double shortest = bottoms_[0];
        for (std::size_t k = 1; k < Columns; ++k) {
            if (bottoms_[k] < shortest) {
                j = k;
                shortest = bottoms_[k];
            }
        }
        const double m = YYWaterflowView::kMargin;
        const double y = shortest == 0 ? m : shortest + m;
        bottoms_[j] = y + h;
        return Rect(m + static_cast<double>(j) * (width_ + m), y, width_, h);
    }

    double contentHeight() const {
        return *std::max_element(bottoms_.begin(), bottoms_.end()) + YYWaterflowView::kMargin;
    }

private:
    double width_;
    std::array<double, Columns> bottoms_{};
};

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

double YYWaterflowView::marginForType(std::int32_t /*type*/) const { return kMargin; }

double YYWaterflowView::cellWidth() const { return widthOfCell(frame().width(), numberOfColumns()); }

bool YYWaterflowView::isInScreen(const Rect& f) const {
    double top = contentOffset().y;
    return f.maxY() > top && f.minY() < top + frame().height();
}

std::vector<Rect> YYWaterflowView::computeFrames(double gridWidth, std::uint64_t columns,
                                                 const std::vector<double>& heights, double* contentHeight) {
    WaterflowPlacement placement(gridWidth, columns);
    std::vector<Rect> frames;
    frames.reserve(heights.size());
    for (double h : heights) frames.push_back(placement.place(h));
    if (contentHeight) *contentHeight = placement.contentHeight();
    return frames;
}

void YYWaterflowView::reloadData() {
    auto keep = weak_from_this().lock();
    ++reloads_;
    for (auto& [index, cell] : displayingCells_) cell->removeFromSuperview();
    displayingCells_.clear();
    reusableCells_.clear();

    std::uint64_t n = 0;
    if (auto ds = dadaSource()) n = clampCount(ds->numberOfCellsInWaterflowView(*this));
    const std::uint64_t columns = numberOfColumns();
    // Frames are gathered in a local vector (reusing the old one's storage): the delegate call in the loop
    // could reach this object, so a member would be reloaded and stored around every call.
    // Sized, not cleared: a reload of as many cells as before writes over the old frames without first
    // clearing them, and the loop stores by index (an append per cell was a call that was not inlined).
    std::vector<Rect> frames = std::move(cellFrames_);
    frames.resize(n);
    bool ordered = true;  // every height a number of at least 0
    double tallest = 0;
    double contentHeight = 0;
    // One delegate for the whole pass: it is asked once per cell.
    const auto d = waterflowDelegate();
    const auto placeAll = [&](auto&& placement) {
        for (std::uint64_t i = 0; i < n; ++i) {
            std::optional<double> answered;
            if (d) answered = d->waterflowViewHeightAtIndex(*this, i);
            const double h = answered ? *answered : kDefaultHeight;
            ordered = ordered && h >= 0;
            tallest = h > tallest ? h : tallest;
            frames[i] = placement.place(h);
        }
        contentHeight = placement.contentHeight();
    };
    const double width = frame().width();
    switch (columns) {
        case 1:
            placeAll(FixedColumnsPlacement<1>(width));
            break;
        case 2:
            placeAll(FixedColumnsPlacement<2>(width));
            break;
        case 3:
            placeAll(FixedColumnsPlacement<3>(width));
            break;
        case 4:
            placeAll(FixedColumnsPlacement<4>(width));
            break;
        default:
            placeAll(WaterflowPlacement(width, columns));
            break;
    }
    cellFrames_ = std::move(frames);
    tallestCell_ = ordered ? std::optional<double>(tallest) : std::nullopt;
    setContentSize(Size(0, contentHeight));
    layoutSubviews();
}

std::pair<std::size_t, std::size_t> YYWaterflowView::candidateCells(double top, double bottom) const {
    if (!tallestCell_) return {0, cellFrames_.size()};
    // Tops never decrease with the index. A cell that starts more than the tallest height above the band
    // ends above it; from the first cell that starts at or below the band's bottom on, all start below it.
    const auto byTop = [](const Rect& f, double y) { return f.minY() < y; };
    const auto first = std::lower_bound(cellFrames_.begin(), cellFrames_.end(), top - *tallestCell_, byTop);
    const auto end = std::lower_bound(first, cellFrames_.end(), bottom, byTop);
    return {static_cast<std::size_t>(first - cellFrames_.begin()), static_cast<std::size_t>(end - cellFrames_.begin())};
}

void YYWaterflowView::showCell(YYWaterflowViewDataSource* ds, std::uint64_t index) {
    if (!ds) return;
    const Rect frame = cellFrames_[index];
    const std::uint64_t reload = reloads_;
    auto cell = ds->waterflowViewCellAtIndex(*this, index);
    // A cell made for a grid that has reloaded since belongs to nothing.
    if (!cell || reloads_ != reload) return;
    cell->setFrame(frame);
    addSubview(cell);
    displayingCells_[index] = cell;
}

void YYWaterflowView::hideCell(std::map<std::uint64_t, std::shared_ptr<YYWaterflowViewCell>>::iterator shown) {
    auto cell = shown->second;
    cell->removeFromSuperview();
    displayingCells_.erase(shown);
    reusableCells_.push_back(cell);
}

void YYWaterflowView::layoutSubviews() {
    ScrollView::layoutSubviews();
    const double top = contentOffset().y;
    const auto [first, end] = candidateCells(top, top + frame().height());
    const auto ds = dadaSource();
    // Cells are shown and hidden in index order, as a pass over every frame would: a cell that leaves the
    // band goes to the pool before a later cell asks for one.
    auto shown = displayingCells_.begin();
    while (shown != displayingCells_.end() && shown->first < first) hideCell(shown++);
    const std::uint64_t reload = reloads_;
    for (std::size_t i = first; i < end; ++i) {
        const bool isShown = shown != displayingCells_.end() && shown->first == i;
        if (isInScreen(cellFrames_[i])) {
            if (isShown) {
                ++shown;
            } else {
                showCell(ds.get(), i);
                // A data source that reloaded the grid while making the cell has laid it out anew.
                if (reloads_ != reload) return;
                shown = displayingCells_.upper_bound(i);
            }
        } else if (isShown) {
            hideCell(shown++);
        }
    }
    while (shown != displayingCells_.end()) hideCell(shown++);
}

std::shared_ptr<YYWaterflowViewCell> YYWaterflowView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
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

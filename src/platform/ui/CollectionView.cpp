/*
 * Lays out a collection view's items and keeps the on-screen cells in step with the scroll
 * position. computeLayout asks the data source and delegate for counts, sizes, insets and spacing,
 * stores one frame per item in frames_, and sets the content size. Later queries (counts, hit
 * tests, visible items, scroll targets) read frames_, not the data source, so they reflect the
 * last computation. layoutSubviews passes the visible index paths to the reuse queue, which pools
 * cells that left the view and asks the data source for new ones. Selection is one optional index
 * path kept here and mirrored onto whichever cell shows it.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/VisibleBand.h"

namespace norvi {

// The reset handed to the reuse queue clears highlight and selection, so a pooled cell carries
// neither into the next item it shows.
CollectionView::CollectionView(const Rect& frame, CollectionViewFlowLayout layout)
    : ScrollView(frame), layout_(layout), cells_([](CollectionViewCell& cell) {
          cell.setHighlighted(false);
          cell.setSelected(false);
      }) {
    setBackgroundColor(Color::black());
}

void CollectionView::setCollectionViewLayout(const CollectionViewFlowLayout& layout) {
    layout_ = layout;
    // Before the first layout there are no frames to redo; layoutSubviews computes them while
    // loaded_ is still false.
    if (loaded_) computeLayout();
    setNeedsLayout();
}

void CollectionView::invalidateLayout() {
    if (loaded_) computeLayout();
    setNeedsLayout();
    // Unlike setCollectionViewLayout, the change is applied before returning: layoutIfNeeded
    // reframes and refills the cells now.
    layoutIfNeeded();
}

void CollectionView::setDelegate(const std::weak_ptr<CollectionViewDelegate>& d) {
    collectionDelegate_ = d;
    // The same object also becomes the scroll view's delegate, so scroll callbacks reach it; an
    // expired pointer leaves the scroll delegate empty.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::shared_ptr<ScrollViewDelegate>(d.lock())));
}

void CollectionView::registerCellFactory(const std::string& identifier, CellFactory factory) {
    factories_[identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier,
                                                                        const IndexPath&) {
    // The pool comes first; a new cell gets the identifier so that the reuse queue pools it when
    // it scrolls away, since cells with an empty identifier are dropped instead.
    if (auto reused = cells_.dequeue(identifier)) return reused;
    auto f = factories_.find(identifier);
    std::shared_ptr<CollectionViewCell> cell = f != factories_.end() && f->second ? f->second() : nullptr;
    if (!cell) cell = std::make_shared<CollectionViewCell>();
    cell->setReuseIdentifier(identifier);
    return cell;
}

// Example, vertical, width 120, no insets, items 50x50, spacing 10: item 0 at x 0; item 1 fits
// because 50+10+50=110 ≤ 120, so it goes at x 60; item 2 would reach 170, so a new line starts at
// y 0+50+10=60. The content height ends at 110.
void CollectionView::computeLayout() {
    frames_.clear();
    auto ds = dataSource();
    auto dl = collectionDelegate();
    bool vertical = layout_.scrollDirection == CollectionViewFlowLayout::ScrollDirection::Vertical;
    double W = frame().width(), H = frame().height();
    double along = 0;  // position along the scroll direction
    // A negative section count counts as zero, and with no data source the loop never runs, so ds
    // is not dereferenced below.
    int sections = ds ? std::max(0, ds->numberOfSectionsInCollectionView(*this)) : 0;
    for (int s = 0; s < sections; ++s) {
        EdgeInsets in = layout_.sectionInset;
        if (dl)
            if (auto v = dl->insetForSectionAtIndex(*this, s)) in = *v;
        double lineSpacing = layout_.minimumLineSpacing, itemSpacing = layout_.minimumInteritemSpacing;
        if (dl) {
            if (auto v = dl->minimumLineSpacingForSectionAtIndex(*this, s)) lineSpacing = *v;
            if (auto v = dl->minimumInteritemSpacingForSectionAtIndex(*this, s)) itemSpacing = *v;
        }
        // The header and leading inset advance the running position before the first line, and the
        // trailing inset and footer after the last, so sections stack without overlapping.
        along += vertical ? layout_.headerReferenceSize.height : layout_.headerReferenceSize.width;
        along += vertical ? in.top : in.left;
        double crossStart = vertical ? in.left : in.top;
        double crossLimit = vertical ? W - in.right : H - in.bottom;
        int n = ds->numberOfItemsInSection(*this, s);
        std::vector<Rect> frames;
        double cross = crossStart, lineDepth = 0;
        bool lineEmpty = true;
        for (int i = 0; i < std::max(0, n); ++i) {
            Size sz = layout_.itemSize;
            if (dl)
                if (auto v = dl->sizeForItemAtIndexPath(*this, IndexPath(s, i))) sz = *v;
            double crossLen = vertical ? sz.width : sz.height;
            double depth = vertical ? sz.height : sz.width;
            // An item wraps only when its line already holds one, so an item wider than the line
            // gets a line of its own. The 1e-9 lets an item ending exactly at the limit stay
            // despite rounding.
            if (!lineEmpty && cross + itemSpacing + crossLen > crossLimit + 1e-9) {
                along += lineDepth + lineSpacing;
                cross = crossStart;
                lineDepth = 0;
                lineEmpty = true;
            }
            // Spacing goes only between items, never before the first item of a line.
            if (!lineEmpty) cross += itemSpacing;
            frames.push_back(vertical ? Rect(cross, along, sz.width, sz.height)
                                      : Rect(along, cross, sz.width, sz.height));
            cross += crossLen;
            // A line is as deep as its deepest item, so the next line starts below the largest
            // one.
            lineDepth = std::max(lineDepth, depth);
            lineEmpty = false;
        }
        // An empty section adds only its insets, header and footer.
        if (!lineEmpty) along += lineDepth;
        along += vertical ? in.bottom : in.right;
        along += vertical ? layout_.footerReferenceSize.height : layout_.footerReferenceSize.width;
        frames_.push_back(std::move(frames));
    }
    // The cross extent is the view's own width or height, so content scrolls only along the layout
    // direction.
    setContentSize(vertical ? Size(W, along) : Size(along, H));
    loaded_ = true;
}

void CollectionView::reloadData() {
    // Keeps the view alive until the method returns, even if a callback releases the last other
    // reference.
    auto keep = weak_from_this().lock();
    // Cells go to the pool before the frames are redone, so the data source can dequeue them
    // during the layout below; the selection is dropped because the old index path may name a
    // different item now.
    cells_.recycleAll();
    computeLayout();
    selected_.reset();
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::setFrame(const Rect& frame) {
    // Only a size change recomputes frames; a move leaves item positions, which are in content
    // coordinates, unchanged.
    bool resized = frame.size != this->frame().size;
    ScrollView::setFrame(frame);
    if (resized && loaded_) computeLayout();
}

int CollectionView::numberOfItemsInSection(int section) const {
    // Out-of-range sections give 0 rather than failing.
    return section >= 0 && section < numberOfSections() ? static_cast<int>(frames_[section].size()) : 0;
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& ip) const {
    // An out-of-range index path gives an empty Rect.
    if (ip.section < 0 || ip.section >= numberOfSections()) return {};
    auto& f = frames_[ip.section];
    return ip.row >= 0 && ip.row < static_cast<int>(f.size()) ? f[ip.row] : Rect();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& ip) const {
    return cells_.cellAt(ip);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    return cells_.indexPathOf(cell);
}

// Scans every item in order; the first frame containing the point wins.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) const {
    for (int s = 0; s < numberOfSections(); ++s)
        for (int i = 0; i < numberOfItemsInSection(s); ++i)
            if (frames_[s][i].contains(p)) return IndexPath(s, i);
    return std::nullopt;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return VisibleBand::indexPaths(
        bounds(), numberOfSections(), [this](int s) { return numberOfItemsInSection(s); },
        [this](const IndexPath& ip) { return frames_[ip.section][ip.row]; }, false);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const { return cells_.shownCells(); }

void CollectionView::layoutSubviews() {
    // A layout requested while one is running returns at once, so callbacks cannot start a second
    // showOnly while the first walks the shown cells.
    if (inLayout_) return;
    inLayout_ = true;
    auto keep = weak_from_this().lock();
    // Frames are computed on the first layout when no reload has happened yet.
    if (!loaded_) computeLayout();
    auto ds = dataSource();
    // When the data source is gone or returns no cell, showOnly puts a plain cell in its place.
    cells_.showOnly(
        indexPathsForVisibleItems(), selected_, [this](const IndexPath& ip) { return frameForItemAtIndexPath(ip); },
        [&](const IndexPath& ip) { return ds ? ds->cellForItemAtIndexPath(*this, ip) : nullptr; },
        [this](const std::shared_ptr<CollectionViewCell>& cell) { addSubview(cell); },
        [this](CollectionViewCell& cell, const IndexPath& ip) {
            if (auto dl = collectionDelegate()) dl->willDisplayCell(*this, cell, ip);
        });
    // Cells lie at the back in item order, so the tree reads top to bottom.
    reorderSubviews(cells_.drawingOrder(subviews(), nullptr));
    inLayout_ = false;
}

// Each named position moves one axis only. None moves as little as needed: with a view 100 high at
// offset y 0, an item from y 150 to 200 gives y 200-100=100, its bottom edge at the view's; an
// item taller than the view aligns to its top.
void CollectionView::scrollToItemAtIndexPath(const IndexPath& ip, ScrollPosition position, bool animated) {
    Rect r = frameForItemAtIndexPath(ip);
    Rect v = bounds();
    Point o = contentOffset();
    switch (position) {
        case ScrollPosition::Top:
            o.y = r.minY();
            break;
        case ScrollPosition::CenteredVertically:
            o.y = r.midY() - v.height() / 2;
            break;
        case ScrollPosition::Bottom:
            o.y = r.maxY() - v.height();
            break;
        case ScrollPosition::Left:
            o.x = r.minX();
            break;
        case ScrollPosition::CenteredHorizontally:
            o.x = r.midX() - v.width() / 2;
            break;
        case ScrollPosition::Right:
            o.x = r.maxX() - v.width();
            break;
        case ScrollPosition::None:
            if (r.minX() < o.x || r.width() >= v.width())
                o.x = r.minX();
            else if (r.maxX() > o.x + v.width())
                o.x = r.maxX() - v.width();
            if (r.minY() < o.y || r.height() >= v.height())
                o.y = r.minY();
            else if (r.maxY() > o.y + v.height())
                o.y = r.maxY() - v.height();
            break;
    }
    // Taking the max with lo keeps the clamp range valid when content is smaller than the view,
    // pinning the offset to the minimum.
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    o.x = std::clamp(o.x, lo.x, std::max(lo.x, hi.x));
    o.y = std::clamp(o.y, lo.y, std::max(lo.y, hi.y));
    setContentOffset(o, animated);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    // At most one item is selected at a time.
    return selected_ ? std::vector<IndexPath>{*selected_} : std::vector<IndexPath>{};
}

void CollectionView::selectItemAtIndexPath(const std::optional<IndexPath>& ip, bool animated, ScrollPosition position) {
    // Passing no index path only clears the selection. If no cell shows the new item yet, showOnly
    // marks its cell selected when it is made, because selected_ already names it.
    if (selected_)
        if (auto c = cellForItemAtIndexPath(*selected_)) c->setSelected(false);
    selected_ = ip;
    if (!ip) return;
    if (position != ScrollPosition::None) scrollToItemAtIndexPath(*ip, position, animated);
    if (auto c = cellForItemAtIndexPath(*ip)) c->setSelected(true);
}

// The animated flag is ignored; selected_ clears only when it names this item.
void CollectionView::deselectItemAtIndexPath(const IndexPath& ip, bool) {
    if (auto c = cellForItemAtIndexPath(ip)) c->setSelected(false);
    if (selected_ && *selected_ == ip) selected_.reset();
}

void CollectionView::tapItem(const IndexPath& ip) {
    // Returns only when the frame is empty and the row is beyond the section's items.
    if (frameForItemAtIndexPath(ip).isEmpty() && numberOfItemsInSection(ip.section) <= ip.row) return;
    // An item without a cell is first scrolled into view with the least movement; if still no cell
    // shows it, the tap does nothing.
    if (!cellForItemAtIndexPath(ip)) scrollToItemAtIndexPath(ip, ScrollPosition::None, false);
    if (auto c = cellForItemAtIndexPath(ip)) userTappedCell(*c);
}

void CollectionView::userTappedCell(CollectionViewCell& cell) {
    auto ip = indexPathForCell(cell);
    // Cells this view does not show, or taps while selection is off, are ignored.
    if (!ip || !allowsSelection_) return;
    auto keep = weak_from_this().lock();
    auto dl = collectionDelegate();
    if (dl && !dl->shouldSelectItemAtIndexPath(*this, *ip)) return;
    // The old item is deselected and announced before the new one is selected; tapping the
    // selected item again sends didSelect with no deselect.
    if (selected_ && *selected_ != *ip) {
        auto old = *selected_;
        deselectItemAtIndexPath(old, false);
        if (dl) dl->didDeselectItemAtIndexPath(*this, old);
    }
    selected_ = ip;
    cell.setSelected(true);
    if (dl) dl->didSelectItemAtIndexPath(*this, *ip);
}

// Counts from frames_, so this reports the last computed layout.
void CollectionView::describeState(std::vector<std::string>& parts) const {
    int items = 0;
    for (int s = 0; s < numberOfSections(); ++s) items += numberOfItemsInSection(s);
    parts.push_back("items=" + std::to_string(items));
    ScrollView::describeState(parts);
}

}  // namespace norvi

#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/ui/CollectionViewCell.h"

namespace norvi {

CollectionView::CollectionView(const Rect& frame, CollectionViewFlowLayout layout)
    : ScrollView(frame), layout_(layout) {
    setBackgroundColor(Color::black());
}

void CollectionView::setCollectionViewLayout(const CollectionViewFlowLayout& layout) {
    layout_ = layout;
    if (loaded_) computeLayout();
    setNeedsLayout();
}

void CollectionView::invalidateLayout() {
    if (loaded_) computeLayout();
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::setDelegate(const std::weak_ptr<CollectionViewDelegate>& d) {
    collectionDelegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::shared_ptr<ScrollViewDelegate>(d.lock())));
}

void CollectionView::registerCellFactory(const std::string& identifier, CellFactory factory) {
    factories_[identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier,
                                                                        const IndexPath&) {
    for (auto it = pool_.begin(); it != pool_.end(); ++it) {
        if ((*it)->reuseIdentifier() == identifier) {
            auto cell = *it;
            pool_.erase(it);
            cell->prepareForReuse();
            return cell;
        }
    }
    auto f = factories_.find(identifier);
    std::shared_ptr<CollectionViewCell> cell = f != factories_.end() && f->second ? f->second() : nullptr;
    if (!cell) cell = std::make_shared<CollectionViewCell>();
    cell->setReuseIdentifier(identifier);
    return cell;
}

void CollectionView::enqueue(const std::shared_ptr<CollectionViewCell>& cell) {
    cell->removeFromSuperview();
    cell->setHighlighted(false);
    cell->setSelected(false);
    if (!cell->reuseIdentifier().empty()) pool_.push_back(cell);
}

void CollectionView::computeLayout() {
    frames_.clear();
    auto ds = dataSource();
    auto dl = collectionDelegate();
    bool vertical = layout_.scrollDirection == CollectionViewFlowLayout::ScrollDirection::Vertical;
    double W = frame().width(), H = frame().height();
    double along = 0;  // position along the scroll direction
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
            if (!lineEmpty && cross + itemSpacing + crossLen > crossLimit + 1e-9) {
                along += lineDepth + lineSpacing;
                cross = crossStart;
                lineDepth = 0;
                lineEmpty = true;
            }
            if (!lineEmpty) cross += itemSpacing;
            frames.push_back(vertical ? Rect(cross, along, sz.width, sz.height) : Rect(along, cross, sz.width, sz.height));
            cross += crossLen;
            lineDepth = std::max(lineDepth, depth);
            lineEmpty = false;
        }
        if (!lineEmpty) along += lineDepth;
        along += vertical ? in.bottom : in.right;
        along += vertical ? layout_.footerReferenceSize.height : layout_.footerReferenceSize.width;
        frames_.push_back(std::move(frames));
    }
    setContentSize(vertical ? Size(W, along) : Size(along, H));
    loaded_ = true;
}

void CollectionView::reloadData() {
    auto keep = weak_from_this().lock();
    auto shown = visible_;
    visible_.clear();
    for (auto& [ip, cell] : shown) enqueue(cell);
    computeLayout();
    selected_.reset();
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::setFrame(const Rect& frame) {
    bool resized = frame.size != this->frame().size;
    ScrollView::setFrame(frame);
    if (resized && loaded_) computeLayout();
}

int CollectionView::numberOfItemsInSection(int section) const {
    return section >= 0 && section < numberOfSections() ? static_cast<int>(frames_[section].size()) : 0;
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& ip) const {
    if (ip.section < 0 || ip.section >= numberOfSections()) return {};
    auto& f = frames_[ip.section];
    return ip.row >= 0 && ip.row < static_cast<int>(f.size()) ? f[ip.row] : Rect();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& ip) const {
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (auto& [ip, c] : visible_)
        if (c.get() == &cell) return ip;
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) const {
    for (int s = 0; s < numberOfSections(); ++s)
        for (int i = 0; i < numberOfItemsInSection(s); ++i)
            if (frames_[s][i].contains(p)) return IndexPath(s, i);
    return std::nullopt;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> out;
    Rect visible = bounds();
    for (int s = 0; s < numberOfSections(); ++s)
        for (int i = 0; i < numberOfItemsInSection(s); ++i)
            if (frames_[s][i].intersects(visible)) out.emplace_back(s, i);
    return out;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    std::vector<std::shared_ptr<CollectionViewCell>> out;
    for (auto& [ip, c] : visible_) out.push_back(c);
    return out;
}

void CollectionView::layoutSubviews() {
    if (inLayout_) return;
    inLayout_ = true;
    auto keep = weak_from_this().lock();
    if (!loaded_) computeLayout();
    auto wanted = indexPathsForVisibleItems();
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::find(wanted.begin(), wanted.end(), it->first) == wanted.end()) {
            auto cell = it->second;
            it = visible_.erase(it);
            enqueue(cell);
        } else {
            ++it;
        }
    }
    auto ds = dataSource();
    for (auto& ip : wanted) {
        auto it = visible_.find(ip);
        if (it != visible_.end()) {
            it->second->setFrame(frameForItemAtIndexPath(ip));
            continue;
        }
        std::shared_ptr<CollectionViewCell> cell = ds ? ds->cellForItemAtIndexPath(*this, ip) : nullptr;
        if (!cell) cell = std::make_shared<CollectionViewCell>();
        cell->setFrame(frameForItemAtIndexPath(ip));
        if (selected_ && *selected_ == ip) cell->setSelected(true);
        addSubview(cell);
        visible_[ip] = cell;
        if (auto dl = collectionDelegate()) dl->willDisplayCell(*this, *cell, ip);
        cell->layoutIfNeeded();
    }
    // Cells lie at the back in row order (behind headers and footers), so the tree reads top to bottom.
    std::vector<std::shared_ptr<View>> order;
    auto isShownCell = [this](const std::shared_ptr<View>& v) {
        for (auto& [ip, c] : visible_)
            if (c == v) return true;
        return false;
    };
    for (auto& [ip, cell] : visible_) order.push_back(cell);
    for (auto& sv : subviews())
        if (!isShownCell(sv)) order.push_back(sv);
    reorderSubviews(order);
    inLayout_ = false;
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& ip, ScrollPosition position, bool animated) {
    Rect r = frameForItemAtIndexPath(ip);
    Rect v = bounds();
    Point o = contentOffset();
    switch (position) {
        case ScrollPosition::Top: o.y = r.minY(); break;
        case ScrollPosition::CenteredVertically: o.y = r.midY() - v.height() / 2; break;
        case ScrollPosition::Bottom: o.y = r.maxY() - v.height(); break;
        case ScrollPosition::Left: o.x = r.minX(); break;
        case ScrollPosition::CenteredHorizontally: o.x = r.midX() - v.width() / 2; break;
        case ScrollPosition::Right: o.x = r.maxX() - v.width(); break;
        case ScrollPosition::None:
            if (r.minX() < o.x || r.width() >= v.width()) o.x = r.minX();
            else if (r.maxX() > o.x + v.width()) o.x = r.maxX() - v.width();
            if (r.minY() < o.y || r.height() >= v.height()) o.y = r.minY();
            else if (r.maxY() > o.y + v.height()) o.y = r.maxY() - v.height();
            break;
    }
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    o.x = std::clamp(o.x, lo.x, std::max(lo.x, hi.x));
    o.y = std::clamp(o.y, lo.y, std::max(lo.y, hi.y));
    setContentOffset(o, animated);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return selected_ ? std::vector<IndexPath>{*selected_} : std::vector<IndexPath>{};
}

void CollectionView::selectItemAtIndexPath(const std::optional<IndexPath>& ip, bool animated, ScrollPosition position) {
    if (selected_)
        if (auto c = cellForItemAtIndexPath(*selected_)) c->setSelected(false);
    selected_ = ip;
    if (!ip) return;
    if (position != ScrollPosition::None) scrollToItemAtIndexPath(*ip, position, animated);
    if (auto c = cellForItemAtIndexPath(*ip)) c->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& ip, bool) {
    if (auto c = cellForItemAtIndexPath(ip)) c->setSelected(false);
    if (selected_ && *selected_ == ip) selected_.reset();
}

void CollectionView::tapItem(const IndexPath& ip) {
    if (frameForItemAtIndexPath(ip).isEmpty() && numberOfItemsInSection(ip.section) <= ip.row) return;
    if (!cellForItemAtIndexPath(ip)) scrollToItemAtIndexPath(ip, ScrollPosition::None, false);
    if (auto c = cellForItemAtIndexPath(ip)) userTappedCell(*c);
}

void CollectionView::userTappedCell(CollectionViewCell& cell) {
    auto ip = indexPathForCell(cell);
    if (!ip || !allowsSelection_) return;
    auto keep = weak_from_this().lock();
    auto dl = collectionDelegate();
    if (dl && !dl->shouldSelectItemAtIndexPath(*this, *ip)) return;
    if (selected_ && *selected_ != *ip) {
        auto old = *selected_;
        deselectItemAtIndexPath(old, false);
        if (dl) dl->didDeselectItemAtIndexPath(*this, old);
    }
    selected_ = ip;
    cell.setSelected(true);
    if (dl) dl->didSelectItemAtIndexPath(*this, *ip);
}

void CollectionView::describeState(std::vector<std::string>& parts) const {
    int items = 0;
    for (int s = 0; s < numberOfSections(); ++s) items += numberOfItemsInSection(s);
    parts.push_back("items=" + std::to_string(items));
    ScrollView::describeState(parts);
}

}  // namespace norvi

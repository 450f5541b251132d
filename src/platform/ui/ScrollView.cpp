/*
 * Every offset change goes through setContentOffset, which rejects non-finite points, lays out and
 * tells the delegate; the other operations compute a target and call it. Limits come from content
 * size, frame and insets, and restingOffset clamps to them and, with paging, snaps to whole pages.
 * dragBy, pull and pullUp replay a drag and release, setting the dragging and decelerating flags
 * around the delegate calls.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RefreshControl.h"

namespace norvi {

void ScrollView::setContentOffset(Point offset) {
    // An offset that is not a number or is infinite would move every row out of reach for good.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    // Keeps the view alive while layout and the delegate run, in case either drops its last owner.
    auto keep = weak_from_this().lock();
    Point old = contentOffset();
    setBoundsOriginSilently(offset);
    // An equal offset returns here with no layout pass and no didScroll.
    if (old == offset) return;
    setNeedsLayout();
    layoutIfNeeded();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    // Compared before the move, because afterwards the offset already equals the target.
    bool changed = offset != contentOffset();
    setContentOffset(offset);
    if (!animated || !changed || !delegate()) return;
    std::weak_ptr<View> weak = weak_from_this();
    // The view is captured weakly, so a view destroyed within the 0.3 seconds gets no call.
    scrollAnimationEnd_.start(0.3, [weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self) return;
        if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
    });
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Rect visible = bounds();
    Point target = visible.origin;
    // The right and bottom edges are matched first, then left and top win. Visible x 0..320 and
    // rect x 300..400 give target.x 80. A rect from 100 to 500 gives 180, then 100, so a rect
    // wider than the view aligns to its left edge.
    if (rect.maxX() > visible.maxX()) target.x = rect.maxX() - visible.width();
    if (rect.minX() < target.x) target.x = rect.minX();
    if (rect.maxY() > visible.maxY()) target.y = rect.maxY() - visible.height();
    if (rect.minY() < target.y) target.y = rect.minY();
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    target.x = std::clamp(target.x, lo.x, std::max(lo.x, hi.x));
    target.y = std::clamp(target.y, lo.y, std::max(lo.y, hi.y));
    setContentOffset(target, animated);
}

std::shared_ptr<RefreshControl> ScrollView::refreshControl() const { return refreshControl_.lock(); }

void ScrollView::setRefreshControl(const std::shared_ptr<RefreshControl>& control) {
    // A previous header that is still alive is taken out of this view first.
    if (auto old = refreshControl_.lock()) old->removeFromSuperview();
    refreshControl_ = control;
    if (control) {
        // Placed 60 points above the content origin at full width and inserted first among the
        // subviews.
        control->setFrame(Rect(0, -60, frame().width(), 60));
        insertSubview(control, 0);
    }
}

void ScrollView::setContentSize(Size s) {
    contentSize_ = s;
    placeFooter();
}

std::shared_ptr<RefreshControl> ScrollView::refreshFooter() const { return refreshFooter_.lock(); }

void ScrollView::setRefreshFooter(const std::shared_ptr<RefreshControl>& footer) {
    if (auto old = refreshFooter_.lock()) old->removeFromSuperview();
    refreshFooter_ = footer;
    if (footer) {
        addSubview(footer);
        placeFooter();
    }
}

void ScrollView::placeFooter() {
    auto footer = refreshFooter_.lock();
    if (!footer) return;
    // The footer sits at the content end, or at the frame's bottom when the content is shorter.
    // Content 300 high in a 500-point frame puts it at y 500.
    double y = std::max(contentSize_.height, frame().height());
    footer->setFrame(Rect(0, y, frame().width(), footer->frame().height()));
}

// Insets let the offset go negative; a top inset of 64 allows y -64.
Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
    double maxX = contentSize_.width + contentInset_.right - frame().width();
    double maxY = contentSize_.height + contentInset_.bottom - frame().height();
    Point lo = minimumContentOffset();
    // Content smaller than the frame puts the maximum at the minimum, so the range never inverts.
    // Content 400 high in a 568 frame with no insets gives max y 0.
    return {std::max(lo.x, maxX), std::max(lo.y, maxY)};
}

Point ScrollView::restingOffset(Point offset) const {
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    Point p(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
    if (pagingEnabled_) {
        double w = frame().width(), h = frame().height();
        // Snaps to the nearest page multiple: width 320 and x 500 give round(1.5625)*320 = 640,
        // which is clamped again. A zero or negative size skips snapping.
        if (w > 0) p.x = std::clamp(std::round(p.x / w) * w, lo.x, hi.x);
        if (h > 0) p.y = std::clamp(std::round(p.y / h) * h, lo.y, hi.y);
    }
    return p;
}

void ScrollView::dragBy(double dx, double dy) {
    if (!scrollEnabled_ || !std::isfinite(dx) || !std::isfinite(dy)) return;
    auto keep = weak_from_this().lock();
    dragging_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    Point target(contentOffset().x + dx, contentOffset().y + dy);
    // Without bounce, the drag stops at the edges, so no settling step follows unless paging
    // snaps.
    if (!bounces_) {
        Point lo = minimumContentOffset(), hi = maximumContentOffset();
        target = Point(std::clamp(target.x, lo.x, hi.x), std::clamp(target.y, lo.y, hi.y));
    }
    setContentOffset(target);
    Point rest = restingOffset(contentOffset());
    // rest is passed by reference, and a value changed by the delegate decides both the decelerate
    // flag and the final offset.
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, Point(0, 0), rest);
    dragging_ = false;
    bool decelerate = rest != contentOffset();
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate) return;
    decelerating_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    setContentOffset(rest);
    decelerating_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::pull() {
    if (!scrollEnabled_) return;
    auto keep = weak_from_this().lock();
    dragging_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    // Placed 70 points past the top limit even when bounces is off; the clamped rest offset brings
    // it back.
    setContentOffset(Point(contentOffset().x, -contentInset_.top - 70));
    Point rest = restingOffset(contentOffset());
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, Point(0, 0), rest);
    dragging_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, true);
    // The header is told after didEndDragging and before the offset settles back.
    if (auto rc = refreshControl()) rc->userPulled();
    decelerating_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    setContentOffset(rest);
    decelerating_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::pullUp() {
    if (!scrollEnabled_) return;
    auto keep = weak_from_this().lock();
    dragging_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    setContentOffset(Point(contentOffset().x, maximumContentOffset().y + 70));
    Point rest = restingOffset(contentOffset());
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, Point(0, 0), rest);
    dragging_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, true);
    if (auto footer = refreshFooter()) footer->userPulled();
    decelerating_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    setContentOffset(rest);
    decelerating_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::describeState(std::vector<std::string>& parts) const {
    parts.push_back("content=" + formatNumber(contentSize_.width) + "x" + formatNumber(contentSize_.height));
    Point o = contentOffset();
    if (o != Point()) parts.push_back("offset=(" + formatNumber(o.x) + ", " + formatNumber(o.y) + ")");
    View::describeState(parts);
}

}  // namespace norvi

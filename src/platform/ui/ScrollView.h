#pragma once

#include <memory>

#include "platform/foundation/Timer.h"
#include "platform/graphics/EdgeInsets.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace norvi {

class RefreshControl;

// A view whose content can be larger than itself; the content offset is the bounds origin. Every change
// of the offset tells the delegate scrollViewDidScroll and runs a layout pass, as a scroll step does on
// the phone.
class ScrollView : public View {
public:
    ScrollView() = default;
    explicit ScrollView(const Rect& frame) : View(frame) {}
    std::string className() const override { return "ScrollView"; }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s);
    Point contentOffset() const { return bounds().origin; }
    // An offset that is not finite is ignored (the view stays where it is).
    void setContentOffset(Point offset);
    // Animated: the offset is applied at once and scrollViewDidEndScrollingAnimation follows 0.3 s later
    // on the run loop (not when the offset does not change or nobody listens).
    void setContentOffset(Point offset, bool animated);
    // Scrolls the least amount that makes the rectangle (content coordinates) visible.
    void scrollRectToVisible(const Rect& rect, bool animated);
    const EdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& e) { contentInset_ = e; }
    const EdgeInsets& scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets& e) { indicatorInsets_ = e; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool v) { pagingEnabled_ = v; }
    bool bounces() const { return bounces_; }
    void setBounces(bool v) { bounces_ = v; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool v) { alwaysBounceVertical_ = v; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool v) { alwaysBounceHorizontal_ = v; }
    bool showsHorizontalScrollIndicator() const { return showsH_; }
    void setShowsHorizontalScrollIndicator(bool v) { showsH_ = v; }
    bool showsVerticalScrollIndicator() const { return showsV_; }
    void setShowsVerticalScrollIndicator(bool v) { showsV_ = v; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool v) { scrollEnabled_ = v; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool v) { scrollsToTop_ = v; }
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double z) { zoomScale_ = z; }
    double minimumZoomScale() const { return minZoom_; }
    void setMinimumZoomScale(double z) { minZoom_ = z; }
    double maximumZoomScale() const { return maxZoom_; }
    void setMaximumZoomScale(double z) { maxZoom_ = z; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isTracking() const { return dragging_; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }

    // The pull-down refresh header and the pull-up footer, if added (they become subviews).
    std::shared_ptr<RefreshControl> refreshControl() const;
    void setRefreshControl(const std::shared_ptr<RefreshControl>& control);
    std::shared_ptr<RefreshControl> refreshFooter() const;
    void setRefreshFooter(const std::shared_ptr<RefreshControl>& footer);

    // The smallest and largest offsets the content allows (with the insets).
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    // A person's drag that moves the content offset by (dx, dy) (positive dy shows content further down),
    // then lifts the finger, in the phone's order: willBeginDragging, didScroll, willEndDragging,
    // didEndDragging(decelerate), and when the offset has to settle (paging, or past an edge):
    // willBeginDecelerating, didScroll, didEndDecelerating. The drag goes past the edges only when the
    // view bounces. Nothing happens while scrolling is disabled or for a distance that is not finite.
    void dragBy(double dx, double dy);
    // Pulls the content down past the top (70 points beyond the inset) and lets go: a refresh control
    // starts refreshing and sends value-changed; a delegate sees the usual drag calls.
    void pull();
    // Pushes the content up past its end (70 points beyond) and lets go: a shown refresh footer starts
    // loading and sends value-changed.
    void pullUp();

    void describeState(std::vector<std::string>& parts) const override;

protected:
    // The offset where a released drag comes to rest.
    virtual Point restingOffset(Point offset) const;

private:
    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets indicatorInsets_;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsH_ = true;
    bool showsV_ = true;
    bool scrollEnabled_ = true;
    bool scrollsToTop_ = true;
    double zoomScale_ = 1, minZoom_ = 1, maxZoom_ = 1;
    bool dragging_ = false;
    bool decelerating_ = false;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::weak_ptr<RefreshControl> refreshControl_;
    std::weak_ptr<RefreshControl> refreshFooter_;
    void placeFooter();
    DelayedCall scrollAnimationEnd_;
};

}  // namespace norvi

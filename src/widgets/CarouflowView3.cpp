/*
 * The timed carousel: setting the interval or new pages restarts its timer, and each tick moves
 * the strip one item on. The base stops the timer on a drag, on removal or on destruction, and
 * stripDidEndDragging starts it again.
 */
#include "widgets/CarouflowView3.h"

#include <cmath>

#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"

namespace norvi {

std::shared_ptr<CarouflowView3> CarouflowView3::carouflowViewWithFrame(
    const Rect& frame, const std::vector<std::shared_ptr<View>>& imagesGroup) {
    return makeWithPages<CarouflowView3>(frame, imagesGroup);
}

std::shared_ptr<CarouflowView3> CarouflowView3::carouflowViewWithFrame(const Rect& frame,
                                                                       const std::vector<std::string>& imageURLsGroup) {
    return makeWithURLs<CarouflowView3>(frame, imageURLsGroup);
}

void CarouflowView3::setAutoScrollTimeInterval(double seconds) {
    CarouflowViewBase::setAutoScrollTimeInterval(seconds);
    setupTimer();
}

void CarouflowView3::setImagesGroup(const std::vector<std::shared_ptr<View>>& pages) {
    // Returning early on an empty list leaves the timer as it was, just as the base leaves the
    // pages as they were.
    if (pages.empty()) return;
    CarouflowViewBase::setImagesGroup(pages);
    setupTimer();
}

void CarouflowView3::setupTimer() {
    invalidateTimer();
    // The test is written as not-greater-than-zero, so a NaN interval also starts nothing.
    if (!(autoScrollTimeInterval() > 0)) return;
    // The timer must not keep the carousel alive: it holds it weakly, and the carousel stops it when it goes.
    std::weak_ptr<View> weak = weak_from_this();
    setTimer(Timer::scheduled(autoScrollTimeInterval(), true, [weak](Timer&) {
        if (auto self = std::static_pointer_cast<CarouflowView3>(weak.lock())) self->automaticScroll();
    }));
}

void CarouflowView3::automaticScroll() {
    const std::int64_t total = totalItemsCount();
    auto strip = mainView();
    if (total == 0 || !strip) return;
    const double itemWidth = strip->collectionViewLayout().itemSize.width;
    if (itemWidth <= 0) return;
    // The item showing now is found from the offset; e.g. offset 2000 with 320-wide items gives
    // floor(6.25) = 6.
    const auto current = static_cast<std::int64_t>(std::floor(strip->contentOffset().x / itemWidth));
    std::int64_t target = current + 1;
    // After the last item, the strip jumps without animation to item 50 x N, which is page 0; e.g.
    // 3 pages give 300 items and item 150.
    if (target >= total) {
        target = static_cast<std::int64_t>(std::floor(target * 0.5));
        strip->scrollToItemAtIndexPath(IndexPath::forItem(static_cast<int>(target), 0),
                                       CollectionView::ScrollPosition::None, false);
    }
    strip->scrollToItemAtIndexPath(IndexPath::forItem(static_cast<int>(target), 0),
                                   CollectionView::ScrollPosition::None, true);
}

void CarouflowView3::didSelectPage(std::int64_t page) { tellDelegate(*this, delegate(), page); }

}  // namespace norvi

/*
 * Builds the carousel's horizontal paging strip and serves it through a private Strip object that
 * maps item i to page i mod N and forwards taps, scrolls and drags. setImagesGroup sets the item
 * count, reloads the strip and rebuilds the dots; layoutSubviews centres the strip once and places
 * the dots; scrolling moves the current dot. The timer is only stopped here, never started.
 */
#include "widgets/CarouflowViewBase.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/PageDots.h"

namespace norvi {

namespace {

constexpr double kDotMargin = 10;  // between the dot row and the right and bottom edges

// i mod n for any sign of i (n > 0).
std::int64_t wrap(std::int64_t i, std::int64_t n) {
    // The C++ % operator keeps the sign of i, so -1 % 3 is -1, and the correction turns that into
    // 2.
    const std::int64_t r = i % n;
    return r < 0 ? r + n : r;
}

}  // namespace

// The strip's data source and delegate. The carousel owns it and the strip holds it weakly, so it never
// sees a carousel that is gone.
class CarouflowViewBase::Strip : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    explicit Strip(CarouflowViewBase& owner) : owner_(owner) {}

    int numberOfItemsInSection(CollectionView&, int) override {
        // The count is capped at INT_MAX, the largest value the strip's int item count can hold.
        return static_cast<int>(std::min<std::int64_t>(owner_.totalItemsCount_, INT_MAX));
    }

    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& strip, const IndexPath& ip) override {
        auto cell = strip.dequeueReusableCell(kCellIdentifier, ip);
        const auto& pages = owner_.imagesGroup_;
        if (!pages.empty()) {
            // A view has one parent: the page moves here from the cell that showed it before.
            const auto& page = pages[static_cast<std::size_t>(owner_.pageIndexForItem(ip.item()))];
            if (page) cell->contentView()->addSubview(page);
        }
        return cell;
    }

    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        if (owner_.imagesGroup_.empty()) return;
        owner_.didSelectPage(owner_.pageIndexForItem(ip.item()));
    }

    void scrollViewDidScroll(ScrollView&) override { owner_.stripDidScroll(); }
    void scrollViewWillBeginDragging(ScrollView&) override { owner_.stripWillBeginDragging(); }
    void scrollViewDidEndDragging(ScrollView&, bool) override { owner_.stripDidEndDragging(); }

private:
    CarouflowViewBase& owner_;
};

CarouflowViewBase::CarouflowViewBase(const Rect& frame) : View(frame) {
    // Shows where there are no pages, and behind transparent parts of a page.
    setBackgroundColor(Color::lightGray());

    CollectionViewFlowLayout layout;
    // Each item is exactly the carousel's size; with no spacing and paging on, one swipe moves one
    // page.
    layout.itemSize = frame.size;
    layout.minimumLineSpacing = 0;
    layout.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
    auto strip = std::make_shared<CollectionView>(frame, layout);
    strip->setBackgroundColor(Color::clear());
    strip->setPagingEnabled(true);
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setShowsVerticalScrollIndicator(false);
    // This member keeps the object alive for the strip.
    strip_ = std::make_shared<Strip>(*this);
    strip->setDataSource(strip_);
    strip->setDelegate(strip_);
    addSubview(strip);
    mainView_ = strip;
}

CarouflowViewBase::~CarouflowViewBase() { invalidateTimer(); }

void CarouflowViewBase::setAutoScrollTimeInterval(double seconds) {
    autoScrollTimeInterval_ = seconds;
    // A new interval stops the running timer; only the timed twin starts it again.
    invalidateTimer();
}

void CarouflowViewBase::setDotColor(const Color& c) {
    dotColor_ = c;
    // With no dot row yet, the value is only stored, and applyDotStyle gives it to the row built
    // later.
    if (auto dots = pageControl()) dots->setDotColor(c);
}

void CarouflowViewBase::setPageControlDotSize(Size s) {
    pageControlDotSize_ = s;
    if (auto dots = pageControl()) dots->setDotSize(s);
}

void CarouflowViewBase::applyDotStyle(PageDots& dots) const {
    if (pageControlDotSize_) dots.setDotSize(*pageControlDotSize_);
    if (dotColor_) dots.setDotColor(*dotColor_);
}

void CarouflowViewBase::setImagesGroup(const std::vector<std::shared_ptr<View>>& pages) {
    if (pages.empty()) return;
    imagesGroup_ = pages;
    // Each page appears 100 times in the strip; e.g. 3 pages give 300 items.
    totalItemsCount_ = kCopiesPerPage * static_cast<std::int64_t>(pages.size());
    if (auto strip = mainView()) strip->reloadData();
    setupPageControl();
}

void CarouflowViewBase::setupPageControl() {
    // A single page gets no dot row.
    if (imagesGroup_.size() < 2) return;
    // The old row is removed first, so repeated calls leave one row.
    if (auto old = pageControl()) old->removeFromSuperview();
    auto dots = std::make_shared<PageDots>();
    dots->setNumberOfPages(static_cast<int>(imagesGroup_.size()));
    // A rebuilt row keeps the look the screen gave the one before it.
    applyDotStyle(*dots);
    addSubview(dots);
    pageControl_ = dots;
    setNeedsLayout();
}

std::int64_t CarouflowViewBase::pageIndexForItem(std::int64_t item) const {
    const auto n = static_cast<std::int64_t>(imagesGroup_.size());
    return n == 0 ? item : wrap(item, n);
}

void CarouflowViewBase::setFrame(const Rect& frame) {
    View::setFrame(frame);
    if (auto strip = mainView()) {
        // Items follow the frame's size, so each page still fills the view after a resize.
        strip->collectionViewLayout().itemSize = frame.size;
        strip->invalidateLayout();
    }
}

void CarouflowViewBase::layoutSubviews() {
    const auto n = static_cast<std::int64_t>(imagesGroup_.size());
    auto strip = mainView();
    // With fewer than two pages, layout does nothing: the strip keeps its frame and is not
    // centred.
    if (n < 2 || !strip) return;
    strip->setFrame(bounds());
    // An offset of exactly 0 is taken as not yet centred; e.g. 3 pages give 300 items, so item
    // 150, which is page 0.
    if (strip->contentOffset().x == 0 && totalItemsCount_ > 0) {
        // Page 0 in the middle, so the user can swipe about 50 x N pages either way.
        const auto middle = static_cast<int>(std::floor(totalItemsCount_ * 0.5));
        strip->scrollToItemAtIndexPath(IndexPath::forItem(middle, 0), CollectionView::ScrollPosition::None, false);
    }
    if (auto dots = pageControl()) {
        const Size size = dots->sizeForNumberOfPages(static_cast<int>(n));
        // Centred: (width - dot width) / 2; at the right: strip width minus dot width minus 10,
        // e.g. 320 - 60 - 10 = 250.
        const double x = pageControlAliment_ != 0 ? (bounds().width() - size.width) / 2
                                                  : strip->frame().width() - size.width - kDotMargin;
        const double y = strip->frame().height() - size.height - kDotMargin;
        dots->setFrame(Rect(x, y, size.width, size.height));
        dots->sizeToFitKeepingCenter();
    }
}

void CarouflowViewBase::stripDidScroll() {
    const auto n = static_cast<std::int64_t>(imagesGroup_.size());
    auto strip = mainView();
    auto dots = pageControl();
    if (n < 2 || !strip || !dots) return;
    const double width = strip->frame().width();
    if (width <= 0) return;
    // The page is counted from the strip's midpoint, so the dot changes at half a page; e.g.
    // offset 500 and width 320 give floor(660 / 320) = 2.
    const double item = std::floor((strip->contentOffset().x + width / 2) / width);
    dots->setCurrentPage(static_cast<int>(wrap(static_cast<std::int64_t>(item), n)));
}

// A drag stops the timer; the timed twin restarts it when the finger lifts.
void CarouflowViewBase::stripWillBeginDragging() { invalidateTimer(); }

void CarouflowViewBase::willMoveToSuperview(View* newSuperview) {
    // Leaving the superview stops the timer; moving to another parent does not.
    if (!newSuperview) invalidateTimer();
}

void CarouflowViewBase::invalidateTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

}  // namespace norvi

/*
 * Shows adverts as a horizontally paging scroll view, with one image button per advert, page dots
 * and a close button. The host calls setAdvsList and then showAdvs to build the pages. viewDidLoad
 * starts a repeating timer that calls nextPage every kInterval. The current dot is the shared
 * state: scrollViewDidScroll sets it from the scroll offset, and nextPage reads it to pick the
 * next page. Dragging drops the timer and ending the drag starts a new one, while taps reach the
 * delegate through weakly held closures.
 */
#include "social/AdvController.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "social/AdvViewDelegate.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

constexpr double kBannerHeight = 50;
constexpr double kCloseSide = 24;
constexpr std::uint32_t kBannerFlexibleSize = View::Autoresizing::FlexibleWidth | View::Autoresizing::FlexibleHeight;

}  // namespace

AdvController::AdvController() = default;

// The timer's closure holds the banner weakly, so it cannot keep the banner alive. Invalidating
// here stops it firing after the banner is gone.
AdvController::~AdvController() { removeNSTimer(); }

void AdvController::loadView() {
    // The views' actions reach the banner only while it lives (a page view may outlive it).
    const std::weak_ptr<AdvController> weak = self<AdvController>();
    // Built 320 points wide; the views follow the width the feed gives the banner: the pages and the dots
    // stretch with it and the close button keeps to its right edge.
    auto root = std::make_shared<View>(Rect(0, 0, 320, kBannerHeight));
    scrollView_ = std::make_shared<ScrollView>(root->bounds());
    scrollView_->setAutoresizingMask(kBannerFlexibleSize);
    root->addSubview(scrollView_);
    pageControl_ = std::make_shared<PageControl>(Rect(0, 0, 320, 20));
    pageControl_->setAutoresizingMask(View::Autoresizing::FlexibleWidth);
    pageControl_->setHidesForSinglePage(true);
    pageControl_->addTarget(
        [weak](Control& control) {
            if (auto banner = weak.lock()) banner->changeValue(control);
        },
        ControlEvent::ValueChanged);
    root->addSubview(pageControl_);
    // At 320 wide this puts the 24-point button at x 293, 3 points from the top and the right. The
    // flexible left margin keeps that right gap as the width changes.
    close_btn_ = std::make_shared<Button>(Rect(320 - kCloseSide - 3, 3, kCloseSide, kCloseSide));
    close_btn_->setAutoresizingMask(View::Autoresizing::FlexibleLeftMargin);
    close_btn_->setImage(Image::named("adv_close.png"), ControlState::Normal);
    close_btn_->addTarget(
        [weak](Control& button) {
            if (auto banner = weak.lock()) banner->closeAdv(button);
        },
        ControlEvent::TouchUpInside);
    root->addSubview(close_btn_);
    setView(root);
}

void AdvController::viewDidLoad() { addNSTimer(); }

void AdvController::showAdvs() {
    const Rect banner = view()->bounds();
    const double w = banner.width();
    const double h = banner.height();
    scrollView_->setFrame(Rect(scrollView_->frame().x(), 0, scrollView_->frame().width(), h));
    scrollView_->setAutoresizingMask(kBannerFlexibleSize);
    scrollView_->setBackgroundColor(Color::white());
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setDelegate(weakSelf<ScrollViewDelegate>());
    // The content is one banner width per advert: three adverts on a 320-wide banner give 960
    // points. An empty list gives no width and no dots.
    scrollView_->setContentSize(Size(w * static_cast<double>(advsList_.size()), h));
    const auto old = scrollView_->subviews();
    // Old pages go first, so calling showAdvs again rebuilds them rather than stacking new ones on
    // top.
    for (const auto& view : old) view->removeFromSuperview();
    pageControl_->setNumberOfPages(static_cast<int>(advsList_.size()));
    const std::weak_ptr<AdvController> weak = self<AdvController>();
    for (std::size_t i = 0; i < advsList_.size(); ++i) {
        auto page = std::make_shared<LoomImageButton>(nullptr);
        page->setFrame(Rect(static_cast<double>(i) * w, 0, w, h));
        // The tag carries the advert's index back to myDidSelectAdvAtIndex.
        page->setTag(static_cast<std::int64_t>(i));
        page->setGb_image(true);
        page->setImageURL(advsList_[i].img());
        page->addTarget(
            [weak](Control& button) {
                if (auto banner = weak.lock()) banner->myDidSelectAdvAtIndex(button);
            },
            ControlEvent::TouchUpInside);
        scrollView_->addSubview(page);
    }
    Rect dots = pageControl_->frame();
    // The dots sit at the height the host set with setPageControlY, which is 0 unless set.
    dots.origin.y = pageControlY_;
    pageControl_->setFrame(dots);
}

void AdvController::addNSTimer() {
    // Clearing first keeps at most one timer running.
    removeNSTimer();
    const std::weak_ptr<AdvController> weak = self<AdvController>();
    timer_ = Timer::scheduled(kInterval, true, [weak](Timer&) {
        if (auto banner = weak.lock()) banner->nextPage();
    });
}

void AdvController::removeNSTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void AdvController::nextPage() {
    if (!pageControl_) return;
    const int page = pageControl_->currentPage();
    const int count = static_cast<int>(advsList_.size());
    // Wraps from the last page to the first: with 3 adverts, page 2 goes to 0 and page 1 goes to
    // 2.
    scrollToIndex(page == count - 1 ? 0 : page + 1);
}

void AdvController::scrollToIndex(int index) {
    const Rect banner = view()->bounds();
    scrollView_->scrollRectToVisible(
        Rect(static_cast<double>(index) * banner.width(), 0, banner.width(), banner.height()), true);
}

void AdvController::changeValue(Control&) { scrollToIndex(pageControl_->currentPage()); }

void AdvController::myDidSelectAdvAtIndex(Control& page) {
    char index[24];
    std::snprintf(index, sizeof index, "%d", static_cast<int>(page.tag()));
    if (auto d = delegate()) d->didSelectAdvAtIndex(index);
}

void AdvController::closeAdv(Control&) {
    if (auto d = delegate()) d->closeAdv();
}

void AdvController::AllowsCloseAdvs(bool allows) {
    // Calling view() makes the views load if they have not yet, so close_btn_ exists before it is
    // read.
    view();
    close_btn_->setHidden(!allows);
}

void AdvController::scrollViewWillBeginDragging(ScrollView&) { removeNSTimer(); }

void AdvController::scrollViewDidEndDragging(ScrollView&, bool) { addNSTimer(); }

void AdvController::scrollViewDidScroll(ScrollView& scrollView) {
    const double w = scrollView.frame().width();
    if (w <= 0) return;
    // Subtracting half a page, flooring, then adding 1 rounds to the nearest page. With w 320,
    // offset 500 gives floor(180/320) + 1 = 1, and offset 100 gives floor(-60/320) + 1 = 0. The
    // guard keeps a zero width out of the division.
    pageControl_->setCurrentPage(static_cast<int>(std::floor((scrollView.contentOffset().x - w / 2) / w)) + 1);
}

}  // namespace norvi

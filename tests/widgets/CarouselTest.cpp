/*
 * Checks two carousel widgets, a swipe-only one (CarouflowView2) and a timer-driven one
 * (CarouflowView3), through the collection view each exposes as mainView. Each test builds a
 * carousel over blank page views and reads the shown position as the content offset divided by one
 * item width. It then drives taps, drags, offsets and the fixture's clock. The strip repeats the
 * pages many times and starts near its middle, and taps and dots fold a strip item back to a page
 * index. The timer moves one item per interval and is tied to the carousel's lifetime and
 * superview.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/PageDots.h"
#include "support/AppFixture.h"
#include "widgets/CarouflowView2.h"
#include "widgets/CarouflowView3.h"

namespace norvi {
namespace {

// Every page and strip item is this wide, so an x offset of 151 * kWidth reads as item 151 in
// shownItem.
constexpr double kWidth = 320;
constexpr double kHeight = 100;

// One recorder serves both variants. Each overload appends the reported page index, so a test can
// compare the whole sequence of taps.
class TapRecorder : public CarouflowView2Delegate, public CarouflowView3Delegate {
public:
    void carouflowView(CarouflowView2&, std::int64_t index) override { taps.push_back(index); }
    void carouflowView(CarouflowView3&, std::int64_t index) override { taps.push_back(index); }
    std::vector<std::int64_t> taps;
};

// Makes n blank views of the carousel's size; n = 0 is used to check the empty case.
std::vector<std::shared_ptr<View>> pages(int n) {
    std::vector<std::shared_ptr<View>> out;
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<View>(Rect(0, 0, kWidth, kHeight)));
    return out;
}

// The strip item at the left edge of the carousel.
double shownItem(const CarouflowViewBase& c) { return c.mainView()->contentOffset().x / kWidth; }

// make wires the shared recorder as delegate and forces one layout, because the expected first
// offsets (0, 100, 150) come from that first layout.
class CarouselTest : public AppFixture {
protected:
    template <typename T>
    std::shared_ptr<T> make(int n) {
        auto c = T::carouflowViewWithFrame(Rect(0, 0, kWidth, kHeight), pages(n));
        c->setDelegate(recorder);
        c->layoutIfNeeded();
        return c;
    }
    std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();
};

TEST_F(CarouselTest, StripHoldsAHundredCopiesCentredOnPageZeroAndTapsReportThePage) {
    struct Case {
        int pages;
        std::int64_t total;
        double firstItem;  // where the first layout leaves the strip
    } cases[] = {{1, 100, 0}, {2, 200, 100}, {3, 300, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        auto carousel = make<CarouflowView2>(c.pages);
        EXPECT_EQ(carousel->totalItemsCount(), c.total);
        EXPECT_EQ(carousel->mainView()->numberOfItemsInSection(0), c.total);
        EXPECT_DOUBLE_EQ(shownItem(*carousel), c.firstItem);
        // The dots exist only when there are at least two pages.
        EXPECT_EQ(carousel->pageControl() != nullptr, c.pages >= 2);
    }

    auto carousel = make<CarouflowView3>(3);
    recorder->taps.clear();
    // With three pages, item 150 is page 0, 151 is page 1 and 299 is page 2 (299 mod 3). Items 0
    // and 1 wrap the same way, so the reports match the item modulo the page count.
    for (int item : {150, 151, 299, 0, 1}) carousel->mainView()->tapItem(IndexPath::forItem(item, 0));
    EXPECT_EQ(recorder->taps, (std::vector<std::int64_t>{0, 1, 2, 0, 1}));

    // The page view is moved into the cell that shows it, never copied.
    auto shown = carousel->mainView()->cellForItemAtIndexPath(IndexPath::forItem(1, 0));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(carousel->imagesGroup()[1]->isDescendantOf(*shown));

    // Without a delegate a tap is dropped.
    carousel->setDelegate({});
    carousel->mainView()->tapItem(IndexPath::forItem(2, 0));
    EXPECT_EQ(recorder->taps.size(), 5u);
}

TEST_F(CarouselTest, DotsSitAtTheRightOrCentredAndFollowTheOffset) {
    auto carousel = make<CarouflowView2>(3);
    carousel->setPageControlDotSize(Size(4, 4));
    carousel->setDotColor(Color(0.988, 0.435, 0.0275));
    // Aliment 0 puts the dots at the right edge and 1 centres them. Each frame below is checked
    // after a fresh layout.
    carousel->setPageControlAliment(0);
    carousel->layoutIfNeeded();
    auto dots = carousel->pageControl();
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->numberOfPages(), 3);
    // Three 4-point dots give a 28-wide control. 320 - 28 - 10 = 282 and 100 - 4 - 10 = 86 place
    // it 10 points in from the right and bottom edges.
    EXPECT_EQ(dots->frame(), Rect(282, 86, 28, 4));
    carousel->setPageControlAliment(1);
    carousel->layoutIfNeeded();
    // Centred: (320 - 28) / 2 = 146, at the same height.
    EXPECT_EQ(dots->frame(), Rect(146, 86, 28, 4));

    struct Case {
        double item;
        int dot;
    } cases[] = {{150, 0}, {151.4, 1}, {151.6, 2}, {152.6, 0}, {0.4, 0}, {-0.6, 2}};
    for (const auto& c : cases) {
        carousel->mainView()->setContentOffset(Point(c.item * kWidth, 0));
        EXPECT_EQ(dots->currentPage(), c.dot) << c.item;
    }

    // Pages set again rebuild the dots with the look the screen gave them.
    carousel->setImagesGroup(pages(2));
    auto rebuilt = carousel->pageControl();
    ASSERT_TRUE(rebuilt);
    // The dots are replaced rather than updated, yet they keep the size and colour set earlier;
    // the old control is detached.
    EXPECT_NE(rebuilt, dots);
    EXPECT_EQ(rebuilt->numberOfPages(), 2);
    EXPECT_EQ(rebuilt->dotSize(), Size(4, 4));
    EXPECT_EQ(rebuilt->dotColor(), Color(0.988, 0.435, 0.0275));
    EXPECT_FALSE(dots->superview());
}

TEST_F(CarouselTest, EmptyPagesLeaveTheCarouselAsItWas) {
    auto empty = CarouflowView3::carouflowViewWithFrame(Rect(0, 0, kWidth, kHeight), pages(0));
    empty->layoutIfNeeded();
    // Without pages the carousel shows only a light grey background and builds no strip items,
    // dots or timer.
    EXPECT_EQ(empty->backgroundColor(), Color::lightGray());
    EXPECT_EQ(empty->totalItemsCount(), 0);
    EXPECT_FALSE(empty->pageControl());
    EXPECT_FALSE(empty->timer());

    auto urls =
        CarouflowView3::carouflowViewWithFrame(Rect(0, 0, kWidth, kHeight), std::vector<std::string>{"http://a/1.png"});
    EXPECT_EQ(urls->imageURLsGroup(), std::vector<std::string>{"http://a/1.png"});
    EXPECT_EQ(urls->totalItemsCount(), 0);

    auto carousel = make<CarouflowView2>(2);
    // Setting an empty list is ignored: the two pages and 200 items stay.
    carousel->setImagesGroup({});
    EXPECT_EQ(carousel->imagesGroup().size(), 2u);
    EXPECT_EQ(carousel->totalItemsCount(), 200);
}

TEST_F(CarouselTest, AutomaticMoveSlidesOnePagePerTickAndWrapsToTheMiddle) {
    auto carousel = make<CarouflowView3>(2);
    carousel->setAutoScrollTimeInterval(4);
    // Two pages start at item 100, which shows page 0.
    ASSERT_DOUBLE_EQ(shownItem(*carousel), 100);
    advance(3.9);
    EXPECT_DOUBLE_EQ(shownItem(*carousel), 100);
    advance(0.1);
    EXPECT_DOUBLE_EQ(shownItem(*carousel), 101);

    // Item 199 is the last of a 200-item strip, and the next tick goes back to 100 instead of
    // running off the end.
    carousel->mainView()->setContentOffset(Point(199 * kWidth, 0));
    advance(4);
    EXPECT_DOUBLE_EQ(shownItem(*carousel), 100) << "after the last item the strip jumps back to page 0";
    advance(4);
    EXPECT_DOUBLE_EQ(shownItem(*carousel), 101);

    // One page: no centring, but still one copy further per tick.
    auto single = make<CarouflowView3>(1);
    single->setAutoScrollTimeInterval(4);
    EXPECT_DOUBLE_EQ(shownItem(*single), 0);
    advance(4);
    EXPECT_DOUBLE_EQ(shownItem(*single), 1);

    // The swipe-only twin keeps its interval and never moves.
    auto swipeOnly = make<CarouflowView2>(3);
    swipeOnly->setAutoScrollTimeInterval(10);
    EXPECT_DOUBLE_EQ(swipeOnly->autoScrollTimeInterval(), 10);
    advance(30);
    // The swipe-only variant stores the interval but makes no timer, so 30 seconds leave it at its
    // starting item 150.
    EXPECT_DOUBLE_EQ(shownItem(*swipeOnly), 150);
    EXPECT_FALSE(swipeOnly->timer());
}

TEST_F(CarouselTest, DragPausesTheMoveUntilTheFingerLifts) {
    auto carousel = make<CarouflowView3>(3);
    carousel->setAutoScrollTimeInterval(4);
    advance(3);
    // A drag of one item width moves 150 to 151 and restarts the wait. Three seconds had already
    // passed, yet the next move comes only a full 4 seconds after the drag.
    carousel->mainView()->dragBy(kWidth, 0);
    EXPECT_DOUBLE_EQ(shownItem(*carousel), 151);
    advance(3.9);
    EXPECT_DOUBLE_EQ(shownItem(*carousel), 151) << "the full interval runs again after the drag";
    advance(0.1);
    EXPECT_DOUBLE_EQ(shownItem(*carousel), 152);
}

TEST_F(CarouselTest, NoTimerOutlivesItsCarousel) {
    // Destroying a running carousel stops its timer; the timer does not keep it alive.
    auto carousel = make<CarouflowView3>(3);
    carousel->setAutoScrollTimeInterval(4);
    // The weak pointers observe both objects without keeping them alive, so expired() shows that
    // each was destroyed by the reset.
    std::weak_ptr<Timer> timer = carousel->timer();
    std::weak_ptr<CarouflowView3> weak = carousel;
    ASSERT_FALSE(timer.expired());
    carousel.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(timer.expired());
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
    // Running the clock after destruction checks that no timer fires into a destroyed carousel.
    advance(10);

    // Starting again (interval set twice, pages set again) keeps one timer, not one per start.
    auto again = make<CarouflowView3>(2);
    again->setAutoScrollTimeInterval(4);
    again->setAutoScrollTimeInterval(4);
    again->setImagesGroup(pages(3));
    // Two interval calls and a new page list still leave one pending timer on the main run loop.
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 1u);

    // Leaving the superview stops it; setting the interval starts it again.
    auto parent = std::make_shared<View>(Rect(0, 0, kWidth, 200));
    parent->addSubview(again);
    again->removeFromSuperview();
    EXPECT_FALSE(again->timer());
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
    again->setAutoScrollTimeInterval(4);
    // Setting the interval after removal makes a new, valid timer.
    EXPECT_TRUE(again->timer() && again->timer()->isValid());

    // A non-positive interval starts nothing (it would spin the loop).
    again->setAutoScrollTimeInterval(0);
    EXPECT_FALSE(again->timer());
}

TEST_F(CarouselTest, NewFrameResizesTheStripItems) {
    auto carousel = make<CarouflowView2>(2);
    carousel->setFrame(Rect(0, 0, 375, 120));
    carousel->layoutIfNeeded();
    // After a new frame and layout, each item takes the full carousel size, so item 1 starts at x
    // = 375.
    EXPECT_EQ(carousel->mainView()->collectionViewLayout().itemSize, Size(375, 120));
    EXPECT_EQ(carousel->mainView()->frameForItemAtIndexPath(IndexPath::forItem(1, 0)), Rect(375, 0, 375, 120));
}

}  // namespace
}  // namespace norvi

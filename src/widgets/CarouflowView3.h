#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/CarouflowViewBase.h"

namespace norvi {

class CarouflowView3;

// Told of a tap on a page, with the page's index (0 ... N - 1).
class CarouflowView3Delegate {
public:
    virtual ~CarouflowView3Delegate() = default;
    virtual void carouflowView(CarouflowView3& view, std::int64_t index) = 0;
};

// The carousel that also moves on by one page every autoScrollTimeInterval seconds. Its timer holds it
// weakly and goes with it: it stops when the carousel leaves its superview or is destroyed, and a drag
// pauses it until the finger lifts.
class CarouflowView3 : public CarouflowViewBase {
public:
    explicit CarouflowView3(const Rect& frame) : CarouflowViewBase(frame) {}
    std::string className() const override { return "CarouflowView3"; }

    // A carousel whose pages are the views (moved, never copied, into the strip's cells).
    static std::shared_ptr<CarouflowView3> carouflowViewWithFrame(
        const Rect& frame, const std::vector<std::shared_ptr<View>>& imagesGroup);
    // A carousel that only keeps the addresses; it has no pages and stays empty.
    static std::shared_ptr<CarouflowView3> carouflowViewWithFrame(const Rect& frame,
                                                                  const std::vector<std::string>& imageURLsGroup);

    std::shared_ptr<CarouflowView3Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CarouflowView3Delegate> d) { delegate_ = std::move(d); }

    // Stores the interval and restarts the timer with it.
    void setAutoScrollTimeInterval(double seconds) override;
    void setImagesGroup(const std::vector<std::shared_ptr<View>>& pages) override;
    // Starts the automatic move; a running one is stopped first. A non-positive interval starts nothing.
    void setupTimer();
    // One tick: slide one item on; after the last item jump back to page 0 in the middle.
    void automaticScroll();

protected:
    void didSelectPage(std::int64_t page) override;
    void stripDidEndDragging() override { setupTimer(); }

private:
    std::weak_ptr<CarouflowView3Delegate> delegate_;
};

}  // namespace norvi

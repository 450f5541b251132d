#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/CarouflowViewBase.h"

namespace norvi {

class CarouflowView2;

// Told of a tap on a page, with the page's index (0 ... N - 1).
class CarouflowView2Delegate {
public:
    virtual ~CarouflowView2Delegate() = default;
    virtual void carouflowView(CarouflowView2& view, std::int64_t index) = 0;
};

// The carousel that moves only when swiped. It keeps an automatic-move interval for its screens but never
// acts on it.
class CarouflowView2 : public CarouflowViewBase {
public:
    explicit CarouflowView2(const Rect& frame) : CarouflowViewBase(frame) {}
    std::string className() const override { return "CarouflowView2"; }

    // A carousel whose pages are the views (moved, never copied, into the strip's cells).
    static std::shared_ptr<CarouflowView2> carouflowViewWithFrame(
        const Rect& frame, const std::vector<std::shared_ptr<View>>& imagesGroup);
    // A carousel that only keeps the addresses; it has no pages and stays empty.
    static std::shared_ptr<CarouflowView2> carouflowViewWithFrame(const Rect& frame,
                                                                  const std::vector<std::string>& imageURLsGroup);

    std::shared_ptr<CarouflowView2Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CarouflowView2Delegate> d) { delegate_ = std::move(d); }

protected:
    void didSelectPage(std::int64_t page) override;

private:
    std::weak_ptr<CarouflowView2Delegate> delegate_;
};

}  // namespace norvi

#pragma once

#include "platform/ui/Control.h"

namespace norvi {

// A row of page dots. A person's tap left or right of the current dot moves one page and sends
// value-changed.
class PageControl : public Control {
public:
    PageControl() = default;
    explicit PageControl(const Rect& frame) : Control(frame) {}
    std::string className() const override { return "PageControl"; }

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int n);
    // Kept within 0 ..< numberOfPages.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool v) { hidesForSinglePage_ = v; }
    // Whether the dots show: not hidden, and not a single page while hidesForSinglePage is set.
    bool showsDots() const { return !isHidden() && !(hidesForSinglePage_ && numberOfPages_ <= 1); }
    const Color& pageIndicatorTintColor() const { return pageTint_; }
    void setPageIndicatorTintColor(const Color& c) { pageTint_ = c; }
    const Color& currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(const Color& c) { currentTint_ = c; }
    bool defersCurrentPageDisplay() const { return defers_; }
    void setDefersCurrentPageDisplay(bool v) { defers_ = v; }
    // The phone's dots: 7 points wide, 9 apart, in a bar 37 high.
    static Size sizeForNumberOfPages(int n) { return n <= 0 ? Size(0, 37) : Size(n * 7.0 + (n - 1) * 9.0, 37); }
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(numberOfPages_); }

    bool touchesEnded(Point p) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    bool defers_ = false;
    Color pageTint_ = Color::gray(1, 0.2);
    Color currentTint_ = Color::white();
};

}  // namespace norvi

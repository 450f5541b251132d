/*
 * Lays out and draws a centred row of page dots, keeping the current page clamped into the page
 * count. Changing the count or the dot size asks for layout. draw places each dot through dotFrame
 * and lowers the alpha of every dot but the current one.
 */
#include "platform/ui/PageDots.h"

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"

namespace norvi {

void PageDots::setNumberOfPages(int n) {
    numberOfPages_ = std::max(0, n);
    setCurrentPage(currentPage_);
    setNeedsLayout();
}

void PageDots::setCurrentPage(int page) { currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1)); }

Size PageDots::sizeForNumberOfPages(int n) const {
    Size d = dotSize();
    if (n <= 0) return {0, d.height};
    // Each dot adds its width and one gap, and the trailing gap is then dropped: 3 dots of width 8
    // give 3 x 16 - 8 = 40.
    return {n * (d.width + kSpacing) - kSpacing, d.height};
}

void PageDots::sizeToFitKeepingCenter() {
    Point c = center();
    Size s = sizeForNumberOfPages(numberOfPages_);
    setFrame(Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height));
}

Rect PageDots::dotFrame(int index) const {
    Size d = dotSize();
    Size total = sizeForNumberOfPages(numberOfPages_);
    // Centres the row in the frame both ways, so a frame wider than the dots leaves equal margins
    // on each side.
    double x0 = (frame().width() - total.width) / 2;
    double y0 = (frame().height() - d.height) / 2;
    return Rect(x0 + index * (d.width + kSpacing), y0, d.width, d.height);
}

void PageDots::draw(GraphicsContext& ctx, const Rect&) {
    if (hidesForSinglePage_ && numberOfPages_ <= 1) return;
    for (int i = 0; i < numberOfPages_; ++i) {
        Color c = dotColor();
        // Other dots take half the colour's alpha; the current one takes currentDotColor_ when
        // set, else the full dot colour.
        if (i != currentPage_)
            c = c.withAlpha(c.a * 0.5);
        else if (currentDotColor_)
            c = *currentDotColor_;
        ctx.setFillColor(c);
        ctx.fillEllipseInRect(dotFrame(i));
    }
}

void PageDots::describeState(std::vector<std::string>& parts) const {
    parts.push_back("page=" + std::to_string(currentPage_) + "/" + std::to_string(numberOfPages_));
    Control::describeState(parts);
}

}  // namespace norvi

#pragma once

#include <optional>

#include "platform/ui/Control.h"

namespace norvi {

// A row of page dots of a settable size and colour, 8 points apart: for n pages it is
// n x (dot width + 8) - 8 wide and one dot high. Unset, a dot is 8 x 8 and white.
class PageDots : public Control {
public:
    static constexpr double kSpacing = 8;

    PageDots() = default;
    explicit PageDots(const Rect& frame) : Control(frame) {}
    std::string className() const override { return "PageDots"; }

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int n);
    // Kept within 0 ..< numberOfPages.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    Size dotSize() const { return dotSize_.value_or(Size(8, 8)); }
    void setDotSize(Size s) {
        dotSize_ = s;
        setNeedsLayout();
    }
    Color dotColor() const { return dotColor_.value_or(Color::white()); }
    void setDotColor(const Color& c) { dotColor_ = c; }
    const std::optional<Color>& currentDotColor() const { return currentDotColor_; }
    void setCurrentDotColor(const Color& c) { currentDotColor_ = c; }
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool v) { hidesForSinglePage_ = v; }

    Size sizeForNumberOfPages(int n) const;
    // Takes the size for its pages, keeping its centre.
    void sizeToFitKeepingCenter();
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(numberOfPages_); }
    // The frame of dot i in the control's coordinates.
    Rect dotFrame(int index) const;

    void draw(GraphicsContext& context, const Rect& rect) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    std::optional<Size> dotSize_;
    std::optional<Color> dotColor_;
    std::optional<Color> currentDotColor_;
    bool hidesForSinglePage_ = false;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace norvi {

class CollectionView;
class PageDots;
class Timer;

// What the two carousels share: a horizontal paging strip of 100 x N items over N caller-made page views
// (item i shows page i mod N), centred on page 0 at the first layout so the user can swipe about 50 x N pages
// either way, and a row of page dots for two or more pages. The twins differ only in their timer.
class CarouflowViewBase : public View {
public:
    static constexpr std::int64_t kCopiesPerPage = 100;
    static constexpr const char* kCellIdentifier = "cycleCell2";

    explicit CarouflowViewBase(const Rect& frame);
    ~CarouflowViewBase() override;

    // 0: dots at the right; anything else: centred.
    std::int32_t pageControlAliment() const { return pageControlAliment_; }
    void setPageControlAliment(std::int32_t v) {
        pageControlAliment_ = v;
        setNeedsLayout();
    }

    // Stored only.
    const std::vector<std::string>& localizationImagesGroup() const { return localizationImagesGroup_; }
    void setLocalizationImagesGroup(std::vector<std::string> v) { localizationImagesGroup_ = std::move(v); }
    const std::vector<std::string>& imageURLsGroup() const { return imageURLsGroup_; }
    void setImageURLsGroup(std::vector<std::string> v) { imageURLsGroup_ = std::move(v); }
    const std::vector<std::string>& titlesGroup() const { return titlesGroup_; }
    void setTitlesGroup(std::vector<std::string> v) { titlesGroup_ = std::move(v); }

    double autoScrollTimeInterval() const { return autoScrollTimeInterval_; }
    virtual void setAutoScrollTimeInterval(double seconds);

    // Dot size and colour go to the current page-dot control, and to every control built later.
    const std::optional<Color>& dotColor() const { return dotColor_; }
    void setDotColor(const Color& c);
    std::optional<Size> pageControlDotSize() const { return pageControlDotSize_; }
    void setPageControlDotSize(Size s);

    // The title strip: no page shows a title, so these are only kept.
    const Color& titleLabelTextColor() const { return titleLabelTextColor_; }
    void setTitleLabelTextColor(const Color& c) { titleLabelTextColor_ = c; }
    const Font& titleLabelTextFont() const { return titleLabelTextFont_; }
    void setTitleLabelTextFont(const Font& f) { titleLabelTextFont_ = f; }
    const Color& titleLabelBackgroundColor() const { return titleLabelBackgroundColor_; }
    void setTitleLabelBackgroundColor(const Color& c) { titleLabelBackgroundColor_ = c; }
    double titleLabelHeight() const { return titleLabelHeight_; }
    void setTitleLabelHeight(double h) { titleLabelHeight_ = h; }

    // The paging strip and the dots belong to the view tree; these are back references.
    std::shared_ptr<CollectionView> mainView() const { return mainView_.lock(); }
    std::shared_ptr<PageDots> pageControl() const { return pageControl_.lock(); }

    const std::vector<std::shared_ptr<View>>& imagesGroup() const { return imagesGroup_; }
    // An empty list changes nothing. Otherwise the pages are replaced and the dots rebuilt.
    virtual void setImagesGroup(const std::vector<std::shared_ptr<View>>& pages);
    std::int64_t totalItemsCount() const { return totalItemsCount_; }
    // The running automatic move, if any.
    const std::shared_ptr<Timer>& timer() const { return timer_; }

    void setupPageControl();
    // The page shown by a strip item.
    std::int64_t pageIndexForItem(std::int64_t item) const;

    void setFrame(const Rect& frame) override;
    void layoutSubviews() override;
    void willMoveToSuperview(View* newSuperview) override;

protected:
    // The factories of both twins: pages through setImagesGroup, or addresses that are only kept.
    template <typename T>
    static std::shared_ptr<T> makeWithPages(const Rect& frame, const std::vector<std::shared_ptr<View>>& pages) {
        auto view = std::make_shared<T>(frame);
        view->setImagesGroup(pages);
        return view;
    }
    template <typename T>
    static std::shared_ptr<T> makeWithURLs(const Rect& frame, const std::vector<std::string>& urls) {
        auto view = std::make_shared<T>(frame);
        view->setImageURLsGroup(urls);
        return view;
    }
    // Sends the tap to the delegate, keeping the carousel alive while the delegate runs.
    template <typename Twin, typename Delegate>
    static void tellDelegate(Twin& twin, const std::shared_ptr<Delegate>& delegate, std::int64_t page) {
        auto keep = twin.weak_from_this().lock();
        if (delegate) delegate->carouflowView(twin, page);
    }
    // A tap on a strip item, reported as its page index.
    virtual void didSelectPage(std::int64_t page) = 0;
    virtual void stripWillBeginDragging();
    virtual void stripDidEndDragging() {}
    void invalidateTimer();
    void setTimer(std::shared_ptr<Timer> timer) { timer_ = std::move(timer); }

private:
    class Strip;
    friend class Strip;

    void stripDidScroll();
    void applyDotStyle(PageDots& dots) const;

    std::int32_t pageControlAliment_ = 1;
    std::vector<std::string> localizationImagesGroup_;
    std::vector<std::string> imageURLsGroup_;
    std::vector<std::string> titlesGroup_;
    double autoScrollTimeInterval_ = 1.0;
    std::optional<Color> dotColor_;
    Color titleLabelTextColor_ = Color::white();
    Font titleLabelTextFont_ = Font::systemFont(14);
    Color titleLabelBackgroundColor_ = Color::gray(0, 0.5);
    double titleLabelHeight_ = 30;
    std::weak_ptr<CollectionView> mainView_;
    std::vector<std::shared_ptr<View>> imagesGroup_;
    std::shared_ptr<Timer> timer_;
    std::int64_t totalItemsCount_ = 0;
    std::weak_ptr<PageDots> pageControl_;
    std::optional<Size> pageControlDotSize_;
    // The strip's data source and delegate; the strip holds it weakly.
    std::shared_ptr<Strip> strip_;
};

}  // namespace norvi

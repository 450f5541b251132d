#pragma once

#include <memory>

namespace norvi {

class CarouflowView3Delegate;
class HomeHost;
class HomeSectionViews;
class LoomImageViewDelegate;
class SectionTable;
struct HomeState;

// The thirteen sections of the home page, in order, on one SectionTable: the advert area (0), the
// category grid (1), the coming deals (2), the topic block (3), the merchants (4), the events (5), the deals
// (7), the goods (9) and the coupons (11), each list but the events followed by its view-all row (6, 8, 10,
// 12). Sections 0 to 4 are filled once per index reply; the others each time a row is shown. The sections
// read the page's state, are the delegates of their own rows and ask the page, as their host, to open what a
// tap leads to.
class HomeSections {
public:
    static constexpr int kCount = 13;

    HomeSections(std::shared_ptr<const HomeState> state, std::weak_ptr<HomeHost> host, double screenWidth);
    ~HomeSections();
    HomeSections(const HomeSections&) = delete;
    HomeSections& operator=(const HomeSections&) = delete;

    // The table view's data source and delegate.
    const std::shared_ptr<SectionTable>& table() const { return table_; }
    // The fixed headers and view-all rows.
    const HomeSectionViews& views() const { return *views_; }
    // The advert section hears of the area's pictures and of taps on its carousel.
    const std::shared_ptr<LoomImageViewDelegate>& advertPictures() const { return advertPictures_; }
    const std::shared_ptr<CarouflowView3Delegate>& advertTaps() const { return advertTaps_; }

private:
    std::shared_ptr<HomeSectionViews> views_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<LoomImageViewDelegate> advertPictures_;
    std::shared_ptr<CarouflowView3Delegate> advertTaps_;
};

}  // namespace norvi

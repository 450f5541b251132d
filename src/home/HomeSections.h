#pragma once

#include <memory>

namespace norvi {

class HomeController;
class HomeSectionViews;
class SectionTable;

// The thirteen sections of the home page, in order, on one SectionTable: the advert area (0), the
// category grid (1), the coming deals (2), the topic block (3), the merchants (4), the events (5), the deals
// (7), the goods (9) and the coupons (11), each list but the events followed by its view-all row (6, 8, 10,
// 12). Sections 0 to 4 are filled once per index reply; the others each time a row is shown. The sections
// read the page's lists and hand taps to the page.
class HomeSections {
public:
    static constexpr int kCount = 13;

    HomeSections(std::weak_ptr<HomeController> page, double screenWidth);
    ~HomeSections();
    HomeSections(const HomeSections&) = delete;
    HomeSections& operator=(const HomeSections&) = delete;

    // The table view's data source and delegate.
    const std::shared_ptr<SectionTable>& table() const { return table_; }
    // The fixed headers and view-all rows.
    const HomeSectionViews& views() const { return *views_; }

private:
    std::shared_ptr<HomeSectionViews> views_;
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi

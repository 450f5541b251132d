/*
 * Checks several small controls through their public calls. ValueChanged targets fire only for a
 * simulated person's action (tapSegment, tap, pick), never for setters called in code.
 * Out-of-range indexes and pages are clamped or ignored, and PageDots works out its size and dot
 * frames from the dot size. A PickerView passes spins to its delegate only for components that
 * have rows, and a MapView keeps one copy of a repeated annotation.
 */
#include <gtest/gtest.h>

#include "platform/ui/DatePicker.h"
#include "platform/ui/MapView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"

namespace norvi {
namespace {

TEST(Controls, ValueChangedOnlyForAPersonsChange) {
    auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"最新", "最热"});
    int segEvents = 0;
    seg->addTarget([&](Control&) { ++segEvents; }, ControlEvent::ValueChanged);
    // Selecting from code sends no event, so the counter stays at zero.
    seg->setSelectedSegmentIndex(0);
    EXPECT_EQ(segEvents, 0);
    // Tapping the segment that is already selected is not a change, so only the tap on segment 1
    // adds an event.
    seg->tapSegment(0);  // already selected
    seg->tapSegment(1);
    EXPECT_EQ(seg->selectedSegmentIndex(), 1);
    EXPECT_EQ(segEvents, 1);
    // An index past the two segments clears the selection instead of keeping segment 1.
    seg->setSelectedSegmentIndex(5);
    EXPECT_EQ(seg->selectedSegmentIndex(), SegmentedControl::NoSegment);
    seg->removeSegmentAtIndex(7);  // ignored
    EXPECT_EQ(seg->titleForSegmentAtIndex(1), "最热");
    // Index 2 is one past the last segment, so no title is returned rather than an error.
    EXPECT_EQ(seg->titleForSegmentAtIndex(2), std::nullopt);

    auto sw = std::make_shared<Switch>();
    int swEvents = 0;
    sw->addTarget([&](Control&) { ++swEvents; }, ControlEvent::ValueChanged);
    // setOn from code is silent; the tap then flips on to off and sends the single event.
    sw->setOn(true);
    sw->tap();
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(swEvents, 1);

    auto dots = std::make_shared<PageControl>();
    dots->setNumberOfPages(3);
    // Page 9 of three pages is clamped to the last page, 2.
    dots->setCurrentPage(9);
    EXPECT_EQ(dots->currentPage(), 2);
    dots->setNumberOfPages(1);
    dots->setHidesForSinglePage(true);
    EXPECT_FALSE(dots->showsDots());

    auto date = std::make_shared<DatePicker>();
    date->setMinimumDate(1000.0);
    int dateEvents = 0;
    date->addTarget([&](Control&) { ++dateEvents; }, ControlEvent::ValueChanged);
    // A pick of 10 lies below the minimum of 1000, so the date is raised to 1000, and the pick
    // still counts as one change.
    date->pick(10);
    EXPECT_EQ(date->date(), 1000.0);
    EXPECT_EQ(dateEvents, 1);
}

TEST(Controls, PageDotsSizeThemselvesAroundTheirCentre) {
    auto dots = std::make_shared<PageDots>(Rect(100, 80, 10, 10));
    dots->setNumberOfPages(3);
    dots->setDotSize(Size(4, 4));
    // Worked: three 4-point dots plus two 8-point gaps give 12 + 16 = 28 wide, and the height is
    // one dot, 4.
    EXPECT_EQ(dots->sizeForNumberOfPages(3), Size(28, 4));
    dots->sizeToFitKeepingCenter();
    // The old frame's centre is (105, 85); a 28 by 4 frame around it starts at 105 - 14 = 91 and
    // 85 - 2 = 83.
    EXPECT_EQ(dots->frame(), Rect(91, 83, 28, 4));
    // The third dot starts at 2 × (4 + 8) = 24, in the view's own coordinates.
    EXPECT_EQ(dots->dotFrame(2), Rect(24, 0, 4, 4));
    // With the unset 8 by 8 dot, two dots and one gap give 8 + 8 + 8 = 24 wide.
    EXPECT_EQ(std::make_shared<PageDots>()->sizeForNumberOfPages(2), Size(24, 8));  // 8 x 8 unset
    EXPECT_EQ(dots->dotColor(), Color::white());
}

// Component 0 has three rows and component 1 has none; each selection is recorded as (row,
// component).
class Wheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    std::vector<std::pair<int, int>> picked;
    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int numberOfRowsInComponent(PickerView&, int c) override { return c == 0 ? 3 : 0; }
    std::optional<std::string> titleForRow(PickerView&, int row, int) override { return std::to_string(row); }
    void didSelectRow(PickerView&, int row, int c) override { picked.emplace_back(row, c); }
};

TEST(Controls, PickerAndMapKeepWhatTheyAreGiven) {
    auto picker = std::make_shared<PickerView>();
    auto wheels = std::make_shared<Wheels>();
    picker->setDelegate(wheels);
    picker->setDataSource(wheels);
    // A component with nothing selected reports -1.
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
    picker->spin(2, 0);
    picker->spin(0, 1);  // no rows there
    EXPECT_EQ(wheels->picked, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(picker->titleForRow(1, 0), "1");

    auto map = std::make_shared<MapView>(Rect(0, 0, 320, 400));
    auto a = std::make_shared<MapAnnotation>(Coordinate{31.2, 121.5}, "店");
    map->addAnnotation(a);
    // The same annotation added twice is kept once, as the size check below shows.
    map->addAnnotation(a);
    map->addOverlay(std::make_shared<MapPolyline>(std::vector<Coordinate>{{31.2, 121.5}, {31.3, 121.6}}));
    map->tapAnnotation(a);
    EXPECT_EQ(map->annotations().size(), 1u);
    EXPECT_EQ(map->selectedAnnotations().front(), a);
    // Removing the selected annotation also deselects it, while the overlay stays.
    map->removeAnnotation(a);
    EXPECT_TRUE(map->selectedAnnotations().empty());
    EXPECT_EQ(map->overlays().size(), 1u);
}

}  // namespace
}  // namespace norvi

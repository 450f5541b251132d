// The route texts: the rows' numbers, durations, kilometres and tag removal, and the three route rows that
// show them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "merchants/MerchantMapRouteDrivingCell.h"
#include "merchants/MerchantMapRouteTransitCell.h"
#include "merchants/MerchantMapRouteWalkCell.h"
#include "merchants/RouteText.h"
#include "platform/ui/Label.h"
#include "support/AppFixture.h"
#include "support/RouteLines.h"

namespace norvi {
namespace {

// The row is zero-based and shows as row + 1, padded to two digits below ten: 0 gives "01", 8
// gives "09", 9 gives "10" and 99 gives "100".
TEST(RouteTextTest, SerialNumbersArePaddedBelowTen) {
    struct Case {
        int row;
        const char* text;
    } cases[] = {{0, "01"}, {7, "08"}, {8, "09"}, {9, "10"}, {10, "11"}, {98, "99"}, {99, "100"}};
    for (const Case& c : cases) EXPECT_EQ(RouteText::serialText(c.row), c.text) << c.row;
}

// Going by the cases, the fields are days, hours, minutes and seconds. Only the first non-zero of
// days, hours and minutes is shown, so {2, 3, 4, 0} reads "2天" and -1 day still reads "-1天".
// Seconds alone give an empty text.
TEST(RouteTextTest, DurationShowsOnlyItsLargestUnit) {
    struct Case {
        RouteLine::Duration duration;
        const char* text;
    } cases[] = {{{0, 1, 25, 40}, "1小时"}, {{2, 3, 4, 0}, "2天"}, {{0, 0, 45, 0}, "45分"},   {{0, 0, 0, 59}, ""},
                 {{0, 0, 0, 0}, ""},        {{1, 0, 0, 0}, "1天"}, {{0, 12, 0, 0}, "12小时"}, {{-1, 0, 0, 0}, "-1天"}};
    for (const Case& c : cases) EXPECT_EQ(RouteText::durationText(c.duration), c.text) << c.text;
}

// Single precision, as the rows print it: in double precision 45 m would read 0.04 and 12 345 m 12.35 alike.
TEST(RouteTextTest, KilometresAreWorkedOutInSinglePrecision) {
    struct Case {
        int metres;
        const char* wide;
    } cases[] = {{12345, "   |   12.35公里"}, {45, "   |   0.05公里"},   {5, "   |   0.00公里"},
                 {0, "   |   0.00公里"},      {1005, "   |   1.00公里"}, {2147483647, "   |   2147483.75公里"}};
    // The wide bar has three blanks on each side and the narrow bar two. 12345 m gives 12.345,
    // printed as 12.35. The largest int, rounded to float, comes out as 2147483.75.
    for (const Case& c : cases) EXPECT_EQ(RouteText::distanceText(c.metres, RouteText::Bar::Wide), c.wide) << c.metres;
    EXPECT_EQ(RouteText::distanceText(12345, RouteText::Bar::Narrow), "  |  12.35公里");
}

// Each run from "<" to the next ">" becomes a single blank. A "<" with no ">" after it stays, and
// a ">" outside a tag is kept.
TEST(RouteTextTest, RemoveHtmlPutsOneBlankForEachTag) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"向<b>东</b>行驶", "向 东 行驶"},
        {"", ""},
        {"没有标记", "没有标记"},
        {"  ", "  "},
        {"<b>a</b> and <b>b</b>", " a  and  b "},
        {"<font color=\"red\">红</font>", " 红 "},
        {"a < b", "a < b"},  // an open tag that never closes stays
        {"x<>y", "x y"},
        {"<a<b>c", " c"},  // the scan's tag runs to the first ">"
        {"1 > 0 <i>ok</i>", "1 > 0  ok "},
    };
    for (const Case& c : cases) EXPECT_EQ(RouteText::removeHTML(c.in), c.out) << c.in;
}

// Joins the line names of the steps that have one with " - ". A route with no named step gives an
// empty text.
TEST(RouteTextTest, VehicleTitlesSkipStepsWithoutALine) {
    // Walk, bus, walk, underground.
    auto route = routeLineOf(4, 1000, {}, {"", "12路", "", "地铁1号线"});
    EXPECT_EQ(RouteText::vehicleTitles(route), "12路 - 地铁1号线");
    EXPECT_EQ(RouteText::vehicleTitles(routeLineOf(2)), "");
    EXPECT_EQ(RouteText::vehicleTitles(routeLineOf(1, 1, {}, {"1路"})), "1路");
}

using RouteCellsTest = AppFixture;

// The transit row puts the vehicle titles in its middle label. The driving and walk rows put the
// first step there, numbered "第1步", with its tags turned into blanks. Walk uses the narrow bar,
// and every row's serial is its row + 1.
TEST_F(RouteCellsTest, EachModesRowFillsItsThreeLabels) {
    const auto route = routeLineOf(2, 12345, {0, 1, 25, 0}, {"", "12路"});
    MerchantMapRouteTransitCell transit;
    MerchantMapRouteDrivingCell driving;
    MerchantMapRouteWalkCell walk;
    transit.setCellContent(route, 8);
    driving.setCellContent(route, 9);
    walk.setCellContent(route, 0);

    EXPECT_EQ(transit.serialNum()->text(), "09");
    EXPECT_EQ(transit.transitNum()->text(), "12路");
    EXPECT_EQ(transit.transitMessage()->text(), "1小时   |   12.35公里");
    EXPECT_EQ(driving.serialNum()->text(), "10");
    EXPECT_EQ(driving.transitNum()->text(), "第1步  东 行");
    EXPECT_EQ(driving.transitMessage()->text(), "1小时   |   12.35公里");
    EXPECT_EQ(walk.serialNum()->text(), "01");
    EXPECT_EQ(walk.transitNum()->text(), "第1步  东 行");
    EXPECT_EQ(walk.transitMessage()->text(), "1小时  |  12.35公里");
    EXPECT_EQ(std::string(MerchantMapRouteWalkCell::kReuseId), "MerchantMapRouteWalkCellIdentifier ");
}

// The second route has no steps, so the middle label keeps the first route's text. A zero duration
// gives no duration text, so the bottom line starts with the bar, and 45 m reads 0.05.
TEST_F(RouteCellsTest, ARouteWithoutStepsLeavesTheMiddleLineAsItWas) {
    MerchantMapRouteDrivingCell driving;
    driving.setCellContent(routeLineOf(1), 0);
    driving.setCellContent(routeLineOf(0, 45, {0, 0, 0, 0}), 1);
    EXPECT_EQ(driving.transitNum()->text(), "第1步  东 行");
    EXPECT_EQ(driving.transitMessage()->text(), "   |   0.05公里");
}

}  // namespace
}  // namespace norvi

// The catalogue list rows: distances, badges, prices and their places, on a 320-point screen.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "deals/EventCell.h"
#include "deals/HomeTuanCell.h"
#include "deals/HomeYouhuiCell.h"
#include "deals/ScoreGoodsCell.h"
#include "home/HomeEvent.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/AppFixture.h"
#include "support/PictureServer.h"
#include "support/RecordOf.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using Style = TableViewCell::Style;

::testing::AssertionResult frameIs(const View& view, double x, double y, double w, double h) {
    // A tolerance of 0.01 absorbs rounding in widths that come from text measurement, such as
    // 48.6.
    const Rect f = view.frame();
    const double e = 0.01;
    if (std::abs(f.x() - x) < e && std::abs(f.y() - y) < e && std::abs(f.width() - w) < e &&
        std::abs(f.height() - h) < e)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << f.x() << ", " << f.y() << ", " << f.width() << ", " << f.height()
                                         << ") is not (" << x << ", " << y << ", " << w << ", " << h << ")";
}

// A badge counts as shown only while its superview is this row's content view, so a badge taken
// off the row fails the check even if the view still exists.
bool onRow(const TableViewCell& row, const std::shared_ptr<View>& view) {
    return view->superview() == row.contentView();
}

using CatalogueRowsTest = AppFixture;

// The deal row hides its distance label when there is none, the coupon row empties it; both widen the title.
TEST_F(CatalogueRowsTest, DistanceTableOfDealAndCouponRows) {
    // The deal and coupon rows share one case table because they format distances alike and differ
    // only in how they handle zero.
    auto deal = std::make_shared<HomeTuanCell>(Style::Default, "tuan");
    auto coupon = std::make_shared<HomeYouhuiCell>(Style::Default, "youhui");
    const TuanGoods goods;
    const HomeYouhui youhui;
    struct Case {
        int metres;
        const char* text;
        double titleWidth;
    } cases[] = {{0, "", 200},          {1, "<0.1km", 155},   {99, "<0.1km", 155},
                 {100, "0.1km", 155},   {2345, "2.3km", 155}, {10000, "10.0km", 155},
                 {10001, ">10km", 155}, {-5, "<0.1km", 155},  {0, "", 200}};
    // Cases run in order on the same two rows, and the last repeats 0 after a non-zero case to
    // check that a reused row hides or empties the label again and widens the title back from 155
    // to 200. A negative distance shows like the smallest band; 10000 still gets "10.0km" and only
    // values above it get ">10km".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        deal->setCellContent(goods, c.metres);
        coupon->setCellContent(youhui, c.metres);
        EXPECT_EQ(deal->distanceLabel()->text(), c.text);
        // Only a distance of exactly 0 hides the deal row's label; -5 shows "<0.1km" with the
        // label visible.
        EXPECT_EQ(deal->distanceLabel()->isHidden(), c.metres == 0);
        EXPECT_EQ(coupon->distanceLabel()->text(), c.text);
        EXPECT_FALSE(coupon->distanceLabel()->isHidden());
        EXPECT_DOUBLE_EQ(deal->titleLabel()->frame().width(), c.titleWidth);
        EXPECT_DOUBLE_EQ(coupon->titleLabel()->frame().width(), c.titleWidth);
    }
}

// The event row prints the distance in metres with six decimals and no rounding. A distance of
// zero, a negative one or a null hides the label and widens the title from 140 to 190.
TEST_F(CatalogueRowsTest, EventDistanceInMetresUnrounded) {
    auto row = std::make_shared<EventCell>(Style::Default, "event");
    struct Case {
        json distance;
        const char* text;  // "": hidden
        double titleWidth;
    } cases[] = {
        {37.5, "37.500000米", 140}, {0, "", 190}, {1250, "1250.000000米", 140}, {-3, "", 190}, {nullptr, "", 190}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance.dump());
        // record builds a HomeEvent from a reply fragment, so the distance arrives as JSON and can
        // be a number or null.
        row->setCellContent(record<HomeEvent>({{"distance", c.distance}}));
        EXPECT_EQ(row->distanceLabel()->isHidden(), std::string(c.text).empty());
        if (!row->distanceLabel()->isHidden()) {
            EXPECT_EQ(row->distanceLabel()->text(), c.text);
        }
        EXPECT_DOUBLE_EQ(row->titleLabel()->frame().width(), c.titleWidth);
    }
    EXPECT_EQ(row->distanceLabel()->font().size, 14);
}

// A reused row shows a badge only while its item asks for it, and never twice.
TEST_F(CatalogueRowsTest, BadgesFollowTheItemOnAReusedRow) {
    // Cases run in order on one reused row. is_today counts when non-zero, including the string
    // "1", while only an auto_order of 1 shows the free-booking badge, so 2 and -1 do not. The
    // repeated {5,1} case fills the row twice with the same item to catch a badge added a second
    // time.
    auto row = std::make_shared<HomeTuanCell>(Style::Default, "tuan");
    struct Case {
        json isToday, autoOrder;
        bool newBadge, freeBadge;
    } cases[] = {{1, 1, true, true}, {0, 0, false, false}, {"1", 2, true, false},
                 {5, 1, true, true}, {5, 1, true, true},   {nullptr, -1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isToday.dump() + " " + c.autoOrder.dump());
        row->setCellContent(record<TuanGoods>({{"is_today", c.isToday}, {"auto_order", c.autoOrder}}), 0);
        EXPECT_EQ(onRow(*row, row->todayNewImg()), c.newBadge);
        EXPECT_EQ(onRow(*row, row->freeBookingImg()), c.freeBadge);
        // Counts how many badges sit among the content view's subviews; a badge added twice would
        // count twice.
        std::size_t badges = 0;
        for (const auto& v : row->contentView()->subviews())
            badges += v == row->todayNewImg() || v == row->freeBookingImg();
        EXPECT_EQ(badges, std::size_t{c.newBadge} + std::size_t{c.freeBadge});
    }
    // The frames and images are checked after the last case, which took both badges off, so the
    // badges keep them while off the row.
    EXPECT_TRUE(frameIs(*row->todayNewImg(), 9, 8, 50, 50));
    EXPECT_TRUE(frameIs(*row->freeBookingImg(), 85, 8, 35, 15));
    EXPECT_TRUE(row->todayNewImg()->image());
    EXPECT_TRUE(row->freeBookingImg()->image());
}

// Widths follow the deterministic measure: digits and "." 0.55 em, "元" 1 em.
TEST_F(CatalogueRowsTest, DealPricesAndTheirPlaces) {
    // Worked width for "12元" at 16 points: two digits give 2 × 0.55 × 16 = 17.6, "元" adds 16, and
    // the padding of 15 gives 48.6. A whole price prints with no decimals and any other price with
    // two, whether the reply sends it as a number or a string.
    auto row = std::make_shared<HomeTuanCell>(Style::Default, "tuan");
    struct Case {
        json current, origin;
        const char* currentText;
        double currentWidth;  // measured + 15
        const char* originText;
        double originWidth;  // measured + 18
    } cases[] = {
        {12.0, 20, "12元", 48.6, "20元", 45.3},
        {12.5, "25.5", "12.50元", 75, "25.50元", 66.75},
        {0, 0, "0元", 39.8, "0元", 38.15},
        {"9.9", 1234.25, "9.90元", 66.2, "1234.25元", 81.05},
        // The server's digits, which a 32-bit float would turn into 200000.02 and 1234567.88.
        {"200000.01", 200000.01, "200000.01元", 110.2, "200000.01元", 95.35},
        {1234567.89, "1234567.89", "1234567.89元", 119, "1234567.89元", 102.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentText);
        // Every case reuses one row, so each frame must be laid out again from the new texts
        // rather than kept from the last case.
        row->setCellContent(record<TuanGoods>({{"current_price", c.current}, {"origin_price", c.origin}}), 0);
        EXPECT_EQ(row->currentPriceLabel()->text(), c.currentText);
        EXPECT_EQ(row->originalPriceLabel()->text(), c.originText);
        EXPECT_TRUE(frameIs(*row->currentPriceLabel(), 130, 64, c.currentWidth, 20));
        // The original price starts where the current price label ends, so its x follows the
        // current price's width.
        const double x = 130 + c.currentWidth;
        EXPECT_TRUE(frameIs(*row->originalPriceLabel(), x, 64, c.originWidth, 20));
        // The strike line starts 2 points to the left of the label and is 4 points wider than the
        // measured text. For "20元" that is 45.3 − 18 + 4 = 31.3 wide, 0.8 high, at y 73.6.
        EXPECT_TRUE(frameIs(*row->originalPriceLineView(), x - 2, 73.6, c.originWidth - 18 + 4, 0.8));
    }
    EXPECT_EQ(row->currentPriceLabel()->font().size, 16);
    EXPECT_EQ(row->currentPriceLabel()->textColor(), Color(0.988, 0.435, 0.0275));
    EXPECT_EQ(row->originalPriceLabel()->font().size, 13);
}

// The points label measures digits at 0.55 em and each character of "积分" at 1 em: "300积分" gives 3
// × 0.55 × 16 + 2 × 16 + 15 = 73.4. The original price uses 13 points: "99.0元" gives 4 × 0.55 × 13
// + 13 + 18 = 59.6.
TEST_F(CatalogueRowsTest, ScoreGoodsStrikeTheOriginalPriceOnlyWhenThereIsOne) {
    auto row = std::make_shared<ScoreGoodsCell>(Style::Default, "score");
    struct Case {
        json score, origin;
        const char* points;
        double pointsWidth;      // measured + 15
        const char* originText;  // "": hidden
        double originWidth;
    } cases[] = {{300, 99, "300积分", 73.4, "99.0元", 59.6},
                 {300, 0, "300积分", 73.4, "", 0},
                 // One decimal, rounded half up from the server's digits.
                 {"5", 12.25, "5积分", 55.8, "12.3元", 59.6},
                 {"5", "200000.05", "5积分", 55.8, "200000.1元", 88.2},
                 {0, nullptr, "0积分", 55.8, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        row->setCellContent(record<TuanGoods>({{"deal_score", c.score}, {"origin_price", c.origin}}));
        EXPECT_EQ(row->needScoreLabel()->text(), c.points);
        EXPECT_TRUE(frameIs(*row->needScoreLabel(), 130, 64, c.pointsWidth, 20));
        // An expected text of "" marks a case where the original price and its strike line are
        // both hidden, as for a price of 0 or null; frames are only checked when the price is
        // shown.
        const bool struck = !std::string(c.originText).empty();
        EXPECT_EQ(row->originalPriceLabel()->isHidden(), !struck);
        EXPECT_EQ(row->originalPriceLineView()->isHidden(), !struck);
        if (!struck) continue;
        EXPECT_EQ(row->originalPriceLabel()->text(), c.originText);
        const double x = 130 + c.pointsWidth;
        EXPECT_TRUE(frameIs(*row->originalPriceLabel(), x, 64, c.originWidth, 20));
        EXPECT_TRUE(frameIs(*row->originalPriceLineView(), x - 2, 73.6, c.originWidth - 18 + 4, 0.8));
    }
    // The score row keeps a fixed title width and has no distance label at all.
    EXPECT_DOUBLE_EQ(row->titleLabel()->frame().width(), 140);
    EXPECT_FALSE(row->distanceLabel());
}

// The deal row titles itself with sub_name rather than name, and each row type puts its own prefix
// before the sold or signed-up count.
TEST_F(CatalogueRowsTest, EachRowShowsItsTexts) {
    auto deal = std::make_shared<HomeTuanCell>(Style::Default, "tuan");
    deal->setCellContent(
        record<TuanGoods>({{"name", "全称"}, {"sub_name", "双人餐"}, {"brief", "含饮料"}, {"buy_count", 88}}), 0);
    EXPECT_EQ(deal->titleLabel()->text(), "双人餐");
    EXPECT_EQ(deal->descriptionLabel()->text(), "含饮料");
    EXPECT_EQ(deal->descriptionLabel()->numberOfLines(), 2);
    EXPECT_EQ(deal->soldNumLabel()->text(), "售出88");

    auto coupon = std::make_shared<HomeYouhuiCell>(Style::Default, "youhui");
    coupon->setCellContent(
        record<HomeYouhui>({{"name", "满100减20"}, {"list_brief", "全场通用"}, {"begin_time", "2024-06-01"}}), 50);
    EXPECT_EQ(coupon->titleLabel()->text(), "满100减20");
    EXPECT_EQ(coupon->descriptionLabel()->text(), "全场通用");
    EXPECT_EQ(coupon->beginTimeLabel()->text(), "2024-06-01");

    auto event = std::make_shared<EventCell>(Style::Default, "event");
    event->setCellContent(
        record<HomeEvent>({{"name", "夏日派对"}, {"sheng_time_format", "剩余3天"}, {"submit_count", "12"}}));
    EXPECT_EQ(event->titleLabel()->text(), "夏日派对");
    EXPECT_EQ(event->restTimeLabelForTesting()->text(), "剩余3天");
    EXPECT_EQ(event->submitCountLabelForTesting()->text(), "报名量：12");
    EXPECT_FALSE(event->descriptionLabel());
    EXPECT_EQ(event->backgroundColor(), Color::white());

    auto score = std::make_shared<ScoreGoodsCell>(Style::Default, "score");
    score->setCellContent(record<TuanGoods>({{"sub_name", "保温杯"}, {"buy_count", 7}}));
    EXPECT_EQ(score->titleLabel()->text(), "保温杯");
    EXPECT_EQ(score->soldNumLabel()->text(), "已兑换7");

    // Every row type has the same height of 90, whatever its content.
    for (const TableViewCell* row :
         std::initializer_list<const TableViewCell*>{deal.get(), coupon.get(), event.get(), score.get()})
        EXPECT_DOUBLE_EQ(row->frame().height(), 90);
}

// The picture shows the placeholder until the item's picture has come from the server.
TEST_F(CatalogueRowsTest, PictureFromTheItemsAddress) {
    // The picture server answers locally, and the image loads asynchronously after setCellContent
    // returns.
    PictureServer pictures;
    pictures.serve("/d.png", solidPng(4, 2, 200, 0, 0));
    auto row = std::make_shared<HomeTuanCell>(Style::Default, "tuan");
    // The row has a placeholder picture from the start, before any item is set.
    const auto placeholder = row->goodsImg()->image();
    ASSERT_TRUE(placeholder);
    row->setCellContent(record<TuanGoods>({{"icon", pictures.url("/d.png")}}), 0);
    // Waits until the loaded 4-wide picture has replaced the placeholder, since the load does not
    // finish inside setCellContent.
    ASSERT_TRUE(runUntil([&] { return row->goodsImg()->image() && row->goodsImg()->image()->size().width == 4; }));
    EXPECT_TRUE(frameIs(*row->goodsImg(), 9, 9, 115, 72));
    EXPECT_TRUE(row->goodsImg()->clipsToBounds());
    // Stops the picture server before the test ends.
    pictures.stop();
}

}  // namespace
}  // namespace norvi

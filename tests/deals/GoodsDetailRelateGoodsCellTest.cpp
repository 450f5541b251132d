// The combination-purchase row: accessories as tiles three to a page, one page in the row or more in a
// self-turning carousel whose timer goes with the row, ticking by tile taps kept in the records, and the
// reports to the screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/Goods.h"
#include "deals/GoodsDetailRelateGoodsCell.h"
#include "deals/GoodsDetailRelateGoodsCellDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageDots.h"
#include "support/AppFixture.h"
#include "support/RecordOf.h"
#include "support/UiQuery.h"
#include "widgets/LoomImageButton.h"

namespace norvi {
namespace {

constexpr double kRelateW = 320;
// Tile side: three tiles take up all but 18 points of the width, 5 at the left, 5 between each
// pair and 3 at the right, so T = (320 - 18) / 3 ≈ 100.67.
constexpr double kRelateT = (kRelateW - 18) / 3;
const Color kRelateOrange(0.988, 0.435, 0.0275);
const Color kRelateGrey = Color::gray(0.5, 0.2);

// The tiles' pictures ask the image loader for their addresses; each test waits for those asks to end before
// the fixture checks that nothing is left waiting.
class GoodsDetailRelateGoodsCellTest : public AppFixture {
protected:
    void TearDown() override {
        // The expectation fails if the wait ends with image requests still waiting.
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        AppFixture::TearDown();
    }
};

// Builds n records with ids 100 upward, names 配件0, 配件1 and so on, and an empty icon; each index in
// `ticked` is marked selected before any row sees the list, so it must be below n.
std::vector<std::shared_ptr<Goods>> accessories(int n, std::vector<int> ticked = {}) {
    std::vector<std::shared_ptr<Goods>> out;
    for (int i = 0; i < n; ++i) {
        auto goods = std::make_shared<Goods>(
            record<Goods>({{"id", 100 + i}, {"name", "配件" + std::to_string(i)}, {"icon", ""}}));
        out.push_back(goods);
    }
    for (int i : ticked) out[i]->setIsSelected(true);
    return out;
}

// Ticks and buys go into one list as "tick i" and "buy", so their order across both kinds can be
// checked.
class RelateReports : public GoodsDetailRelateGoodsCellDelegate {
public:
    void relateGoodsSelected(std::int64_t index) override { events.push_back("tick " + std::to_string(index)); }
    void buyRelateGoods() override { events.push_back("buy"); }
    std::vector<std::string> events;
};

// A ticked picture has a 3-point orange border and an unticked one a 0.6-point grey border; both
// width and colour are checked.
void expectTicked(const View& picture, bool ticked) {
    EXPECT_DOUBLE_EQ(picture.borderWidth(), ticked ? 3 : 0.6);
    EXPECT_EQ(picture.borderColor(), ticked ? kRelateOrange : kRelateGrey);
}

TEST_F(GoodsDetailRelateGoodsCellTest, StartsWithTheThreeLinesAndTheButtonUnderAnEmptyStrip) {
    auto row = std::make_shared<GoodsDetailRelateGoodsCell>();
    row->setCellContent({});
    // The strip takes W/3; three 21-point lines start 5 below it, 26 apart, so the last ends at
    // W/3 + 78; the 40-point button starts 5 lower at W/3 + 83 and ends at W/3 + 123.
    EXPECT_DOUBLE_EQ(GoodsDetailRelateGoodsCell::cellHeight(), kRelateW / 3 + 123);
    EXPECT_DOUBLE_EQ(row->frame().height(), kRelateW / 3 + 123);
    EXPECT_EQ(row->backgroundColor(), Color::clear());
    EXPECT_TRUE(row->pages().empty());
    EXPECT_FALSE(row->singlePage());
    EXPECT_FALSE(row->carousel());
    EXPECT_TRUE(row->goodsArray().empty());
    EXPECT_EQ(visibleTexts(row),
              (std::vector<std::string>{"已选择0个配件", "搭配价：￥0.00", "参考价：￥0.00", "合并购买"}));

    // Three centred lines of 21 points, 5 apart, under the strip; the 40-point button 5 below them ends the row.
    const std::shared_ptr<Label> lines[] = {row->numsLabel(), row->priceLabel(), row->referencePriceLabel()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // For the third line, i = 2: y = W/3 + 5 + 52 = W/3 + 57.
        EXPECT_EQ(lines[i]->frame(), Rect(10, kRelateW / 3 + 5 + 26 * i, kRelateW - 20, 21));
        EXPECT_EQ(lines[i]->textAlignment(), TextAlignment::Center);
        EXPECT_DOUBLE_EQ(lines[i]->font().size, 15);
    }
    EXPECT_EQ(row->submitBtn()->frame(), Rect(10, kRelateW / 3 + 83, kRelateW - 20, 40));
    EXPECT_EQ(row->submitBtn()->titleColorForState(ControlState::Normal), Color::white());

    // With nothing ticked the button still asks the screen to buy.
    auto reports = std::make_shared<RelateReports>();
    row->setDelegate(reports);
    // No accessories are ticked, and the buy report still goes out.
    row->submitBtn()->tap();
    EXPECT_EQ(reports->events, std::vector<std::string>{"buy"});
}

TEST_F(GoodsDetailRelateGoodsCellTest, TilesGoThreeToAPageAndTwoPagesTurnInACarousel) {
    struct Case {
        int count;
        std::size_t pages;
        std::size_t lastPageTiles;
    } cases[] = {{1, 1, 1}, {3, 1, 3}, {4, 2, 1}, {6, 2, 3}, {7, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto row = std::make_shared<GoodsDetailRelateGoodsCell>();
        const auto list = accessories(c.count);
        row->setCellContent(list);
        EXPECT_EQ(row->goodsArray(), list);
        ASSERT_EQ(row->pages().size(), c.pages);
        ASSERT_EQ(row->imageButtons().size(), static_cast<std::size_t>(c.count));
        for (const auto& page : row->pages()) {
            // A page is half a point shorter than the W/3 strip that the carousel fills.
            EXPECT_EQ(page->frame(), Rect(0, 0, kRelateW, kRelateW / 3 - 0.5));
            EXPECT_EQ(page->backgroundColor(), Color::white());
        }
        // The last page's tiles start at the left: tile k at 5 + k (T + 5).
        const auto& last = row->pages().back();
        ASSERT_EQ(last->subviews().size(), c.lastPageTiles);
        for (std::size_t k = 0; k < c.lastPageTiles; ++k)
            EXPECT_EQ(last->subviews()[k]->frame(), Rect(5 + k * (kRelateT + 5), 0, kRelateT, kRelateT));

        if (c.pages == 1) {
            // With one page the row puts that page straight into its content view and builds no
            // carousel.
            EXPECT_EQ(row->singlePage(), row->pages().front());
            EXPECT_EQ(row->singlePage()->superview(), row->contentView());
            EXPECT_FALSE(row->carousel());
            EXPECT_TRUE(findAll<PageDots>(row).empty()) << "one page has no page dots";
            continue;
        }
        EXPECT_FALSE(row->singlePage());
        const auto carousel = row->carousel();
        ASSERT_TRUE(carousel);
        EXPECT_EQ(carousel->superview(), row->contentView());
        EXPECT_EQ(carousel->frame(), Rect(0, 0, kRelateW, kRelateW / 3));
        EXPECT_EQ(carousel->imagesGroup(), row->pages());
        EXPECT_DOUBLE_EQ(carousel->autoScrollTimeInterval(), 20);
        EXPECT_TRUE(carousel->timer());
        // The row itself is the carousel's delegate, compared through the CarouflowView3Delegate
        // base pointer.
        EXPECT_EQ(carousel->delegate().get(), static_cast<CarouflowView3Delegate*>(row.get()));
        // The carousel is laid out before its page control and that control's frame are checked.
        carousel->layoutIfNeeded();
        const auto dots = carousel->pageControl();
        ASSERT_TRUE(dots);
        EXPECT_EQ(dots->numberOfPages(), static_cast<int>(c.pages));
        EXPECT_EQ(dots->dotSize(), Size(4, 4));
        EXPECT_EQ(dots->dotColor(), kRelateOrange);
        // Centred means the dots' midpoint is within 1e-9 of 160.
        EXPECT_NEAR(dots->frame().midX(), kRelateW / 2, 1e-9) << "dots centred";
    }
}

TEST_F(GoodsDetailRelateGoodsCellTest, TileShowsTheAccessorysPictureAndName) {
    auto row = std::make_shared<GoodsDetailRelateGoodsCell>();
    row->setCellContent(accessories(2));
    const auto& picture = row->imageButtons()[1];
    // The picture sits 5 in from the tile's left and 10 from its top, T - 10 wide and T - 41 tall,
    // so it ends at T - 31 and the name label starts 5 below that.
    EXPECT_EQ(picture->frame(), Rect(5, 10, kRelateT - 10, kRelateT - 41));
    // The tag is the accessory's index in the whole list; goRelateGoodsDetailsAction reads it, and
    // stray tags are tried in a later test.
    EXPECT_EQ(picture->tag(), 1);
    EXPECT_TRUE(picture->clipsToBounds());
    EXPECT_DOUBLE_EQ(picture->cornerRadius(), 1);
    EXPECT_TRUE(picture->placeholderImage()) << "nopic.png until the picture comes";
    // The name is searched for in the picture's tile, its superview.
    const auto name = findLabel(picture->superview()->shared_from_this(), "配件1");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->frame(), Rect(5, kRelateT - 31 + 5, kRelateT - 10, 15));
    EXPECT_DOUBLE_EQ(name->font().size, 12);
    EXPECT_EQ(name->numberOfLines(), 1);
}

TEST_F(GoodsDetailRelateGoodsCellTest, TappingATileTwiceTicksAndUnticksIt) {
    struct Case {
        const char* name;
        int count;
        int tapped;
        std::vector<int> preTicked;
    } cases[] = {
        {"one page", 3, 1, {}},
        {"second page of the carousel", 4, 3, {}},
        {"ticked before the fill", 3, 2, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reports = std::make_shared<RelateReports>();
        auto row = std::make_shared<GoodsDetailRelateGoodsCell>();
        row->setDelegate(reports);
        const auto list = accessories(c.count, c.preTicked);
        row->setCellContent(list);
        // Before any tap each border must already match its record, including one ticked before
        // the fill.
        for (int i = 0; i < c.count; ++i) expectTicked(*row->imageButtons()[i], list[i]->isSelected());

        const bool before = list[c.tapped]->isSelected();
        const auto& picture = row->imageButtons()[c.tapped];
        // Each tap flips the record's isSelected and the border, and each tap is reported, so two
        // taps leave two identical "tick i" entries.
        picture->tap();
        EXPECT_EQ(list[c.tapped]->isSelected(), !before) << "the record holds the tick";
        expectTicked(*picture, !before);
        picture->tap();
        EXPECT_EQ(list[c.tapped]->isSelected(), before);
        expectTicked(*picture, before);
        const std::string tick = "tick " + std::to_string(c.tapped);
        EXPECT_EQ(reports->events, (std::vector<std::string>{tick, tick}));
        // No other record may be ticked by the tap.
        for (int i = 0; i < c.count; ++i) EXPECT_FALSE(i != c.tapped && list[i]->isSelected()) << i;
    }
}

TEST_F(GoodsDetailRelateGoodsCellTest, TheTickOutlivesTheRow) {
    const auto list = accessories(2);
    auto first = std::make_shared<GoodsDetailRelateGoodsCell>();
    first->setCellContent(list);
    // The tick is kept in the shared Goods record, so a new row over the same list shows it after
    // the first row is gone.
    first->imageButtons()[0]->tap();
    first.reset();
    auto again = std::make_shared<GoodsDetailRelateGoodsCell>();
    again->setCellContent(list);
    expectTicked(*again->imageButtons()[0], true);
    expectTicked(*again->imageButtons()[1], false);
}

TEST_F(GoodsDetailRelateGoodsCellTest, PageTapsAndStrayTagsChangeNothing) {
    auto reports = std::make_shared<RelateReports>();
    auto row = std::make_shared<GoodsDetailRelateGoodsCell>();
    row->setDelegate(reports);
    const auto list = accessories(5);
    row->setCellContent(list);
    row->carousel()->layoutIfNeeded();
    // Tapping a carousel page is expected to produce no report and tick nothing.
    row->carousel()->mainView()->tapItem(IndexPath::forItem(0, 0));

    Button stray;
    // -1, 5 (one past the last of five) and 1000000 are all outside the list and must be ignored.
    for (std::int64_t tag : {-1LL, 5LL, 1000000LL}) {
        stray.setTag(tag);
        row->goRelateGoodsDetailsAction(stray);
    }
    // A picture of an earlier fill no longer ticks what the row showed then.
    const auto old = row->imageButtons()[0];
    row->setCellContent({});
    // A picture kept from the earlier fill is tapped after the row was emptied; it must tick
    // nothing and report nothing.
    old->tap();

    EXPECT_TRUE(reports->events.empty());
    for (const auto& goods : list) EXPECT_FALSE(goods->isSelected());
}

TEST_F(GoodsDetailRelateGoodsCellTest, TheCarouselTurnsEveryTwentySecondsAndStopsWithTheRow) {
    // The fixture may already have timers pending; counts are taken relative to this baseline.
    const std::size_t timersBefore = RunLoop::main().pendingTimerCount();
    auto row = std::make_shared<GoodsDetailRelateGoodsCell>();
    row->setCellContent(accessories(4));
    auto carousel = row->carousel();
    carousel->layoutIfNeeded();
    const double start = carousel->mainView()->contentOffset().x;
    // At 19.9 seconds the strip has not moved; at 20 it has advanced by exactly one page width,
    // 320.
    advance(19.9);
    EXPECT_DOUBLE_EQ(carousel->mainView()->contentOffset().x, start);
    advance(0.1);
    EXPECT_DOUBLE_EQ(carousel->mainView()->contentOffset().x, start + kRelateW);
    advance(1);  // the slide's animation ends; only the page timer is left
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), timersBefore + 1);

    // A fill with one page takes the carousel down, and its timer with it.
    std::weak_ptr<Timer> timer = carousel->timer();
    row->setCellContent(accessories(3));
    EXPECT_FALSE(carousel->superview());
    // The timer has either been destroyed or invalidated.
    EXPECT_TRUE(timer.expired() || !timer.lock()->isValid());
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), timersBefore);

    // A row that goes takes its carousel's timer along, even while the screen still holds the records.
    row->setCellContent(accessories(6));
    std::weak_ptr<CarouflowView3> weakCarousel = row->carousel();
    carousel.reset();
    // The test's carousel handle is dropped first, so releasing the row must destroy the carousel
    // and its timer.
    row.reset();
    EXPECT_TRUE(weakCarousel.expired());
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), timersBefore);
    // Runs past three page intervals with the row gone.
    advance(60);
}

}  // namespace
}  // namespace norvi

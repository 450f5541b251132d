/*
 * Builds home screen table cells directly, fills them with records made from JSON through setJson,
 * and checks frames, visible texts and the delegate calls that taps produce. Taps implements every
 * cell delegate and logs each callback as a string, so one vector shows the order and arguments of
 * all taps. Picture URLs come from a local PictureServer, one per index, so an image can be traced
 * back to the record that filled it. TopicBlockTest instead fixes the answer a web view gives to
 * the cell's height script, then moves fake time so the measuring and the report to the owner
 * happen before the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Advs.h"
#include "home/HomeCatesCell.h"
#include "home/HomeEvent.h"
#include "home/HomeEventCell.h"
#include "home/HomeMerchantCell.h"
#include "home/HomeMyTuanCell.h"
#include "home/HomeMyYouhuiCell.h"
#include "home/HomeSupplier.h"
#include "home/HomeYhNotice.h"
#include "home/HomeYhNoticeCell.h"
#include "home/HomeYouhui.h"
#include "home/HomeZtCell.h"
#include "home/TuanGoods.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/WebView.h"
#include "support/AppFixture.h"
#include "support/PictureServer.h"
#include "support/UiQuery.h"
#include "widgets/LoomImageButton.h"
#include "widgets/LoomImageView.h"

namespace norvi {
namespace {

using Style = TableViewCell::Style;
using Strings = std::vector<std::string>;

// Rectangles compared to a tenth of a point, as the layouts are given.
::testing::AssertionResult near(const Rect& actual, const Rect& expected) {
    // Layouts are stated to one decimal, so a tolerance of 0.05 lets a third of 320 (106.666...)
    // match 106.7, while a difference of a tenth of a point still fails.
    const double e = 0.05;
    if (std::abs(actual.x() - expected.x()) < e && std::abs(actual.y() - expected.y()) < e &&
        std::abs(actual.width() - expected.width()) < e && std::abs(actual.height() - expected.height()) < e)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
                                         << actual.height() << ") is not (" << expected.x() << ", " << expected.y()
                                         << ", " << expected.width() << ", " << expected.height() << ")";
}

// Default-constructs a T and fills it through setJson, so each test can state its records as plain
// JSON.
template <typename T>
std::shared_ptr<T> record(const nlohmann::json& dict) {
    auto r = std::make_shared<T>();
    r->setJson(dict);
    return r;
}

// One object answers every cell kind. Each callback appends a readable line to seen, including
// refreshTableView, which logs the height string exactly as the cell passes it, such as "height
// 300.000000".
class Taps : public HomeCatesCellDelegate,
             public HomeMerchantCellDelegate,
             public HomeYhNoticeCellDelegate,
             public HomeMyTuanCellDelegate,
             public HomeMyYouhuiCellDelegate,
             public HomeZtCellDelegate {
public:
    void catesOnClickAtion(const std::string& i) override { seen.push_back("cate " + i); }
    void goMerchantDetails(const std::string& i) override { seen.push_back("merchant " + i); }
    void goYhNoticeDetails(const std::string& i) override { seen.push_back("deal " + i); }
    void goGoodsDetails(const std::string& i, const std::string& type) override {
        seen.push_back("goods " + i + " type " + type);
    }
    void goYouhuiDetails(const std::string& i) override { seen.push_back("coupon " + i); }
    void refreshTableView(const std::string& h) override { seen.push_back("height " + h); }
    void goDetail(const std::string& type, const std::string& id) override {
        seen.push_back("detail " + type + ":" + id);
    }
    void goWebView(const std::string& url) override { seen.push_back("web " + url); }
    Strings seen;
};

// The goods detail screen's way: it answers only the height.
class HeightOnly : public HomeZtCellDelegate {
public:
    void refreshTableView(const std::string& h) override { heights.push_back(h); }
    Strings heights;
};

class HomeRowsTest : public AppFixture {
protected:
    void TearDown() override {
        AppFixture::TearDown();
        server.stop();
    }
    // Each index gets its own address on the picture server, so a tile's image URL shows which
    // record filled it.
    std::string picture(int i) const { return server.url("/p" + std::to_string(i) + ".png"); }

    // Category records named cate0, cate1 and so on, each with the picture of the same index.
    std::vector<std::shared_ptr<Advs>> cates(int n) const {
        std::vector<std::shared_ptr<Advs>> out;
        for (int i = 0; i < n; ++i)
            out.push_back(record<Advs>({{"name", "cate" + std::to_string(i)}, {"img", picture(i)}}));
        return out;
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> items(int n, const std::function<nlohmann::json(int)>& dict) const {
        std::vector<std::shared_ptr<T>> out;
        for (int i = 0; i < n; ++i) out.push_back(record<T>(dict(i)));
        return out;
    }

    PictureServer server;
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

std::vector<std::shared_ptr<HomeCateView>> tilesIn(const std::shared_ptr<View>& root) {
    return findAll<HomeCateView>(root);
}

// --- Category grid ------------------------------------------------------------------------------------------

TEST_F(HomeRowsTest, CategoryTileGeometry) {
    auto cell = std::make_shared<HomeCatesCell>(Style::Default, "CellIdentifier1");
    cell->setCellContent(cates(6));
    auto tiles = tilesIn(cell);
    ASSERT_EQ(tiles.size(), 6u);
    // Tiles are 80 points square and four to a row across 320 points, so tile 3 starts at x 240
    // and tile 4 opens the second row. That row starts at 74.4, which is 80 × 0.93.
    EXPECT_TRUE(near(tiles[0]->frame(), Rect(0, 0, 80, 80)));
    EXPECT_TRUE(near(tiles[3]->frame(), Rect(240, 0, 80, 80)));
    EXPECT_TRUE(near(tiles[4]->frame(), Rect(0, 74.4, 80, 80))) << "rows overlap by 7 % of a tile";
    // The 36-point image is centred in the tile: (80 − 36) / 2 = 22 on each side.
    EXPECT_TRUE(near(tiles[0]->imgView()->frame(), Rect(22, 14, 36, 36)));
    // The label starts directly under the image, which ends at 14 + 36 = 50, and is inset 5 on
    // each side of the 80-point tile.
    EXPECT_TRUE(near(tiles[0]->txtLabel()->frame(), Rect(5, 50, 70, 30)));
    EXPECT_EQ(tiles[5]->txtLabel()->text(), "cate5");
    EXPECT_EQ(tiles[5]->imgView()->imageURL(), picture(5));
}

TEST_F(HomeRowsTest, CategoryPagesCarouselAndLine) {
    auto cell = std::make_shared<HomeCatesCell>(Style::Default, "CellIdentifier1");
    struct Case {
        int n;
        std::size_t pages;  // 1: a page in the row itself; more: a carousel
        double pageHeight;
        std::size_t lastPageTiles;
        double lineY;  // < 0: no line
    } cases[] = {{3, 1, 80, 3, 80.5},    {8, 1, 160, 8, 160.5}, {9, 2, 160, 1, 160.5}, {16, 2, 160, 8, 160.5},
                 {17, 3, 160, 1, 160.5}, {0, 0, 0, 0, -1},      {4, 1, 80, 4, 80.5}};
    // The cases share one cell, so each fill must undo the one before. One or two rows of tiles go
    // on a single page in the row (80 or 160 high), while nine or more tiles are spread eight to a
    // page over a carousel; for example, 17 tiles give pages of 8, 8 and 1. The line sits half a
    // point below the page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        cell->setCellContent(cates(c.n));
        std::size_t tiles = 0;
        for (const auto& page : cell->cateArray()) tiles += tilesIn(page).size();
        // With a single page cateArray is empty, so the tiles are counted across the whole cell
        // instead, which also proves no carousel tiles from the previous fill are left.
        if (c.pages <= 1) tiles = tilesIn(cell).size();  // nothing of an earlier fill remains in the row
        EXPECT_EQ(tiles, static_cast<std::size_t>(c.n));
        if (c.pages == 1) {
            ASSERT_TRUE(cell->singlePage());
            EXPECT_FALSE(cell->carousel());
            EXPECT_TRUE(cell->cateArray().empty());
            EXPECT_DOUBLE_EQ(cell->singlePage()->frame().height(), c.pageHeight);
        } else if (c.pages > 1) {
            ASSERT_TRUE(cell->carousel());
            EXPECT_EQ(cell->cateArray().size(), c.pages);
            EXPECT_EQ(cell->carousel()->frame(), Rect(0, 0, 320, 160));
            EXPECT_EQ(tilesIn(cell->cateArray().back()).size(), c.lastPageTiles);
        }
        // Zero tiles build no page, and the line is taken out of its superview.
        if (c.lineY < 0) {
            EXPECT_FALSE(cell->lineView()->superview());
        } else {
            // The line comes back after an empty fill.
            EXPECT_TRUE(cell->lineView()->superview());
            EXPECT_DOUBLE_EQ(cell->lineView()->frame().y(), c.lineY);
        }
    }
}

TEST_F(HomeRowsTest, CategoryTapReportsThePositionInTheWholeList) {
    auto cell = std::make_shared<HomeCatesCell>(Style::Default, "CellIdentifier1");
    cell->setDelegate(taps);
    cell->setCellContent(cates(9));
    auto carousel = cell->carousel();
    ASSERT_TRUE(carousel);
    carousel->layoutIfNeeded();
    auto dots = carousel->pageControl();
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->dotSize(), Size(4, 4));
    EXPECT_EQ(dots->dotColor(), Color(0.988, 0.435, 0.0275));
    EXPECT_EQ(carousel->pageControlAliment(), 1);
    EXPECT_FALSE(carousel->timer()) << "the category pages never turn by themselves";

    // The second page holds only the ninth category. Tapping it reports 8, its place in the full
    // list rather than 0 on its page, and the third tile of page one then reports 2.
    auto secondPage = tilesIn(cell->cateArray()[1]);
    ASSERT_EQ(secondPage.size(), 1u);
    secondPage[0]->bottomBtn()->tap();
    tilesIn(cell->cateArray()[0])[2]->bottomBtn()->tap();
    EXPECT_EQ(taps->seen, (Strings{"cate 8", "cate 2"}));
}

// --- Three-tile rows -----------------------------------------------------------------------------------------

TEST_F(HomeRowsTest, ThreeTileGeometry) {
    auto merchants = std::make_shared<HomeMerchantCell>(Style::Default, "CellIdentifier4");
    for (std::size_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Merchant columns are a third of 320, about 106.7 wide. Image and name are inset 5 on
        // each side (96.7 wide), and the name starts 3 points under the image, at 10 + 58.7 + 3 =
        // 71.7.
        const double x = (k - 1) * 320.0 / 3;
        EXPECT_TRUE(near(merchants->goodsBottomView(k)->frame(), Rect(x, 0, 106.7, 98.7)));
        EXPECT_TRUE(near(merchants->goodsImageButton(k)->frame(), Rect(5, 10, 96.7, 58.7)));
        EXPECT_TRUE(near(merchants->nameLabel(k)->frame(), Rect(5, 71.7, 96.7, 20)));
    }
    EXPECT_DOUBLE_EQ(merchants->goodsImageButton1()->borderWidth(), 0);

    auto deals = std::make_shared<HomeYhNoticeCell>(Style::Default, "CellIdentifier2");
    // Deal columns are 100.7 wide with 5 points between them, so each starts about 105.7 after the
    // one before. The image is 10 narrower than its column, and the name starts where the image
    // ends, at 10 + 68 = 78.
    const double xs[] = {5, 110.7, 216.3};
    for (std::size_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(near(deals->goodsBottomView(k)->frame(), Rect(xs[k - 1], 0, 100.7, 100.7)));
        EXPECT_TRUE(near(deals->goodsImageButton(k)->frame(), Rect(5, 10, 90.7, 68)));
        EXPECT_TRUE(near(deals->nameLabel(k)->frame(), Rect(5, 78, 90.7, 21)));
    }
    // Only the deal images carry a thin border; merchant images have none.
    EXPECT_DOUBLE_EQ(deals->goodsImageButton1()->borderWidth(), 0.4);
    EXPECT_FALSE(deals->goodsBottomView1()->isHidden());
    EXPECT_TRUE(deals->goodsBottomView2()->isHidden()) << "columns 2 and 3 start hidden";
}

TEST_F(HomeRowsTest, ThreeTileFillingAndTaps) {
    auto cell = std::make_shared<HomeMerchantCell>(Style::Default, "CellIdentifier4");
    cell->setDelegate(taps);
    // Ids start at 40 while names and pictures follow the position, so the taps logged below show
    // that the list position is reported, not the id field.
    auto merchants = items<HomeSupplier>(5, [&](int i) {
        return nlohmann::json{{"id", 40 + i}, {"name", "shop" + std::to_string(i)}, {"preview", picture(i)}};
    });
    auto shown = [&] {
        return std::vector<bool>{!cell->goodsBottomView1()->isHidden(), !cell->goodsBottomView2()->isHidden(),
                                 !cell->goodsBottomView3()->isHidden()};
    };

    // A row index r shows entries 3r to 3r + 2 of the list. With two entries, row 0 fills two
    // columns and hides the third.
    cell->setCellContent({merchants[0], merchants[1]}, 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(cell->nameLabel2()->text(), "shop1");
    EXPECT_EQ(cell->goodsImageButton2()->imageURL(), picture(1));
    cell->goodsImageButton2()->tap();

    // Row 1 of five entries shows entries 3 and 4, so the second column's tap logs merchant 4.
    cell->setCellContent(merchants, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(cell->nameLabel1()->text(), "shop3");
    EXPECT_EQ(cell->nameLabel2()->text(), "shop4");
    cell->goodsImageButton2()->tap();

    cell->setCellContent(merchants, 0);
    cell->setCellContent({merchants[2]}, 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "a shorter list hides what the longer one showed";
    // A row past the end of the list shows nothing rather than stale tiles.
    cell->setCellContent(merchants, 7);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));

    auto deals = std::make_shared<HomeYhNoticeCell>(Style::Default, "CellIdentifier2");
    deals->setDelegate(taps);
    deals->setCellContent(
        items<HomeYhNotice>(
            3,
            [&](int i) {
                return nlohmann::json{{"id", i}, {"name", "deal" + std::to_string(i)}, {"icon", picture(10 + i)}};
            }),
        0);
    EXPECT_EQ(deals->nameLabel3()->text(), "deal2");
    EXPECT_EQ(deals->goodsImageButton3()->imageURL(), picture(12));
    // Three deals fill all three columns, so the third button reports position 2.
    deals->goodsImageButton3()->tap();

    EXPECT_EQ(taps->seen, (Strings{"merchant 1", "merchant 4", "deal 2"}));
}

// --- Event, product and coupon rows --------------------------------------------------------------------------

TEST_F(HomeRowsTest, EventRowsAndTheLastRowsLine) {
    auto events = items<HomeEvent>(3, [&](int i) {
        return nlohmann::json{
            {"id", i}, {"icon", picture(20 + i)}, {"sheng_time_format", "剩余" + std::to_string(i) + "天"}};
    });
    auto cell = std::make_shared<HomeEventCell>(Style::Default, "CellIdentifier5");
    EXPECT_TRUE(near(cell->eventImg()->frame(), Rect(10, 10, 300, 180)));
    EXPECT_TRUE(near(cell->restTime()->frame(), Rect(11, 169, 298, 20)));

    struct Case {
        std::int64_t row;
        double height;
        double bottom;
        bool line;
    } cases[] = {{0, 195, 195, false}, {1, 195, 195, false}, {2, 215, 205, true}, {0, 195, 195, false}};
    // Every row but the last is 195 high. The last of three (row 2) is 215 high, with a 205-high
    // bottom view and a separator line at y 204.5, and going back to row 0 removes that line
    // again. The height setCellContent returns equals the frame height it sets.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_DOUBLE_EQ(cell->setCellContent(events[c.row], c.row, 3), c.height);
        EXPECT_DOUBLE_EQ(cell->frame().height(), c.height);
        EXPECT_DOUBLE_EQ(cell->bottomView()->frame().height(), c.bottom);
        EXPECT_EQ(cell->lineView()->superview() != nullptr, c.line);
        EXPECT_EQ(cell->restTime()->currentTitle(), "剩余" + std::to_string(c.row) + "天");
        EXPECT_EQ(cell->eventImg()->imageURL(), picture(20 + static_cast<int>(c.row)));
    }
    EXPECT_DOUBLE_EQ(cell->lineView()->frame().y(), 204.5);
    // An empty list gives the row no height, even for row 0.
    EXPECT_DOUBLE_EQ(cell->setCellContent(events[0], 0, 0), 0);
}

TEST_F(HomeRowsTest, ProductPriceAndSoldTexts) {
    // Whole prices print without decimals and the rest with two, negatives included. The last two
    // have more digits than a float keeps exactly (16777217 becomes 16777216 as a float), yet
    // their texts stay exact.
    struct Case {
        const char* price;
        const char* text;
    } cases[] = {{"12.5", "12.50元"},
                 {"12", "12元"},
                 {"0.99", "0.99元"},
                 {"0", "0元"},
                 {"-1.5", "-1.50元"},
                 {"200000.01", "200000.01元"},
                 {"1234567.89", "1234567.89元"},
                 {"16777217", "16777217元"}};
    for (const auto& c : cases) EXPECT_EQ(HomeMyTuanCell::priceText(c.price), c.text) << c.price;
    EXPECT_EQ(HomeMyTuanCell::soldText(30), "已售30");
}

TEST_F(HomeRowsTest, ProductRowsLayoutFillAndTaps) {
    auto cell = std::make_shared<HomeMyTuanCell>(Style::Default, "CellIdentifier9");
    cell->setDelegate(taps);
    // Two columns of 160 split the row. The image is 10 narrower than its column, and the name and
    // then the price line each start where the piece above ends: 10 + 91.1 = 101.1, then + 40 =
    // 141.1. The half-point bottom line ends flush with the column's 171.1 height.
    EXPECT_TRUE(near(cell->goodsBottomView2()->frame(), Rect(160, 0, 160, 171.1)));
    EXPECT_TRUE(near(cell->goodsImageButton1()->frame(), Rect(5, 10, 150, 91.1)));
    EXPECT_TRUE(near(cell->nameLabel1()->frame(), Rect(5, 101.1, 150, 40)));
    EXPECT_TRUE(near(cell->currentPriceLabel1()->frame(), Rect(10, 141.1, 155, 20)));
    EXPECT_TRUE(near(cell->originalPriceLabel2()->frame(), Rect(75, 141.1, 75, 20)));
    EXPECT_TRUE(near(cell->bottomLineView()->frame(), Rect(0, 170.6, 160, 0.5)));

    // Prices go into the JSON as floats. Row 1 shows goods 2 and 3, whose 0.99f and 3 must come
    // out as 0.99 and a whole 3.
    const float prices[] = {12.5f, 12, 0.99f, 3, 4};
    auto goods = items<TuanGoods>(5, [&](int i) {
        return nlohmann::json{{"id", i},
                              {"name", "goods" + std::to_string(i)},
                              {"icon", picture(30 + i)},
                              {"current_price", prices[i]},
                              {"buy_count", 30 + i}};
    });
    // The third argument is kept as the cell's type string and passed with each goods tap, as type
    // 1 and type 0 in the log show.
    cell->setCellContent(goods, 1, "1");
    EXPECT_FALSE(cell->goodsBottomView2()->isHidden());
    // The list gives name, price and sold count for each shown column in turn; the original-price
    // labels contribute no text.
    EXPECT_EQ(visibleTexts(cell), (Strings{"goods2", "0.99元", "已售32", "goods3", "3元", "已售33"}));
    EXPECT_EQ(cell->goodsImageButton2()->imageURL(), picture(33));
    cell->goodsImageButton2()->tap();

    cell->setCellContent(goods, 2, "0");
    // Row 2 holds only goods 4, so the second column hides.
    EXPECT_TRUE(cell->goodsBottomView2()->isHidden());
    EXPECT_EQ(cell->typeStr(), "0");
    cell->goodsImageButton1()->tap();
    EXPECT_EQ(taps->seen, (Strings{"goods 3 type 1", "goods 4 type 0"}));
}

TEST_F(HomeRowsTest, CouponRowsLayoutFillAndTaps) {
    auto cell = std::make_shared<HomeMyYouhuiCell>(Style::Default, "CellIdentifier11");
    cell->setDelegate(taps);
    // The coupon columns mirror each other: the left name is inset 10 and the right one 5, while
    // the time labels swap those insets.
    EXPECT_TRUE(near(cell->nameLabel1()->frame(), Rect(10, 101.1, 140, 40)));
    EXPECT_TRUE(near(cell->nameLabel2()->frame(), Rect(5, 101.1, 150, 40)));
    EXPECT_TRUE(near(cell->timeLabel1()->frame(), Rect(5, 141.1, 150, 20)));
    EXPECT_TRUE(near(cell->timeLabel2()->frame(), Rect(10, 141.1, 140, 20)));
    EXPECT_EQ(cell->timeLabel2()->textAlignment(), TextAlignment::Center);

    auto coupons = items<HomeYouhui>(3, [&](int i) {
        return nlohmann::json{{"id", i},
                              {"name", "coupon" + std::to_string(i)},
                              {"icon", picture(40 + i)},
                              {"begin_time", "2026-12-0" + std::to_string(i + 1)}};
    });
    // Row 1 of three coupons shows only coupon 2. Its visible texts are the name and the
    // begin_time string as given.
    cell->setCellContent(coupons, 1);
    EXPECT_TRUE(cell->goodsBottomView2()->isHidden());
    EXPECT_EQ(visibleTexts(cell), (Strings{"coupon2", "2026-12-03"}));
    cell->goodsImageButton1()->tap();
    EXPECT_EQ(taps->seen, (Strings{"coupon 2"}));
}

// --- Topic block ---------------------------------------------------------------------------------------------

class TopicBlockTest : public AppFixture {
protected:
    // The script answer is set before the cell is made, so the web view the cell creates measures
    // to bodyHeight. fromeType chooses the height rule checked below, and the 320-wide frame gives
    // the block its width.
    std::shared_ptr<HomeZtCell> block(const std::string& bodyHeight, std::int64_t fromeType = 0) {
        WebView::setDefaultScriptAnswer(HomeZtCell::kHeightScript, bodyHeight);
        auto cell = std::make_shared<HomeZtCell>(Style::Default, "CellIdentifier13");
        cell->setFromeType(fromeType);
        cell->setDelegate(taps);
        cell->setFrame(Rect(0, 0, 320, 44));
        return cell;
    }
    void TearDown() override {
        WebView::resetDefaultsForTesting();
        AppFixture::TearDown();
    }
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(TopicBlockTest, HeightComesFromThePageAndIsReportedOncePerAsk) {
    struct Case {
        std::int64_t fromeType;
        double height;
        const char* report;
    } cases[] = {{0, 300, "height 300.000000"}, {2, 310, "height 310.000000"}};
    // fromeType 0 makes the row exactly the page's 300 points, while 2 adds 10 to give 310. Either
    // way the owner hears the height once, printed with six decimals.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromeType);
        taps->seen.clear();
        auto cell = block("300", c.fromeType);
        cell->setCellContent(std::string("<p>topic</p>"), false);
        EXPECT_EQ(cell->myWebView()->superview(), cell) << "the web view sits on the cell itself";
        EXPECT_EQ(cell->bottomView()->superview(), cell->contentView());
        advance(1);
        EXPECT_DOUBLE_EQ(cell->frame().height(), c.height);
        EXPECT_DOUBLE_EQ(cell->myWebView()->frame().height(), c.height);
        EXPECT_DOUBLE_EQ(cell->bottomView()->frame().height(), c.height);
        EXPECT_FLOAT_EQ(cell->myHeight(), static_cast<float>(c.height));
        EXPECT_EQ(taps->seen, Strings{c.report});
        const auto& scripts = cell->myWebView()->evaluatedScripts();
        ASSERT_GE(scripts.size(), 2u) << "the page script runs after the measuring";
        EXPECT_EQ(scripts[0], HomeZtCell::kHeightScript);
    }

    // A later text given with YES resizes the row without a report; the earlier web view is gone.
    auto cell = block("120");
    cell->setCellContent(std::string("<p>a</p>"), false);
    advance(1);
    auto first = cell->myWebView();
    WebView::setDefaultScriptAnswer(HomeZtCell::kHeightScript, "80");
    cell->setCellContent(std::string("<p>b</p>"), true);
    advance(1);
    EXPECT_NE(cell->myWebView(), first);
    EXPECT_FALSE(first->superview());
    EXPECT_DOUBLE_EQ(cell->frame().height(), 80);
    EXPECT_EQ(taps->seen.back(), "height 120.000000");

    // Nonsense from the page gives no room; an empty text collapses the row.
    WebView::setDefaultScriptAnswer(HomeZtCell::kHeightScript, "-40");
    cell->setCellContent(std::string("<p>c</p>"), false);
    advance(1);
    // A negative measurement gives a height of 0.
    EXPECT_DOUBLE_EQ(cell->frame().height(), 0);
    cell->setFrame(Rect(0, 0, 320, 50));
    // An empty text sets the height at once, without waiting on a measurement.
    cell->setCellContent(std::string(), false);
    EXPECT_DOUBLE_EQ(cell->frame().height(), 0);
    EXPECT_FLOAT_EQ(cell->myHeight(), 0);
}

TEST_F(TopicBlockTest, LinksGoToTheOwner) {
    auto cell = block("100");
    cell->setCellContent(std::string("<a href='x'>x</a>"), true);
    advance(1);
    auto web = cell->myWebView();
    // In the main frame, ordinary web links are not loaded and go to the owner through goWebView,
    // while mailto and tel links load in place. A link with text before the App.app_detail..
    // marker and a type:id after it opens the detail screen: ..21:5..x gives type 21 and id 5, and
    // anything after a further .. is dropped.
    struct Case {
        const char* url;
        bool mainFrame;
        bool loads;
        const char* told;  // "" = nothing
    } cases[] = {
        {"http://shop.test/a.html", true, false, "web http://shop.test/a.html"},
        {"mailto:a@b.test", true, true, ""},
        {"tel:10086", true, true, ""},
        {"http://shop.test/App.app_detail..21:5..x", true, false, "detail 21:5"},
        {"xApp.app_detail..26:35", true, false, "detail 26:35"},
        // The first piece must be longer than the marker.
        {"App.app_detail..21:5", true, true, ""},
        // No sign-in rule here: the address is an ordinary web address.
        {"http://shop.test/index.php?ctl=user&act=login", true, false,
         "web http://shop.test/index.php?ctl=user&act=login"},
        // A detail link without an id opens nothing and loads nothing.
        {"http://shop.test/App.app_detail..21", true, false, ""},
        // A frame inside the block may neither open screens nor push web pages.
        {"http://shop.test/App.app_detail..21:5", false, false, ""},
        {"http://video.test/embed", false, true, ""},
    };
    // Between cases loading is stopped and posted tasks are drained, so a load that one case
    // allows cannot carry into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        taps->seen.clear();
        EXPECT_EQ(web->navigate(c.url, WebNavigationType::LinkClicked, c.mainFrame), c.loads);
        EXPECT_EQ(taps->seen, *c.told ? Strings{c.told} : Strings{});
        web->stopLoading();
        RunLoop::main().drainPosted();
    }

    // An owner that answers only the height (the goods detail's notes) gets nothing, and links still stop.
    auto heightOnly = std::make_shared<HeightOnly>();
    cell->setDelegate(heightOnly);
    EXPECT_FALSE(web->navigate("http://shop.test/App.app_detail..21:5"));
    EXPECT_FALSE(web->navigate("http://shop.test/b.html"));
    EXPECT_TRUE(heightOnly->heights.empty());
}

}  // namespace
}  // namespace norvi

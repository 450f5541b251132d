// The recommended goods under the cart: the record keeps a price sent as a number with its fraction, the
// row shows one tile per entry up to three (hiding the rest, also when reused), and a tile's tap opens the
// goods detail of that entry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/GoodsDetailController.h"
#include "orders/RecommendGoods.h"
#include "orders/RecommendGoodsCell.h"
#include "orders/RecommendGoodsCellDelegate.h"
#include "orders/ShopCartSections.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "widgets/LoomImageButton.h"
#include "ShopCartFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

TEST(RecommendGoodsRecordTest, PricesAreShownAsTheServerWroteThem) {
    struct Case {
        json input;
        const char* describe;
    } cases[] = {
        {{{"id", 63}, {"name", "双肩背包"}, {"icon", "b.png"}, {"current_price", 139.5}, {"current_price_format", 139.5}},
         "RecommendGoods{id=63, name='双肩背包', icon='b.png', current_price=139.5, current_price_format='139.5'}"},
        {{{"id", "62"}, {"current_price", "69"}, {"current_price_format", "￥69.00"}},
         "RecommendGoods{id=62, name='', icon='', current_price=69, current_price_format='￥69.00'}"},
        {{{"id", 1}, {"current_price_format", 12}},
         "RecommendGoods{id=1, name='', icon='', current_price=0, current_price_format='12'}"},
        {{{"current_price_format", nullptr}, {"name", 7}},
         "RecommendGoods{id=0, name='7', icon='', current_price=0, current_price_format=''}"},
    };
    // A fresh record for each case, so no field read in one case can show up in the next
    // description.
    for (const auto& c : cases) {
        RecommendGoods goods;
        goods.setJson(c.input);
        EXPECT_EQ(goods.describe(), c.describe);
    }
}

// Stands in for the cart screen as the cell's delegate and keeps every index a tile tap passes, so
// a test can compare the whole list of taps and not just the last one.
class RecordingTileHost : public RecommendGoodsCellDelegate {
public:
    void goReGoodsDetails(const std::string& index) override { taps.push_back(index); }
    std::vector<std::string> taps;
};

class RecommendGoodsTest : public ShopCartFixture {
protected:
    // Entry i gets id 70+i and the price text "￥i", so both its name and its price in a tile show
    // which entry the tile stands for; the tile checks below expect the name 推荐 followed by that
    // id.
    static std::vector<std::shared_ptr<RecommendGoods>> goods(int count) {
        std::vector<std::shared_ptr<RecommendGoods>> list;
        for (int i = 0; i < count; ++i) {
            auto entry = std::make_shared<RecommendGoods>();
            entry->setJson(likeEntry(70 + i, "￥" + std::to_string(i)));
            list.push_back(entry);
        }
        return list;
    }
    // True where a tile's goodsBottomView is visible, one value per tile, so a step can be
    // compared with its expected vector in one assertion.
    static std::vector<bool> shown(const RecommendGoodsCell& cell) {
        std::vector<bool> out;
        for (int k = 0; k < RecommendGoodsCell::kTiles; ++k) out.push_back(!cell.tile(k).goodsBottomView->isHidden());
        return out;
    }
};

// The steps run in order on one cell, so the later steps with fewer entries check that a refilled
// cell hides tiles left visible by an earlier, larger fill.
TEST_F(RecommendGoodsTest, TilesFollowTheEntriesOfTheirRow) {
    struct Step {
        int entries;
        int row;
        std::vector<bool> shown;
    } steps[] = {
        {1, 0, {true, false, false}},
        {2, 0, {true, true, false}},
        {5, 0, {true, true, true}},
        {5, 1, {true, true, false}},
        // A reused row filled with fewer entries hides the tiles that have none.
        {1, 0, {true, false, false}},
        {0, 0, {false, false, false}},
    };
    // The host lives for the whole test, and its taps are cleared before each tile tap so each
    // check sees only that one tap.
    auto host = std::make_shared<RecordingTileHost>();
    RecommendGoodsCell cell;
    cell.setDelegate(host);
    // Before any content the first tile shows and the other two are hidden, which is why the
    // one-entry step looks the same as the start.
    EXPECT_EQ(shown(cell), (std::vector<bool>{true, false, false})) << "tiles 2 and 3 start hidden";
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.entries) + " entries, row " + std::to_string(s.row));
        const auto list = goods(s.entries);
        // The row picks the slice of the list the cell shows: tile k of row r stands for entry
        // 3*r+k, so with 5 entries row 1 shows entries 3 and 4 and hides its third tile, as step
        // {5, 1} expects.
        cell.setCellContent(list, s.row);
        EXPECT_EQ(shown(cell), s.shown);
        for (int k = 0; k < RecommendGoodsCell::kTiles; ++k) {
            if (!s.shown[static_cast<std::size_t>(k)]) continue;
            // Row 1, tile 1 gives entry 4: the tile must show 推荐74 and ￥4, and its tap must report
            // "4".
            const int i = 3 * s.row + k;
            EXPECT_EQ(cell.tile(k).nameLabel->text(), "推荐" + std::to_string(70 + i));
            EXPECT_EQ(cell.tile(k).currentPriceLabel->text(), "￥" + std::to_string(i));
            host->taps.clear();
            // A tap must reach goReGoodsDetails exactly once, carrying the entry's position in the
            // list as text rather than its goods id.
            cell.tile(k).imageButton->sendActions(ControlEvent::TouchUpInside);
            EXPECT_EQ(host->taps, std::vector<std::string>{std::to_string(i)});
        }
    }
}

TEST_F(RecommendGoodsTest, TheCartShowsThreeTilesAndATapOpensThatGoods) {
    // Five recommendations fill one row, since a row holds three tiles; the second entry's price
    // is sent as the number 139.5 rather than as text.
    open(cartReply(1, 1, {cartLine(5, 1, 3, 10)},
                   {likeEntry(61, "￥159"), likeEntry(63, 139.5), likeEntry(64, "￥89"), likeEntry(65, "￥1"),
                    likeEntry(66, "￥2")}));
    ASSERT_EQ(cart->reGoodsArray().size(), 5u);
    EXPECT_EQ(rows(ShopCartSections::kRecommended), 1);
    EXPECT_EQ(table().rectForHeaderInSection(ShopCartSections::kRecommended).height(), 40);
    auto row = std::dynamic_pointer_cast<RecommendGoodsCell>(cellAt(ShopCartSections::kRecommended));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->tile(1).currentPriceLabel->text(), "139.5") << "a number keeps its fraction";

    // The tap goes through the cell's delegate to the cart screen, which must push a goods detail
    // for goods 63 with type 0, the entry behind tile 1.
    row->tile(1).imageButton->sendActions(ControlEvent::TouchUpInside);
    auto detail = std::dynamic_pointer_cast<GoodsDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->goodId().value_or(""), "63");
    EXPECT_EQ(detail->type(), 0);
    settle();
}

// With no recommendations in the reply, the section gets no row and its header has height 0
// instead of the 40 above.
TEST_F(RecommendGoodsTest, NoRecommendationsNoRowAndNoHead) {
    open(cartReply(1, 1, {cartLine(5, 1, 3, 10)}));
    EXPECT_EQ(rows(ShopCartSections::kRecommended), 0);
    EXPECT_EQ(table().rectForHeaderInSection(ShopCartSections::kRecommended).height(), 0);
}

}  // namespace
}  // namespace norvi

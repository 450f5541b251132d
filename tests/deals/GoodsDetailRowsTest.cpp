// The goods detail's gallery row and its price bar: which gallery a record gets, the price texts of money and
// score goods, where the bar lays them out, and the buy tap reaching the row's owner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/Goods.h"
#include "deals/GoodsDetailCell0.h"
#include "deals/SuspensionBuyView.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/AppFixture.h"
#include "support/RecordOf.h"
#include "support/UiQuery.h"
#include "widgets/CarouflowView2.h"
#include "widgets/LoomImageView.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// The pictures are asked of a closed port; each test waits for those loads to fail.
class GoodsDetailRowsTest : public AppFixture {
protected:
    void TearDown() override {
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        AppFixture::TearDown();
    }
    std::shared_ptr<GoodsDetailCell0> filled(const json& dict, const std::string& cur, const std::string& ori) {
        auto cell = std::make_shared<GoodsDetailCell0>(TableViewCell::Style::Default, "gallery");
        cell->setCellContent(record<Goods>(dict), cur, ori);
        return cell;
    }
};

json addresses(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back("http://127.0.0.1:9/g" + std::to_string(i) + ".png");
    return list;
}

class BuyLog : public GoodsDetailCell0Delegate {
public:
    void buyAction() override { ++taps; }
    int taps = 0;
};

TEST_F(GoodsDetailRowsTest, GalleryByNumberOfAddresses) {
    struct Case {
        int count;
        bool carousel;
        std::string shown;  // the single picture's address
    } cases[] = {
        {0, false, "http://127.0.0.1:9/icon.png"},
        {1, false, "http://127.0.0.1:9/g0.png"},
        {2, true, ""},
        {5, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto cell = filled({{"icon", "http://127.0.0.1:9/icon.png"}, {"images", addresses(c.count)}}, "1", "2");
        auto carousel = std::dynamic_pointer_cast<CarouflowView2>(cell->galleryView());
        ASSERT_EQ(static_cast<bool>(carousel), c.carousel);
        EXPECT_EQ(cell->galleryView()->frame(), Rect(0, 0, 320, 0.607 * 320));
        if (carousel) {
            EXPECT_EQ(carousel->imagesGroup().size(), static_cast<std::size_t>(c.count));
            EXPECT_EQ(carousel->autoScrollTimeInterval(), 10);
            EXPECT_FALSE(carousel->timer()) << "this carousel never moves by itself";
        } else {
            auto picture = std::dynamic_pointer_cast<LoomImageView>(cell->galleryView());
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->imageURL(), c.shown);
        }
        // A second fill replaces the gallery instead of stacking another one under the bar.
        cell->setCellContent(record<Goods>({{"images", addresses(1)}}), "1", "2");
        EXPECT_EQ(findAll<LoomImageView>(cell).size(), 1u);
    }
}

TEST_F(GoodsDetailRowsTest, PriceTextsOfMoneyAndScoreGoods) {
    auto money = filled({{"buy_type", 0}}, "99", "128.50");
    const auto& bar = *money->buyBottomView();
    EXPECT_EQ(bar.frame(), Rect(0, 0.607 * 320, 320, 50));
    EXPECT_EQ(bar.currPriLabel()->text(), "￥99");
    EXPECT_EQ(bar.oriPriLabel()->text(), "￥128.50");
    EXPECT_FALSE(bar.oriPriLabel()->isHidden());
    // Laid out: the regular price 10 points right of the current price, the line 2 points wider than it.
    const double curWidth = TextMetrics::widthOf("￥99", Font::systemFont(24));
    EXPECT_DOUBLE_EQ(bar.currPriLabel()->frame().width(), curWidth);
    EXPECT_DOUBLE_EQ(bar.oriPriLabel()->frame().x(), bar.currPriLabel()->frame().maxX() + 10);
    EXPECT_DOUBLE_EQ(bar.oriPricelineView()->frame().x(), bar.oriPriLabel()->frame().x());
    EXPECT_DOUBLE_EQ(bar.oriPricelineView()->frame().width(), bar.oriPriLabel()->frame().width() + 2);
    EXPECT_DOUBLE_EQ(bar.oriPricelineView()->frame().y(), 28);

    // The same row filled with score goods: points, no regular price, no strike line.
    money->setCellContent(record<Goods>({{"buy_type", 1}}), "200", "");
    EXPECT_EQ(bar.currPriLabel()->text(), "200积分");
    EXPECT_TRUE(bar.oriPriLabel()->isHidden());
    EXPECT_TRUE(bar.oriPricelineView()->isHidden());
    // And back to money goods: the regular price shows again.
    money->setCellContent(record<Goods>({{"buy_type", 0}}), "5", "8");
    EXPECT_FALSE(bar.oriPriLabel()->isHidden());
    EXPECT_FALSE(bar.oriPricelineView()->isHidden());
}

TEST_F(GoodsDetailRowsTest, BuyTapReachesTheRowsOwnerOnlyWhileItLives) {
    auto cell = filled({}, "1", "2");
    auto log = std::make_shared<BuyLog>();
    cell->setDelegate(log);
    cell->buyBottomView()->buyBtn()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(log->taps, 1);
    EXPECT_EQ(cell->buyBottomView()->buyBtn()->currentTitle().value_or(""), "立即购买");
    log.reset();
    cell->buyBottomView()->buyBtn()->sendActions(ControlEvent::TouchUpInside);  // no owner: nothing happens
}

}  // namespace
}  // namespace norvi

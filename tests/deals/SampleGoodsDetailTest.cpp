// The sample server's goods details: the deal and goods tiles of the lists and the home page each open
// their own goods, the detail files carry what the detail screen shows, and the collect action answers.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "deals/Goods.h"
#include "deals/OtherMerchat.h"
#include "deals/SampleRoutesFixture.h"
#include "home/TuanGoods.h"
#include "social/GoodsComment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SampleGoodsDetailTest : public SampleRoutesFixture {
protected:
    json detail(const json& dataId) { return ask("deal", "", {{"data_id", dataId}, {"type", "0"}}); }
};

TEST_F(SampleGoodsDetailTest, EveryTileOpensItsOwnGoods) {
    for (const char* file : {"tuan", "goods", "scores"}) {
        const json list = ask(file, "", json::object());
        for (const TuanGoods& tile : readList<TuanGoods>(list, "item")) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(tile.goods_id()));
            const json reply = detail(std::to_string(tile.goods_id()));
            EXPECT_EQ(reply.value("ctl", ""), "deal");
            EXPECT_EQ(reply.value("act", ""), "index");
            Goods goods;
            goods.setJson(reply);
            EXPECT_EQ(goods.goods_id(), std::to_string(tile.goods_id()));
            EXPECT_EQ(goods.sub_name(), tile.sub_name());
            EXPECT_EQ(goods.buy_type() == 1, std::string(file) == "scores");
        }
    }
    const json index = ask("index", "index", json::object());
    for (const char* key : {"deal_list", "supplier_deal_list"})
        for (const TuanGoods& tile : readList<TuanGoods>(index, key))
            EXPECT_NE(detail(tile.goods_id()).value("id", 0), 0) << key << " " << tile.goods_id();
    // Anything else names no goods; a name that is no plain id never reaches the file system.
    for (const json& id : {json("999"), json("../index"), json(nullptr)}) EXPECT_EQ(detail(id).value("id", -1), 0);
}

TEST_F(SampleGoodsDetailTest, TheRichDealAndTheScoreGoods) {
    const long long before = static_cast<long long>(std::time(nullptr));
    Goods deal;
    deal.setJson(detail(51));
    EXPECT_EQ(deal.other_supplier().size(), 4u);
    EXPECT_GE(deal.goodsOtherArray().size(), 1u);
    ASSERT_GE(deal.commentArray().size(), 1u);
    EXPECT_FALSE(deal.commentArray().front()->oimages().empty());
    EXPECT_GE(deal.now_time(), before);
    EXPECT_GT(deal.end_time() - deal.now_time(), 86400) << "the countdown runs from the reply";
    const json reply = detail("51");
    EXPECT_GE(reply["relate_data"]["goodsList"].size(), 2u);
    EXPECT_EQ(reply.value("is_fx", 0), 2);

    Goods score;
    score.setJson(detail("81"));
    EXPECT_EQ(score.buy_type(), 1);
    EXPECT_GT(score.return_score_show(), 0);
}

// The affiliate actions follow the member's goods: SampleAffiliateRoutesTest.
TEST_F(SampleGoodsDetailTest, CollectAnswers) {
    const json reply = ask("deal", "add_collect", {{"id", "51"}});
    EXPECT_EQ(reply.value("user_login_status", 0), 1);
    EXPECT_EQ(reply.value("status", 0), 1);
    EXPECT_FALSE(reply.value("info", "").empty());
    EXPECT_EQ(reply.value("act", ""), "add_collect");
}

}  // namespace
}  // namespace norvi

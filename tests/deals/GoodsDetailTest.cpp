// The goods detail against the test server: what it loads and shows of a reply, the store fold, the floating
// bar, reloads, a goods that is not found, its rows and where they lead, and what ends with the screen.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "affiliate/SwitchdeckController.h"
#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "core/UMShare.h"
#include "deals/Goods.h"
#include "deals/GoodsDetailAffiliateBar.h"
#include "deals/GoodsDetailCell1.h"
#include "deals/GoodsDetailCell3.h"
#include "deals/GoodsDetailCell4.h"
#include "deals/GoodsDetailController.h"
#include "deals/GoodsDetailFixture.h"
#include "deals/GoodsDetailRelateGoodsCell.h"
#include "deals/GoodsDetailSections.h"
#include "home/MyWebViewController.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"
#include "platform/storage/Database.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "social/CommentListController.h"
#include "support/UiQuery.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageButton.h"
#include "widgets/MySectionHeadView.h"
#include "widgets/SectionTable.h"

namespace norvi {
namespace {

using namespace goodsdetail;
using GoodsDetailTest = GoodsDetailFixture;

TEST_F(GoodsDetailTest, LoadsTheGoodsAndShowsTheRecord) {
    // is_collect 1 in the reply gives the collected icon checked below.
    open(detailReply({{"is_collect", 1}}));
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("ctl", ""), "deal");
    EXPECT_FALSE(sent.contains("act"));
    EXPECT_EQ(sent.value("data_id", ""), "57");
    // With the default kind, the request carries type "0"; the next test opens other kinds.
    EXPECT_EQ(sent.value("type", ""), "0");

    ASSERT_TRUE(screen->goods());
    EXPECT_EQ(screen->goods()->sub_name(), "老北京火锅双人套餐");
    EXPECT_EQ(screen->currPriStr(), "99");
    EXPECT_EQ(screen->oriPriStr(), "128.50");
    // 128.50 - 99 = 29.5, written without a trailing zero.
    EXPECT_EQ(screen->diffPrice(), "29.5");
    EXPECT_EQ(screen->buyBottomView()->currPriLabel()->text(), "￥99");
    EXPECT_EQ(screen->buyBottomView()->oriPriLabel()->text(), "￥128.50");
    EXPECT_EQ(collectIcon(), "ico_collection.png");
    // The accessories leave out the goods shown.
    ASSERT_EQ(screen->relateGoodsArray().size(), 2u);
    EXPECT_EQ(screen->relateGoodsArray()[0]->goods_id(), "58");
    // The id list holds only the shown goods.
    EXPECT_EQ(screen->goodsIdArray(), std::vector<std::string>{"57"});

    // Sections: the gallery, the combination, the details link, the rating, two stores with their spacer,
    // two comments with their foot.
    const std::vector<int> expected{1, 1, 0, 1, 1, 1, 2, 1, 2, 1};
    std::vector<int> counts;
    for (int s = 0; s < S::kCount; ++s) counts.push_back(rows(s));
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(table().cellForRowAtIndexPath(IndexPath(S::kGallery, 0))->className(), "GoodsDetailCell0");
    EXPECT_EQ(table().headerViewForSection(S::kComments), screen->sections()->headForSection(S::kComments));
    EXPECT_EQ(screen->sections()->headForSection(S::kCombination)->nameLabel()->text(), "最佳组合");
    EXPECT_FALSE(table().headerViewForSection(S::kNotes)) << "no notes, no head";
    // The stores fit unfolded here, so their foot is only the 10-point spacer.
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(IndexPath(S::kStoresFoot, 0)).height(), 10);

    // The share object is made from the first reply only.
    ASSERT_TRUE(screen->uMShare());
    auto share = screen->uMShare();
    EXPECT_EQ(share->shareUrl(), "http://shop.example.test/deal/57");
    EXPECT_EQ(share->shareText(), "火锅双人餐");
    // A second reply with another share_url and notes; the share object must be the same instance
    // with its first URL.
    reload(detailReply({{"share_url", "http://other"}, {"notes", "<p>须知</p>"}}));
    EXPECT_EQ(screen->uMShare(), share);
    EXPECT_EQ(share->shareUrl(), "http://shop.example.test/deal/57");
    // Notes in the reply give that section two rows and a head.
    EXPECT_EQ(rows(S::kNotes), 2);
    EXPECT_EQ(screen->sections()->headForSection(S::kNotes)->nameLabel()->text(), "购买须知");
}

TEST_F(GoodsDetailTest, TitleBarButtonsAndPricesByKind) {
    struct Case {
        std::int32_t type;
        json changes;
        std::optional<std::string> title;
        bool collect;
        std::string price;
        bool regularShown;
    } cases[] = {
        {0, json::object(), "团购详情", true, "￥99", true},
        {1, json::object(), "商品详情", true, "￥99", true},
        {4, {{"buy_type", 1}, {"return_score_show", 300}}, "积分商品", false, "300积分", false},
        {2, json::object(), std::nullopt, false, "￥99", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        open(detailReply(c.changes), c.type);
        EXPECT_EQ(screen->navigationItem().title(), c.title);
        EXPECT_EQ(static_cast<bool>(screen->collectBtn()), c.collect);
        // Every kind gets a right bar item whose custom view holds a button.
        EXPECT_TRUE(findFirst<Button>(screen->navigationItem().rightBarButtonItem()->customView()));
        const auto& bar = *screen->buyBottomView();
        EXPECT_EQ(bar.currPriLabel()->text(), c.price);
        EXPECT_EQ(!bar.oriPriLabel()->isHidden() && !bar.oriPricelineView()->isHidden(), c.regularShown);
        auto gallery = cellAt(S::kGallery);
        EXPECT_TRUE(findLabel(gallery, c.price)) << "the gallery row's bar shows the same price";
    }
}

// Four stores: three rows and a 50-point foot titled 查看全部团购; each foot tap switches between four
// rows (点击收起) and three (加载更多).
TEST_F(GoodsDetailTest, StoreFoldShowsThreeOrAll) {
    open(detailReply({{"supplier_location_list", detailStores(4)}}));
    auto footTitle = [&] {
        auto cell = cellAt(S::kStoresFoot);
        auto titles = visibleTexts(cell);
        return titles.empty() ? std::string() : titles.front();
    };
    EXPECT_EQ(rows(S::kStores), 3);
    auto store = std::dynamic_pointer_cast<GoodsDetailCell4>(cellAt(S::kStores, 2));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->nameLabel()->text(), "门店2");
    GoodsDetailCell4 scratch;
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(IndexPath(S::kStores, 2)).height(),
                     scratch.setCellContent(*screen->goods(), 2, 4));
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(IndexPath(S::kStoresFoot, 0)).height(), 50);
    EXPECT_EQ(footTitle(), "查看全部团购");
    const std::vector<std::pair<int, std::string>> taps{{4, "点击收起"}, {3, "加载更多"}, {4, "点击收起"}};
    for (const auto& [count, title] : taps) {
        table().tapRow(IndexPath(S::kStoresFoot, 0));
        EXPECT_EQ(rows(S::kStores), count);
        EXPECT_EQ(footTitle(), title);
    }
    auto fourth = std::dynamic_pointer_cast<GoodsDetailCell4>(cellAt(S::kStores, 3));
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->nameLabel()->text(), "门店3");
    // A reload keeps the fold open; three stores need no fold, only the spacer.
    reload(detailReply({{"supplier_location_list", detailStores(5)}}));
    EXPECT_EQ(rows(S::kStores), 5);
    reload(detailReply({{"supplier_location_list", detailStores(3)}}));
    EXPECT_EQ(rows(S::kStores), 3);
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(IndexPath(S::kStoresFoot, 0)).height(), 10);
}

TEST_F(GoodsDetailTest, FloatingBarShowsOnceTheGalleryHasScrolledAway) {
    open(detailReply());
    // The gallery height, 0.607 × 320.
    const double threshold = 0.607 * 320;
    auto& bar = *screen->buyBottomView();
    EXPECT_TRUE(bar.isHidden());
    struct Step {
        double y;
        bool hidden;
    } steps[] = {{threshold + 1, false}, {threshold, false}, {threshold - 1, true}, {threshold, true}, {900, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.y);
        table().setContentOffset(Point(0, step.y));
        EXPECT_EQ(bar.isHidden(), step.hidden);
    }
}

TEST_F(GoodsDetailTest, AReloadMeasuresRowsFromTheNewRecord) {
    open(detailReply({{"dp_list", json::array({detailComment("短", 0)})}}));
    const double before = table().rectForRowAtIndexPath(IndexPath(S::kComments, 0)).height();
    std::string longText;
    // 120 characters, long enough to need a row more than 60 points taller than the one for "短".
    for (int i = 0; i < 120; ++i) longText += "很";
    reload(detailReply({{"dp_list", json::array({detailComment(longText, 3)})}}));
    const double after = table().rectForRowAtIndexPath(IndexPath(S::kComments, 0)).height();
    EXPECT_GT(after, before + 60) << "the row keeps the height of the comment it showed before";
}

TEST_F(GoodsDetailTest, TheCombinationRowIsRebuiltFromEachAcceptedReply) {
    open(detailReply({{"relate_data", detailAccessories(2)}}));
    auto row = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(cellAt(S::kCombination));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->imageButtons().size(), 2u);
    // Ticks the first accessory so the next checks can see the row kept its state.
    row->imageButtons().at(0)->sendActions(ControlEvent::TouchUpInside);
    // Scrolled away and back it keeps what it shows; a new reply rebuilds it with its accessories.
    cellAt(S::kCommentsFoot);
    EXPECT_EQ(cellAt(S::kCombination), row);
    EXPECT_TRUE(row->goodsArray().at(0)->isSelected());
    reload(detailReply({{"relate_data", detailAccessories(3)}}));
    auto again = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(cellAt(S::kCombination));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->imageButtons().size(), 3u);
    EXPECT_EQ(again->goodsArray(), screen->relateGoodsArray());
    // After the reload the screen is no longer refreshing.
    EXPECT_FALSE(screen->isRefresh());
}

TEST_F(GoodsDetailTest, GoodsNotFoundChangesNothingButSaysSo) {
    open(detailReply());
    const auto goods = screen->goods();
    const auto accessories = screen->relateGoodsArray();
    // id 0 marks a goods that is not found; its other fields, an empty relate_data and is_my_fx 1,
    // must all be ignored.
    reload(detailReply({{"id", 0}, {"sub_name", "别的"}, {"relate_data", json::object()}, {"is_my_fx", 1}}));
    EXPECT_EQ(alert(), "商品不存在");
    EXPECT_EQ(screen->goods(), goods);
    EXPECT_EQ(screen->relateGoodsArray(), accessories) << "the combination row still shows these";
    EXPECT_EQ(rows(S::kCombination), 1);
    // A tile of the combination row ticks the record the screen holds.
    auto row = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(cellAt(S::kCombination));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->goodsArray(), screen->relateGoodsArray());
    row->imageButtons().at(1)->sendActions(ControlEvent::TouchUpInside);
    EXPECT_TRUE(screen->relateGoodsArray()[1]->isSelected());
    EXPECT_FALSE(screen->affiliateBar().isShown());
    // The refresh control stops even though the reply was rejected.
    EXPECT_FALSE(table().refreshControl()->isRefreshing());
}

TEST_F(GoodsDetailTest, RowsLeadToTheCommentsStoresAndDescription) {
    open(detailReply({{"description", "<p>图文</p>"}}));
    auto top = [&] { return nav->topViewController(); };
    // Pops the comment list when it is on top, so each entry point is tried from the detail
    // screen.
    auto isCommentList = [&] {
        auto comments = std::dynamic_pointer_cast<CommentListController>(top());
        const bool ok = comments && comments->myId() == "57" && comments->myTypeStr() == "deal";
        if (comments) nav->popViewControllerAnimated(false);
        return ok;
    };
    auto rating = std::dynamic_pointer_cast<GoodsDetailCell3>(cellAt(S::kRating));
    ASSERT_TRUE(rating);
    rating->checkCommentBtn()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_TRUE(isCommentList()) << "the rating's button";
    table().tapRow(IndexPath(S::kRating, 0));
    EXPECT_TRUE(isCommentList()) << "a tap on the rating's row";
    ASSERT_TRUE(tapButton(cellAt(S::kCommentsFoot), "查看全部评论"));
    EXPECT_TRUE(isCommentList()) << "the comments' foot";

    auto storeRow = std::dynamic_pointer_cast<GoodsDetailCell4>(cellAt(S::kStores, 1));
    ASSERT_TRUE(storeRow);
    storeRow->merchantBtn()->sendActions(ControlEvent::TouchUpInside);
    auto store = std::dynamic_pointer_cast<MerchantDetailsController>(top());
    ASSERT_TRUE(store);
    // The second store row leads to the merchant with id 101.
    EXPECT_EQ(store->merchantId(), 101);
    nav->popViewControllerAnimated(false);

    // The notes section's button opens a web page with the reply's description and the title 详情.
    ASSERT_TRUE(tapButton(cellAt(S::kNotes), "查看图文详情"));
    auto page = std::dynamic_pointer_cast<MyWebViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->content(), "<p>图文</p>");
    EXPECT_EQ(page->titleStr(), "详情");
}

// The title row is filled once per reply at its measured height; its countdown ends when the screen leaves
// its stack, even while someone still holds the row.
TEST_F(GoodsDetailTest, TitleRowFillsOncePerReplyAndItsCountdownEndsWithTheScreen) {
    // The reply is set up before the push, so the screen's first request gets it; now_time 1000
    // and end_time 1100 leave a 100-second countdown, and four accessories give a carousel.
    server.reply(
        "deal", "",
        detailReply(
            {{"now_time", 1000}, {"end_time", 1100}, {"brief", "周末通用"}, {"relate_data", detailAccessories(4)}}));
    show(std::make_shared<ViewController>());
    screen = std::make_shared<GoodsDetailController>();
    screen->setGoodId(std::string("57"));
    const std::size_t before = server.requestCount();
    nav->pushViewController(screen, false);
    // Waits until exactly one more request has been answered.
    answered(before + 1);

    auto title = std::dynamic_pointer_cast<GoodsDetailCell1>(cellAt(S::kTitle));
    ASSERT_TRUE(title);
    EXPECT_TRUE(findLabel(title, "老北京火锅双人套餐"));
    GoodsDetailCell1 scratch;
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(IndexPath(S::kTitle, 0)).height(),
                     scratch.setCellContent(*screen->goods()));
    // Scrolled away and back, the row keeps its countdown as it runs.
    advance(2);
    const std::string shown = visibleTexts(title).back();
    cellAt(S::kCommentsFoot);
    EXPECT_EQ(cellAt(S::kTitle), title);
    EXPECT_EQ(visibleTexts(title).back(), shown);

    // The combination row shows the accessories of the reply, paging every 20 seconds.
    auto combination = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(cellAt(S::kCombination));
    ASSERT_TRUE(combination && combination->carousel());
    EXPECT_EQ(combination->goodsArray(), screen->relateGoodsArray());
    EXPECT_EQ(screen->relateGoodsCell(), combination);

    auto timer = title->addDjsTimer();
    auto paging = combination->carousel()->timer();
    ASSERT_TRUE(timer && timer->isValid() && paging && paging->isValid());
    nav->popViewControllerAnimated(false);
    // Popping the screen must invalidate both the countdown and the paging timer, even though the
    // test still holds the rows, and must drop the table.
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(paging->isValid());
    EXPECT_FALSE(screen->myTableView());
}

TEST_F(GoodsDetailTest, HidesTheAffiliateCentresTabBarWhileShown) {
    server.reply("deal", "", detailReply());
    auto deck = std::make_shared<SwitchdeckController>();
    auto inner = NavigationController::withRoot(std::make_shared<ViewController>());
    deck->setViewControllers({inner});
    show(deck);
    screen = std::make_shared<GoodsDetailController>();
    screen->setGoodId(std::string("57"));
    inner->pushViewController(screen, false);
    // Pushing onto the deck's inner stack hides the deck's tab bar at once.
    EXPECT_TRUE(deck->isTabBarHidden());
    // Lets the load finish before the pop, so the rows exist when the screen leaves.
    settle();
    inner->popViewControllerAnimated(false);
    EXPECT_FALSE(deck->isTabBarHidden());
    EXPECT_FALSE(screen->myTableView()) << "the rows go when the screen leaves its stack for good";
}

}  // namespace
}  // namespace norvi

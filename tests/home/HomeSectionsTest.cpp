#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Advs.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "home/HomeCateView.h"
#include "home/HomeCatesCell.h"
#include "home/HomeFixture.h"
#include "home/HomeMerchantCell.h"
#include "home/HomeMyTuanCell.h"
#include "home/HomeMyYouhuiCell.h"
#include "home/HomeYhNoticeCell.h"
#include "home/HomeZtCell.h"
#include "home/MyWebViewController.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "support/PictureServer.h"
#include "support/UiQuery.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageButton.h"
#include "widgets/LoomImageView.h"

namespace norvi {
namespace {

using nlohmann::json;

// n records with ids first, first + 1, ... and the fields of the sample.
json sectionItems(int n, const json& sample, int first = 1) {
    json list = json::array();
    for (int i = 0; i < n; ++i) {
        json item = sample;
        item["id"] = first + i;
        list.push_back(item);
    }
    return list;
}

// An advert that opens the merchant with the id.
json advert(int merchantId, const std::string& picture) {
    return {{"type", 26}, {"img", picture}, {"data", {{"data_id", merchantId}}}};
}

class HomeSectionsTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        server.reply("index", "*", {{"ctl", "index"}});
        server.reply("version", "*", {{"ctl", "version"}, {"has_upgrade", 0}});
        server.reply("init", "*", {{"ctl", "init"}, {"city_id", 1}});
        // Banners of 320 points' width whose heights give the area directly.
        for (int h : {80, 100, 150, 300})
            pictures.serve("/b" + std::to_string(h) + ".png", solidPng(320, h, 200, 80, 0));
        pictures.serve("/wide.png", solidPng(640, 200, 0, 80, 200));
    }
    void TearDown() override {
        WebView::resetDefaultsForTesting();
        HomeFixture::TearDown();
        pictures.stop();
    }
    std::string banner(int h) const { return pictures.url("/b" + std::to_string(h) + ".png"); }

    // The first load with this index reply.
    void load(const json& index) {
        server.reply("index", "*", index);
        firstLoad();
    }
    // A pull-down with a new index reply, to its end (index, then init).
    void refresh(const json& index) {
        server.reply("index", "*", index);
        const std::size_t n = server.requestCount();
        home->myTableView()->pull();
        answered(n + 1);
        advance(0.1);
        answered(n + 2);
    }
    bool areaIs(float height) {
        return runUntil([&] { return home->advMaxHeight() == height; });
    }
    template <typename T>
    std::shared_ptr<T> cell(int section, int row = 0) {
        auto& table = *home->myTableView();
        table.scrollToRowAtIndexPath(IndexPath(section, row), TableView::ScrollPosition::Top, false);
        return std::dynamic_pointer_cast<T>(table.cellForRowAtIndexPath(IndexPath(section, row)));
    }
    // The screen on top of the home page's stack, taken off again.
    std::shared_ptr<ViewController> opened() {
        if (nav->viewControllers().size() < 2) return nullptr;
        auto top = nav->topViewController();
        nav->popViewControllerAnimated(false);
        return top;
    }

    PictureServer pictures;
};

TEST_F(HomeSectionsTest, RowsAreFilledOncePerIndexReply) {
    load({{"ctl", "index"},
          {"indexs", sectionItems(5, {{"type", 11}, {"name", "美食"}})},
          {"supplier_list", sectionItems(2, {{"name", "海港餐厅"}})}});
    EXPECT_DOUBLE_EQ(home->heightForRowAtIndexPath(*home->myTableView(), IndexPath(1, 0)).value_or(0), 160);
    auto grid = cell<HomeCatesCell>(1);
    ASSERT_TRUE(grid);
    auto tiles = findAll<HomeCateView>(grid);
    ASSERT_EQ(tiles.size(), 5u);

    // Scrolled out and back: the same row, not filled again.
    auto& table = *home->myTableView();
    table.setContentOffset(Point(0, 2000));
    table.layoutIfNeeded();
    EXPECT_FALSE(table.cellForRowAtIndexPath(IndexPath(1, 0)));
    table.setContentOffset(Point(0, 0));
    table.layoutIfNeeded();
    EXPECT_EQ(cell<HomeCatesCell>(1), grid);
    EXPECT_EQ(findAll<HomeCateView>(grid), tiles);

    // The rows may take their flags while the next request is under way (here a reload before the reply
    // is delivered); the reply's content still reaches them.
    server.reply("index", "*",
                 {{"ctl", "index"},
                  {"indexs", sectionItems(4, {{"type", 11}})},
                  {"supplier_list", sectionItems(3, {{"name", "新店"}})}});
    const std::size_t n = server.requestCount();
    table.pull();
    table.reloadData();
    answered(n + 1);
    EXPECT_EQ(findAll<HomeCateView>(cell<HomeCatesCell>(1)).size(), 4u);
    EXPECT_DOUBLE_EQ(home->heightForRowAtIndexPath(table, IndexPath(1, 0)).value_or(0), 80);
    EXPECT_FALSE(cell<HomeMerchantCell>(4)->goodsBottomView3()->isHidden());
    advance(0.1);
    answered(n + 2);
}

TEST_F(HomeSectionsTest, SingleAdvertRowTakesThePicturesHeight) {
    load({{"ctl", "index"}, {"advs", json::array({advert(7, pictures.url("/wide.png"))})}});
    ASSERT_TRUE(areaIs(100)) << "640 x 200 on a 320-wide screen";
    EXPECT_EQ(home->numberOfRowsInSection(*home->myTableView(), 0), 1);
    EXPECT_DOUBLE_EQ(home->advImageView()->frame().height(), 100);
    EXPECT_EQ(home->advImageView()->superview(), cell<TableViewCell>(0)->contentView());
    EXPECT_FALSE(home->carouflowView());

    home->myTableView()->tapRow(IndexPath(0, 0));
    auto merchant = std::dynamic_pointer_cast<MerchantDetailsController>(opened());
    ASSERT_TRUE(merchant);
    EXPECT_EQ(merchant->merchantId(), 7);

    // A picture already in the cache is measured while the reply is being applied, and the table reloads
    // before the other lists are refilled; the rows still get this reply's content.
    refresh({{"ctl", "index"},
             {"advs", json::array({advert(7, banner(150))})},
             {"indexs", sectionItems(5, {{"type", 11}})}});
    ASSERT_TRUE(areaIs(150));
    EXPECT_EQ(findAll<HomeCateView>(cell<HomeCatesCell>(1)).size(), 5u);
    refresh({{"ctl", "index"},
             {"advs", json::array({advert(7, pictures.url("/wide.png"))})},
             {"indexs", sectionItems(4, {{"type", 11}})}});
    EXPECT_EQ(home->advMaxHeight(), 100);
    EXPECT_EQ(findAll<HomeCateView>(cell<HomeCatesCell>(1)).size(), 4u);
}

TEST_F(HomeSectionsTest, CarouselTakesTheTallestAdvertAndFollowsEachReply) {
    load({{"ctl", "index"}, {"advs", json::array({advert(1, banner(100)), advert(2, banner(150))})}});
    auto carousel = home->carouflowView();
    ASSERT_TRUE(carousel);
    ASSERT_TRUE(areaIs(150));
    EXPECT_DOUBLE_EQ(carousel->frame().height(), 150);
    for (const auto& page : home->advImgArray()) EXPECT_DOUBLE_EQ(page->frame().height(), 150);
    EXPECT_EQ(carousel->pageControlAliment(), 0);
    EXPECT_EQ(carousel->pageControlDotSize(), Size(4, 4));
    EXPECT_EQ(carousel->autoScrollTimeInterval(), 4.0);
    EXPECT_EQ(carousel->superview(), cell<TableViewCell>(0)->contentView());

    // The same pictures again, then smaller ones: the area is measured anew each time and may shrink.
    const auto firstPage = carousel->imagesGroup().front();
    ASSERT_TRUE(firstPage->superview());
    refresh({{"ctl", "index"}, {"advs", json::array({advert(1, banner(100)), advert(2, banner(150))})}});
    ASSERT_TRUE(runUntil([&] { return home->indexTag() == 2; }));
    EXPECT_EQ(home->advMaxHeight(), 150);
    EXPECT_FALSE(firstPage->superview()) << "the pages of the earlier reply leave the strip";
    refresh({{"ctl", "index"},
             {"advs", json::array({advert(5, banner(80)), advert(6, banner(80)), advert(8, banner(80))})}});
    ASSERT_TRUE(areaIs(80));
    EXPECT_EQ(home->carouflowView(), carousel) << "built once";
    EXPECT_DOUBLE_EQ(carousel->frame().height(), 80);

    // The carousel shows this reply's pictures, so a tap opens the advert shown.
    ASSERT_EQ(carousel->imagesGroup().size(), 3u);
    EXPECT_EQ(carousel->imagesGroup()[2], home->advImgArray()[2]);
    carousel->mainView()->tapItem(IndexPath::forItem(2, 0));
    auto merchant = std::dynamic_pointer_cast<MerchantDetailsController>(opened());
    ASSERT_TRUE(merchant);
    EXPECT_EQ(merchant->merchantId(), 8);

    // A reply without adverts keeps the area; its taps find no advert.
    refresh({{"ctl", "index"}});
    EXPECT_EQ(home->advMaxHeight(), 80);
    EXPECT_EQ(home->numberOfRowsInSection(*home->myTableView(), 0), 1);
    EXPECT_EQ(carousel->imagesGroup().size(), 3u);
    carousel->mainView()->tapItem(IndexPath::forItem(1, 0));
    EXPECT_FALSE(opened());
}

TEST_F(HomeSectionsTest, LatePictureOfAnEarlierReplyIsNotCounted) {
    // A picture held back keeps a download in flight, so the replies are awaited by what they change.
    pictures.hold("/b300.png");
    server.reply("index", "*",
                 {{"ctl", "index"}, {"advs", json::array({advert(1, banner(300)), advert(2, banner(100))})}});
    open();
    ASSERT_TRUE(runUntil([&] { return home->advsList().size() == 2; }));
    EXPECT_FLOAT_EQ(home->advMaxHeight(), static_cast<float>(0.318 * 320)) << "the default while pictures load";
    auto earlier = home->advImgArray().front();  // a view of the first reply that is still alive

    server.reply("index", "*",
                 {{"ctl", "index"}, {"advs", json::array({advert(3, banner(100)), advert(4, banner(80))})}});
    home->myTableView()->pull();
    ASSERT_TRUE(runUntil([&] { return home->advsList().size() == 2 && home->advsList()[0]->data_id() == 3; }));
    ASSERT_TRUE(areaIs(100));
    pictures.release("/b300.png");
    ASSERT_TRUE(runUntil([&] { return earlier->image() != earlier->placeholderImage(); }));
    RunLoop::main().drainPosted();
    EXPECT_EQ(home->advMaxHeight(), 100);
    EXPECT_EQ(home->maxHValue(), 100);
    earlier.reset();
    settle();
}

TEST_F(HomeSectionsTest, TilesOpenTheirScreens) {
    json index = {{"ctl", "index"},
                  {"advs", json::array({advert(31, banner(100)), advert(32, banner(100))})},
                  {"indexs", sectionItems(3, {{"type", 21}, {"data", {{"data_id", 55}}}})},
                  {"seckill", sectionItems(3, {{"name", "晚餐"}}, 101)},
                  {"supplier_list", sectionItems(2, {{"name", "海港餐厅"}}, 201)},
                  {"deal_list", sectionItems(3, {{"name", "火锅"}}, 301)},
                  {"supplier_deal_list", sectionItems(2, {{"name", "耳机"}}, 401)},
                  {"youhui_list", sectionItems(2, {{"name", "满减"}}, 501)},
                  {"zt_html", "<p>冬日特惠</p>"}};
    index["indexs"][2]["data"]["data_id"] = 57;
    load(index);

    auto goods = [&](const std::shared_ptr<ViewController>& vc) {
        auto detail = std::dynamic_pointer_cast<GoodsDetailController>(vc);
        return detail ? detail->goodId().value_or("?") + " type " + std::to_string(detail->type()) : "none";
    };
    auto merchantId = [&](const std::shared_ptr<ViewController>& vc) {
        auto detail = std::dynamic_pointer_cast<MerchantDetailsController>(vc);
        return detail ? detail->merchantId() : -1;
    };
    findAll<HomeCateView>(cell<HomeCatesCell>(1))[2]->bottomBtn()->tap();
    EXPECT_EQ(goods(opened()), "57 type 0");
    cell<HomeYhNoticeCell>(2)->goodsImageButton2()->tap();
    EXPECT_EQ(goods(opened()), "102 type 0");
    cell<HomeMerchantCell>(4)->goodsImageButton2()->tap();
    EXPECT_EQ(merchantId(opened()), 202);
    cell<HomeMyTuanCell>(7, 1)->goodsImageButton1()->tap();
    EXPECT_EQ(goods(opened()), "303 type 0");
    cell<HomeMyTuanCell>(9)->goodsImageButton2()->tap();
    EXPECT_EQ(goods(opened()), "402 type 1");
    cell<HomeMyYouhuiCell>(11)->goodsImageButton2()->tap();
    auto coupon = std::dynamic_pointer_cast<YouhuiDetailController>(opened());
    ASSERT_TRUE(coupon);
    EXPECT_EQ(coupon->youhuiId().value_or(""), "502");

    home->carouflowView()->mainView()->tapItem(IndexPath::forItem(1, 0));
    EXPECT_EQ(merchantId(opened()), 32);

    // The topic block's links: a page link through the router, a web address in the web screen.
    auto topic = cell<HomeZtCell>(3);
    ASSERT_TRUE(topic);
    ASSERT_TRUE(topic->delegate());
    topic->delegate()->goDetail("26", "9");
    EXPECT_EQ(merchantId(opened()), 9);
    topic->delegate()->goWebView("http://shop.test/a.html");
    auto web = std::dynamic_pointer_cast<MyWebViewController>(opened());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url().value_or(""), "http://shop.test/a.html");

    // Positions outside their lists, or texts that are no positions, open nothing.
    for (const char* bad : {"3", "-1", "x", "", "1x", " 1", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        cell<HomeCatesCell>(1)->delegate()->catesOnClickAtion(bad);
        cell<HomeYhNoticeCell>(2)->delegate()->goYhNoticeDetails(bad);
        cell<HomeMerchantCell>(4)->delegate()->goMerchantDetails(bad);
        cell<HomeMyTuanCell>(7)->delegate()->goGoodsDetails(bad, "0");
        cell<HomeMyTuanCell>(9)->delegate()->goGoodsDetails(bad, "1");
        cell<HomeMyYouhuiCell>(11)->delegate()->goYouhuiDetails(bad);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
    home->carouflowView()->delegate()->carouflowView(*home->carouflowView(), 2);
    home->carouflowView()->delegate()->carouflowView(*home->carouflowView(), -1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(HomeSectionsTest, TopicBlockReportsItsHeightOncePerReply) {
    WebView::setDefaultScriptAnswer(HomeZtCell::kHeightScript, "300");
    load({{"ctl", "index"}, {"zt_html", "<p>冬日特惠</p>"}});
    auto& table = *home->myTableView();
    advance(1);  // the block's page loads
    ASSERT_TRUE(home->state().isWebViewDidFinishLoad);
    EXPECT_EQ(home->state().myZtHeight, 300);
    EXPECT_EQ(home->heightForRowAtIndexPath(table, IndexPath(3, 0)).value_or(-1), 300);
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(IndexPath(3, 0)).height(), 300) << "the table was reloaded";

    WebView::setDefaultScriptAnswer(HomeZtCell::kHeightScript, "120");
    refresh({{"ctl", "index"}, {"zt_html", "<p>新品</p>"}});
    EXPECT_FALSE(home->state().isWebViewDidFinishLoad) << "a new block is measured again";
    advance(1);  // the block's page loads
    EXPECT_EQ(home->state().myZtHeight, 120);
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(IndexPath(3, 0)).height(), 120);
}

TEST_F(HomeSectionsTest, HeadersScrollAwayWithTheirRows) {
    open();
    answered(1);
    auto& table = *home->myTableView();
    struct Case {
        double y, top;
    } cases[] = {{20, -20}, {0, 0}, {40, -40}, {300, -40}, {-30, -40}};  // a pull-down leaves the inset alone
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        table.setContentOffset(Point(0, c.y));
        home->scrollViewDidScroll(table);
        EXPECT_EQ(table.contentInset(), EdgeInsets(c.top, 0, 0, 0));
    }
}

}  // namespace
}  // namespace norvi

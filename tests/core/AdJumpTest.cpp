/*
 * Checks AdJump::didSelect, which turns an Advs link record into the screen it should open. Each
 * test builds a record with the link helper, calls didSelect, and inspects the returned
 * controller: its class, its nib name and the fields copied from the record. Every test runs
 * inside its own TempEnvironment. The affiliate-centre cases also depend on the user id held in
 * the GlobalVariables singleton, which chooses between a login screen and a four-tab
 * SwitchdeckController. The last test checks that the centre removes itself from its navigation
 * stack when "back_center" is posted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/LoginController.h"
#include "affiliate/SwitchdeckController.h"
#include "core/AdJump.h"
#include "core/Advs.h"
#include "core/GlobalVariables.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/GoodsListController.h"
#include "deals/YouhuiDetailController.h"
#include "home/ArticleDetailsController.h"
#include "home/MyWebViewController.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantListController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

// Builds a link record of the given type. The category name is always set so list screens can be
// checked for the copied name, and the ids default to 0 so each test sets only the ones it reads.
Advs link(int type, int dataId = 0, int cateId = 0, int tid = 0, int qid = 0) {
    Advs a;
    a.setType(type);
    a.setData_id(dataId);
    a.setCate_id(cateId);
    a.setCate_name(std::string("分类"));
    a.setTid(tid);
    a.setQid(qid);
    return a;
}

// Each case pairs a type with the expected class name and nib name, where nullopt means the screen
// is built without a nib. Data id 88 is passed in every case so that detail screens have an id to
// carry.
TEST(AdJumpTest, TableOfScreens) {
    TempEnvironment env;
    struct Case {
        int type;
        const char* screen;
        std::optional<std::string> nib;
    } cases[] = {
        {11, "GoodsListController", "GoodsListController"},
        {16, "MerchantListController", std::nullopt},
        {17, "NewsListController", "NewsListController"},
        {21, "GoodsDetailController", std::nullopt},
        {24, "EventDetailController", std::nullopt},
        {25, "YouhuiDetailController", std::nullopt},
        {26, "MerchantDetailsController", std::nullopt},
        {27, "ArticleDetailsController", "ArticleDetailsController"},
        {31, "MyZBarController", std::nullopt},
        {32, "FriendController", std::nullopt},
        {41, "LoginController", "LoginController"},
        {51, "DistributionShopController", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto screen = AdJump::didSelect(link(c.type, 88));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), c.screen);
        EXPECT_EQ(screen->nibName(), c.nib);
    }
    // Unmapped types, including ones between mapped values, negative ones and large ones, must
    // give a null result rather than some default screen.
    for (int type : {18, 22, 23, 28, 33, 42, 50, -1, 1000}) EXPECT_FALSE(AdJump::didSelect(link(type))) << type;
}

TEST(AdJumpTest, FieldsSetOnTheScreens) {
    TempEnvironment env;
    // dynamic_pointer_cast gives null when didSelect returned another class, so the assertion
    // checks the class as well as non-null.
    auto goods = std::dynamic_pointer_cast<GoodsDetailController>(AdJump::didSelect(link(21, 88)));
    ASSERT_TRUE(goods);
    // The integer data id 88 reaches the goods screen as the string "88", and its type stays 0.
    EXPECT_EQ(goods->goodId(), "88");
    EXPECT_EQ(goods->type(), 0);

    // List kinds do not follow the link type order; tid 0 leaves the sub-category untouched.
    int kinds[][2] = {{11, 0}, {12, 1}, {13, 4}, {14, 2}, {15, 3}};
    // For example, type 13 with cate 3, tid 0 and qid 7 must give kind 4, big category 3 with the
    // shared name, small category 0 and quan id 7.
    for (auto [type, kind] : kinds) {
        auto list = std::dynamic_pointer_cast<GoodsListController>(AdJump::didSelect(link(type, 0, 3, 0, 7)));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->type(), kind);
        EXPECT_EQ(list->bigCateId(), 3);
        EXPECT_EQ(list->bigCateName(), "分类");
        EXPECT_EQ(list->smallCateId(), 0);
        EXPECT_EQ(list->quanId(), 7);
    }
    // For the merchant list, tid 9 lands in cata_type_id and cate 5 in cateId, while qid 0 stays
    // 0.
    auto merchants = std::dynamic_pointer_cast<MerchantListController>(AdJump::didSelect(link(16, 0, 5, 9, 0)));
    EXPECT_EQ(merchants->cateId(), 5);
    EXPECT_EQ(merchants->cata_type_id(), 9);
    EXPECT_EQ(merchants->quanId(), 0);
    EXPECT_EQ(std::dynamic_pointer_cast<EventDetailController>(AdJump::didSelect(link(24, 7)))->event_id(), 7);
    // Youhui and article ids arrive as strings, while event and merchant ids stay integers.
    EXPECT_EQ(std::dynamic_pointer_cast<YouhuiDetailController>(AdJump::didSelect(link(25, 7)))->youhuiId(), "7");
    EXPECT_EQ(std::dynamic_pointer_cast<MerchantDetailsController>(AdJump::didSelect(link(26, 7)))->merchantId(), 7);
    EXPECT_EQ(std::dynamic_pointer_cast<ArticleDetailsController>(AdJump::didSelect(link(27, 7)))->article_id(), "7");
}

TEST(AdJumpTest, WebLinks) {
    TempEnvironment env;
    // Type 0 is a web link: the record's name becomes the page title and its url the page address.
    Advs web = link(0);
    web.setName(std::string("活动"));
    web.setUrl(std::string("http://shop.example/page.html"));
    auto page = std::dynamic_pointer_cast<MyWebViewController>(AdJump::didSelect(web));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url(), "http://shop.example/page.html");
    EXPECT_EQ(page->titleStr(), "活动");

    // An empty string is rejected outright, unlike the missing url below.
    web.setUrl(std::string(""));
    EXPECT_FALSE(AdJump::didSelect(web));
    web.setUrl(std::nullopt);  // no address at all still opens a page with nothing to load
    EXPECT_TRUE(AdJump::didSelect(web));
}

TEST(AdJumpTest, AffiliateCentreNeedsASignedInUser) {
    TempEnvironment env;
    // Before any user id is set, type 41 gives the login screen with its back button shown.
    auto login = std::dynamic_pointer_cast<LoginController>(AdJump::didSelect(link(41)));
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isShowBack());

    // Once user id "12" is stored, the same link opens the tab deck instead.
    GlobalVariables::sharedInstance().setUser_id(std::string("12"));
    auto deck = std::dynamic_pointer_cast<SwitchdeckController>(AdJump::didSelect(link(41)));
    ASSERT_TRUE(deck);
    const char* roots[] = {"MyDistributionController", "MarketDistributionController",
                           "DistributionWithdrawalsController", "RecommendController"};
    const char* names[] = {"first", "second", "third", "four"};
    ASSERT_EQ(deck->viewControllers().size(), 4u);
    ASSERT_EQ(deck->tabBar()->items().size(), 4u);
    // Tab i is a plain navigation stack rooted at roots[i], and its unselected image is names[i]
    // plus "_normal". All four tabs share the same title colours, font and selected background.
    for (int i = 0; i < 4; ++i) {
        auto nav = std::dynamic_pointer_cast<NavigationController>(deck->viewControllers()[i]);
        ASSERT_TRUE(nav);
        EXPECT_EQ(nav->className(), "NavigationController");  // a plain stack
        EXPECT_EQ(nav->topViewController()->className(), roots[i]);
        const SwitchdeckItem& item = *deck->tabBar()->items()[i];
        EXPECT_EQ(item.selectedTitleAttributes.color, Color(0.988, 0.435, 0.0275));
        EXPECT_EQ(item.unselectedTitleAttributes.color, Color(0.4, 0.4, 0.4));
        EXPECT_EQ(item.unselectedTitleAttributes.font->name, "Helvetica");
        ASSERT_TRUE(item.unselectedImage);
        EXPECT_EQ(item.unselectedImage->name(), std::string(names[i]) + "_normal");
        ASSERT_TRUE(item.selectedBackgroundImage);
        EXPECT_EQ(item.selectedBackgroundImage->name(), "tabbar_selected_background");
    }
}

TEST(AdJumpTest, CentreLeavesItsStackOnBackCenter) {
    TempEnvironment env;
    GlobalVariables::sharedInstance().setUser_id(std::string("12"));
    // The centre is pushed over a plain root, so the stack holds two controllers before the
    // notification.
    auto root = std::make_shared<ViewController>();
    auto nav = NavigationController::withRoot(root);
    nav->pushViewController(AdJump::didSelect(link(41)), false);
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    // Posting back_center must pop the centre, leaving only the root.
    NotificationCenter::defaultCenter().postNotification("back_center");
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace norvi

// The goods detail against the test server: what it loads and shows of a reply, its collect and affiliate
// replies by sign-in status, the store fold, the floating bar, the affiliate bar, reloads, a goods that is
// not found, the comments' photos and where the screen leads.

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
#include "support/ScreenFixture.h"
#include "support/UiQuery.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageButton.h"
#include "widgets/MySectionHeadView.h"
#include "widgets/SectionTable.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using S = GoodsDetailSections;

// Pictures and photos point at a closed port.
std::string picture(const std::string& name) { return "http://127.0.0.1:9/" + name + ".png"; }

json stores(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(
            {{"id", 100 + i}, {"name", "门店" + std::to_string(i)}, {"address", "大街" + std::to_string(i)}});
    return list;
}

// A comment with n photos; full-size photo i is picture(name + i).
json comment(const std::string& text, int photos, const std::string& name = "o") {
    json big = json::array(), small = json::array();
    for (int i = 0; i < photos; ++i) {
        const std::string number = std::to_string(i);
        small.push_back(picture(std::string("t").append(number)));
        big.push_back(picture(std::string(name).append(number)));
    }
    return {{"id", 1}, {"user_name", "amy"}, {"content", text}, {"images", small}, {"oimages", big}};
}

// n accessories with ids from 60.
json accessories(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"id", 60 + i}, {"name", "配件" + std::to_string(i)}});
    return {{"goodsList", list}};
}

// The detail reply of goods 57 as the server sends it, with whatever the case changes.
json detail(const json& changes = json::object()) {
    json reply = {{"ctl", "deal"},
                  {"act", "index"},
                  {"id", 57},
                  {"name", "火锅双人餐"},
                  {"sub_name", "老北京火锅双人套餐"},
                  {"icon", picture("icon")},
                  {"share_url", "http://shop.example.test/deal/57"},
                  {"current_price", 99},
                  {"origin_price", "128.5"},
                  {"is_collect", 0},
                  {"is_fx", 0},
                  {"is_my_fx", 0},
                  {"supplier_location_list", stores(2)},
                  {"dp_list", json::array({comment("好吃", 2, "first"), comment("一般", 0)})},
                  {"relate_data",
                   {{"goodsList", json::array({{{"id", 57}, {"name", "本品"}},
                                               {{"id", 58}, {"name", "酸梅汤"}, {"current_price", 5}},
                                               {{"id", 59}, {"name", "甜品"}}})}}}};
    reply.update(changes);
    return reply;
}

class GoodsDetailTest : public ScreenFixture {
protected:
    void TearDown() override {
        AlertView::dismissAllForTesting();
        screen.reset();
        advance(3);  // the self-hiding notes
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        ScreenFixture::TearDown();
    }

    // Opens the screen of goods 57 answered with the reply.
    std::shared_ptr<GoodsDetailController> open(const json& reply, std::int32_t type = 0) {
        server.reply("deal", "", reply);
        screen = std::make_shared<GoodsDetailController>();
        screen->setGoodId(std::string("57"));
        screen->setType(type);
        const std::size_t before = server.requestCount();
        show(screen);
        answered(before + 1);
        return screen;
    }
    // Pulls down and waits for the new reply.
    void reload(const json& reply) {
        server.reply("deal", "", reply);
        const std::size_t before = server.requestCount();
        screen->loadNetData();
        answered(before + 1);
    }
    void signIn() {
        app().setUserInfo("7", "amy", "pw", "", "", "");
        app().setSessionId("s1");
    }
    TableView& table() { return *screen->myTableView(); }
    // The row's cell as a person sees it: the table scrolled to show it.
    std::shared_ptr<TableViewCell> cellAt(int section, int row = 0) {
        table().scrollToRowAtIndexPath(IndexPath(section, row), TableView::ScrollPosition::Middle, false);
        return table().cellForRowAtIndexPath(IndexPath(section, row));
    }
    int rows(int section) { return table().numberOfRowsInSection(section); }
    std::string toast() {
        auto hud = ProgressHUD::HUDForView(screen->view());
        return hud && hud->isShowing() ? hud->labelText() : "";
    }
    std::string alert() {
        auto alerts = AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.back()->message().value_or("");
    }
    std::string collectIcon() {
        auto image = screen->collectBtn()->imageForState(ControlState::Normal);
        return image ? image->name() : "";
    }

    std::shared_ptr<GoodsDetailController> screen;
};

TEST_F(GoodsDetailTest, LoadsTheGoodsAndShowsTheRecord) {
    open(detail({{"is_collect", 1}}));
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("ctl", ""), "deal");
    EXPECT_FALSE(sent.contains("act"));
    EXPECT_EQ(sent.value("data_id", ""), "57");
    EXPECT_EQ(sent.value("type", ""), "0");

    ASSERT_TRUE(screen->goods());
    EXPECT_EQ(screen->goods()->sub_name(), "老北京火锅双人套餐");
    EXPECT_EQ(screen->currPriStr(), "99");
    EXPECT_EQ(screen->oriPriStr(), "128.50");
    EXPECT_FLOAT_EQ(screen->diffPrice(), 29.5f);
    EXPECT_EQ(screen->buyBottomView()->currPriLabel()->text(), "￥99");
    EXPECT_EQ(screen->buyBottomView()->oriPriLabel()->text(), "￥128.50");
    EXPECT_EQ(collectIcon(), "ico_collection.png");
    // The accessories leave out the goods shown.
    ASSERT_EQ(screen->relateGoodsArray().size(), 2u);
    EXPECT_EQ(screen->relateGoodsArray()[0]->goods_id(), "58");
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
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(IndexPath(S::kStoresFoot, 0)).height(), 10);

    // The share object is made from the first reply only.
    ASSERT_TRUE(screen->uMShare());
    auto share = screen->uMShare();
    EXPECT_EQ(share->shareUrl(), "http://shop.example.test/deal/57");
    EXPECT_EQ(share->shareText(), "火锅双人餐");
    reload(detail({{"share_url", "http://other"}, {"notes", "<p>须知</p>"}}));
    EXPECT_EQ(screen->uMShare(), share);
    EXPECT_EQ(share->shareUrl(), "http://shop.example.test/deal/57");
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
        open(detail(c.changes), c.type);
        EXPECT_EQ(screen->navigationItem().title(), c.title);
        EXPECT_EQ(static_cast<bool>(screen->collectBtn()), c.collect);
        EXPECT_TRUE(findFirst<Button>(screen->navigationItem().rightBarButtonItem()->customView()));
        const auto& bar = *screen->buyBottomView();
        EXPECT_EQ(bar.currPriLabel()->text(), c.price);
        EXPECT_EQ(!bar.oriPriLabel()->isHidden() && !bar.oriPricelineView()->isHidden(), c.regularShown);
        auto gallery = cellAt(S::kGallery);
        EXPECT_TRUE(findLabel(gallery, c.price)) << "the gallery row's bar shows the same price";
    }
}

// The collect and affiliate replies by sign-in status: what shows and whether the user stays signed in, in
// memory and in the stored settings.
TEST_F(GoodsDetailTest, CollectAndAffiliateRepliesPerSignInStatus) {
    enum class Login { None, Presented, Revalidation, Pushed };
    struct Case {
        const char* name;
        json reply;
        std::string icon, toast, alert;
        Login login;
        bool cleared, reloads;
    } cases[] = {
        {"collected",
         {{"ctl", "deal"}, {"act", "add_collect"}, {"user_login_status", 1}, {"is_collect", 1}, {"info", "收藏成功"}},
         "ico_collection.png",
         "收藏成功",
         "",
         Login::None,
         false,
         false},
        {"uncollected",
         {{"ctl", "deal"}, {"act", "add_collect"}, {"user_login_status", 1}, {"is_collect", 0}, {"info", "已取消"}},
         "ico_no_collection.png",
         "已取消",
         "",
         Login::None,
         false,
         false},
        {"collect, odd flag",
         {{"ctl", "deal"}, {"act", "add_collect"}, {"user_login_status", 1}, {"is_collect", 5}, {"info", "?"}},
         "ico_collection.png",
         "?",
         "",
         Login::None,
         false,
         false},
        {"collect, revalidate",
         {{"ctl", "deal"}, {"act", "add_collect"}, {"user_login_status", 2}},
         "ico_collection.png",
         "",
         "",
         Login::Revalidation,
         false,
         false},
        {"collect, signed out",
         {{"ctl", "deal"}, {"act", "add_collect"}, {"user_login_status", 0}, {"info", "请重新登录"}},
         "ico_collection.png",
         "",
         "请重新登录",
         Login::Presented,
         true,
         false},
        {"added",
         {{"ctl", "uc_fx"}, {"act", "add_user_fx_deal"}, {"user_login_status", 1}, {"status", 1}, {"info", "已分销"}},
         "ico_collection.png",
         "已分销",
         "",
         Login::None,
         false,
         true},
        {"removal refused",
         {{"ctl", "uc_fx"}, {"act", "del_user_deal"}, {"user_login_status", 1}, {"status", 0}, {"info", "失败"}},
         "ico_collection.png",
         "失败",
         "",
         Login::None,
         false,
         false},
        {"affiliate, revalidate",
         {{"ctl", "uc_fx"}, {"act", "add_user_fx_deal"}, {"user_login_status", 2}},
         "ico_collection.png",
         "",
         "",
         Login::Revalidation,
         false,
         false},
        {"affiliate, signed out",
         {{"ctl", "uc_fx"}, {"act", "del_user_deal"}, {"user_login_status", 0}, {"info", "x"}},
         "ico_collection.png",
         "",
         "请先登录账号",
         Login::Pushed,
         true,
         false},
        // A reply that names none of the screen's requests (an echo without its act) is not a sign-out.
        {"stray reply",
         {{"ctl", "deal"}, {"info", "unknown"}},
         "ico_collection.png",
         "",
         "",
         Login::None,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        open(detail({{"is_collect", 1}}));
        const std::size_t before = server.requestCount();
        screen->requestDone(&c.reply, nullptr);
        EXPECT_EQ(collectIcon(), c.icon);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(alert(), c.alert);
        auto presented = std::dynamic_pointer_cast<NavigationController>(screen->presentedViewController());
        auto presentedLogin =
            presented ? std::dynamic_pointer_cast<LoginController>(presented->topViewController()) : nullptr;
        auto pushed = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
        const Login login = pushed                                               ? Login::Pushed
                            : presentedLogin && presentedLogin->isRevalidation() ? Login::Revalidation
                            : presentedLogin                                     ? Login::Presented
                                                                                 : Login::None;
        EXPECT_EQ(login, c.login);
        if (pushed) {
            EXPECT_TRUE(pushed->isShowBack());
        }
        EXPECT_EQ(!app().is_login(), c.cleared);
        const auto storedName = DB::initNorviDb(false)->stringForQuery("select val from sys_conf where name = ?",
                                                                       {std::string("user_name")});
        EXPECT_EQ(storedName.value_or("") == "", c.cleared);
        GlobalVariables::resetForTesting();
        EXPECT_EQ(app().session_id().value_or("") == "", c.cleared) << "as stored";
        settle();
        EXPECT_EQ(server.requestCount() > before, c.reloads);
        AlertView::dismissAllForTesting();
        if (screen->presentedViewController()) screen->dismissViewController(false);
        advance(3);
    }
}

TEST_F(GoodsDetailTest, CollectSendsWhenSignedInAndOtherwiseAsksToSignIn) {
    open(detail());
    std::size_t before = server.requestCount();
    screen->collectBtn()->sendActions(ControlEvent::TouchUpInside);
    auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isShowBack());
    settle();
    EXPECT_EQ(server.requestCount(), before) << "nothing is sent while signed out";

    nav->popViewControllerAnimated(false);
    signIn();
    server.reply("deal", "add_collect", {{"user_login_status", 1}, {"is_collect", 1}, {"info", "收藏成功"}});
    screen->collectBtn()->sendActions(ControlEvent::TouchUpInside);
    answered(before + 1);
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("act", ""), "add_collect");
    EXPECT_EQ(sent.value("id", ""), "57");
    EXPECT_EQ(collectIcon(), "ico_collection.png");
}

TEST_F(GoodsDetailTest, AffiliateBarConfirmsThenChangesTheShop) {
    struct Case {
        int isMyFx, isFx;
        const char* title;  // nullptr: no bar
        const char* question;
        const char* act;
    } cases[] = {
        {1, 2, "取消分销", "确认取消分销吗？", "del_user_deal"},
        {0, 2, "我要分销", "确认分销该商品吗？", "add_user_fx_deal"},
        {0, 0, nullptr, nullptr, nullptr},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isMyFx * 10 + c.isFx);
        open(detail({{"is_my_fx", c.isMyFx}, {"is_fx", c.isFx}}));
        auto& bar = screen->affiliateBar();
        EXPECT_EQ(bar.isShown(), c.title != nullptr);
        EXPECT_DOUBLE_EQ(table().contentInset().bottom, c.title ? 60 : 0);
        EXPECT_DOUBLE_EQ(table().scrollIndicatorInsets().bottom, c.title ? 60 : 0);
        if (!c.title) continue;
        EXPECT_EQ(bar.fxBtn()->currentTitle(), c.title);

        // "取消" sends nothing; "确定" sends the change under the overlay, which its reply takes away.
        const std::size_t before = server.requestCount();
        bar.fxBtn()->sendActions(ControlEvent::TouchUpInside);
        ASSERT_EQ(alert(), c.question);
        AlertView::visibleAlerts().back()->tapButton(0);
        settle();
        EXPECT_EQ(server.requestCount(), before);
        server.reply("uc_fx", c.act, {{"user_login_status", 1}, {"status", 0}, {"info", "稍后再试"}});
        bar.fxBtn()->sendActions(ControlEvent::TouchUpInside);
        AlertView::visibleAlerts().back()->tapButton(1);
        auto overlay = ProgressHUD::HUDForView(screen->view());
        ASSERT_TRUE(overlay && overlay->isShowing());
        answered(before + 1);
        EXPECT_EQ(server.lastRequest().dict().value("act", ""), c.act);
        EXPECT_EQ(server.lastRequest().dict().value("deal_id", ""), "57");
        EXPECT_FALSE(overlay->isShowing());
        EXPECT_EQ(toast(), "稍后再试");
        advance(3);
    }
    // A later reply without either flag takes the bar away and the insets with it.
    open(detail({{"is_my_fx", 1}}));
    reload(detail());
    EXPECT_FALSE(screen->affiliateBar().isShown());
    EXPECT_DOUBLE_EQ(table().contentInset().bottom, 0);
}

TEST_F(GoodsDetailTest, StoreFoldShowsThreeOrAll) {
    open(detail({{"supplier_location_list", stores(4)}}));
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
    reload(detail({{"supplier_location_list", stores(5)}}));
    EXPECT_EQ(rows(S::kStores), 5);
    reload(detail({{"supplier_location_list", stores(3)}}));
    EXPECT_EQ(rows(S::kStores), 3);
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(IndexPath(S::kStoresFoot, 0)).height(), 10);
}

TEST_F(GoodsDetailTest, FloatingBarShowsOnceTheGalleryHasScrolledAway) {
    open(detail());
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
    open(detail({{"dp_list", json::array({comment("短", 0)})}}));
    const double before = table().rectForRowAtIndexPath(IndexPath(S::kComments, 0)).height();
    std::string longText;
    for (int i = 0; i < 120; ++i) longText += "很";
    reload(detail({{"dp_list", json::array({comment(longText, 3)})}}));
    const double after = table().rectForRowAtIndexPath(IndexPath(S::kComments, 0)).height();
    EXPECT_GT(after, before + 60) << "the row keeps the height of the comment it showed before";
}

TEST_F(GoodsDetailTest, TheCombinationRowIsRebuiltFromEachAcceptedReply) {
    open(detail({{"relate_data", accessories(2)}}));
    auto row = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(cellAt(S::kCombination));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->imageButtons().size(), 2u);
    row->imageButtons().at(0)->sendActions(ControlEvent::TouchUpInside);
    // Scrolled away and back it keeps what it shows; a new reply rebuilds it with its accessories.
    cellAt(S::kCommentsFoot);
    EXPECT_EQ(cellAt(S::kCombination), row);
    EXPECT_TRUE(row->goodsArray().at(0)->isSelected());
    reload(detail({{"relate_data", accessories(3)}}));
    auto again = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(cellAt(S::kCombination));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->imageButtons().size(), 3u);
    EXPECT_EQ(again->goodsArray(), screen->relateGoodsArray());
    EXPECT_FALSE(screen->isRefresh());
}

TEST_F(GoodsDetailTest, GoodsNotFoundChangesNothingButSaysSo) {
    open(detail());
    const auto goods = screen->goods();
    const auto accessories = screen->relateGoodsArray();
    reload(detail({{"id", 0}, {"sub_name", "别的"}, {"relate_data", json::object()}, {"is_my_fx", 1}}));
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
    EXPECT_FALSE(table().refreshControl()->isRefreshing());
}

TEST_F(GoodsDetailTest, ACommentPhotoOpensThatCommentsPhotos) {
    open(detail());
    struct Case {
        const char* row;
        const char* index;
        std::string opened;  // "" for nothing
    } cases[] = {
        {"0", "1", picture("first1")},
        {"0", "0", picture("first0")},
        {"1", "0", ""},
        {"2", "0", ""},
        {"0", "2", ""},
        {"x", "0", ""},
        {"0", "-1", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + "/" + c.index);
        screen->clickImage(c.row, c.index);
        auto browser = std::dynamic_pointer_cast<PhotoBrowser>(screen->presentedViewController());
        EXPECT_EQ(browser ? browser->currentAddress() : "", c.opened);
        if (browser) {
            EXPECT_EQ(browser->photoCount(), 2);
            browser->close(false);
        }
    }
}

TEST_F(GoodsDetailTest, RowsLeadToTheCommentsStoresAndDescription) {
    open(detail({{"description", "<p>图文</p>"}}));
    auto top = [&] { return nav->topViewController(); };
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
    EXPECT_EQ(store->merchantId(), 101);
    nav->popViewControllerAnimated(false);

    ASSERT_TRUE(tapButton(cellAt(S::kNotes), "查看图文详情"));
    auto page = std::dynamic_pointer_cast<MyWebViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->content(), "<p>图文</p>");
    EXPECT_EQ(page->titleStr(), "详情");
}

// The title row is filled once per reply at its measured height; its countdown ends when the screen leaves
// its stack, even while someone still holds the row.
TEST_F(GoodsDetailTest, TitleRowFillsOncePerReplyAndItsCountdownEndsWithTheScreen) {
    server.reply(
        "deal", "",
        detail({{"now_time", 1000}, {"end_time", 1100}, {"brief", "周末通用"}, {"relate_data", accessories(4)}}));
    show(std::make_shared<ViewController>());
    screen = std::make_shared<GoodsDetailController>();
    screen->setGoodId(std::string("57"));
    const std::size_t before = server.requestCount();
    nav->pushViewController(screen, false);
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
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(paging->isValid());
    EXPECT_FALSE(screen->myTableView());
}

TEST_F(GoodsDetailTest, HidesTheAffiliateCentresTabBarWhileShown) {
    server.reply("deal", "", detail());
    auto deck = std::make_shared<SwitchdeckController>();
    auto inner = NavigationController::withRoot(std::make_shared<ViewController>());
    deck->setViewControllers({inner});
    show(deck);
    screen = std::make_shared<GoodsDetailController>();
    screen->setGoodId(std::string("57"));
    inner->pushViewController(screen, false);
    EXPECT_TRUE(deck->isTabBarHidden());
    settle();
    inner->popViewControllerAnimated(false);
    EXPECT_FALSE(deck->isTabBarHidden());
    EXPECT_FALSE(screen->myTableView()) << "the rows go when the screen leaves its stack for good";
}

}  // namespace
}  // namespace norvi

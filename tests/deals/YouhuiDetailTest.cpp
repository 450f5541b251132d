// The coupon detail against the test server: the sections a reply gives (the store fold, the comment cap, the
// two HTML rows by their own texts), the heights measured for every accepted reply, the claim bar, claiming
// with its reload, a reply that carries no coupon, and where the rows lead.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/GlobalVariables.h"
#include "deals/OtherMerchantCell.h"
#include "deals/OtherMerchat.h"
#include "deals/Youhui.h"
#include "deals/YouhuiDetailCell0.h"
#include "deals/YouhuiDetailController.h"
#include "deals/YouhuiDetailSections.h"
#include "deals/YouhuiHtmlMeasure.h"
#include "home/HomeZtCell.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"
#include "social/CommentListController.h"
#include "social/GoodsComment.h"
#include "support/ScreenFixture.h"
#include "support/UiQuery.h"
#include "widgets/SectionTable.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using YS = YouhuiDetailSections;

// Pictures point at a closed port.
std::string couponPicture(const std::string& name) { return "http://127.0.0.1:9/" + name + ".png"; }

// Store i has id 500 + i, name "门店i" and address "大街i号"; only store 0's address can be changed. So
// couponStores(2)[1] has id 501, which the store screen test expects.
json couponStores(int n, const std::string& firstAddress = "大街0号") {
    json list = json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(
            {{"id", 500 + i},
             {"name", std::string("门店").append(std::to_string(i))},
             {"address", i == 0 ? firstAddress : std::string("大街").append(std::to_string(i)).append("号")}});
    return list;
}

// n comments; comment i has i photos, full-size photo j being couponPicture("o<i><j>").
json couponComments(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) {
        json small = json::array(), big = json::array();
        for (int j = 0; j < i; ++j) {
            small.push_back(couponPicture(std::string("t").append(std::to_string(i)).append(std::to_string(j))));
            big.push_back(couponPicture(std::string("o").append(std::to_string(i)).append(std::to_string(j))));
        }
        list.push_back({{"id", 900 + i},
                        {"user_name", "amy"},
                        {"content", std::string("评论").append(std::to_string(i))},
                        {"images", small},
                        {"oimages", big}});
    }
    return list;
}

// The detail reply of coupon 71, with whatever the case changes in the coupon (`info`) or around it.
json couponReply(const json& info = json::object(), const json& around = json::object()) {
    // The default coupon 71, with two stores and two comments around it. The section counts and
    // heights in the tests are built on these values.
    json coupon = {{"id", "71"},
                   {"name", "满100减20"},
                   {"icon", couponPicture("coupon")},
                   {"last_time_format", "3天"},
                   {"expire_day", 30},
                   {"total_num", 500},
                   {"user_count", 1260},
                   {"user_limit", 1},
                   {"score_limit", 5},
                   {"avg_point", 4.5},
                   {"description", "<p>说明</p>"},
                   {"use_notice", "<p>须知</p>"}};
    // update replaces the defaults key by key, so a case can also set a key to null or an empty
    // string.
    if (info.is_object()) coupon.update(info);
    json reply = {{"status", 1},
                  {"youhui_info", coupon},
                  {"other_supplier_location", couponStores(2)},
                  {"dp_list", couponComments(2)}};
    // around replaces top-level keys such as other_supplier_location or dp_list, or adds keys such
    // as status.
    if (around.is_object()) reply.update(around);
    return reply;
}

class YouhuiDetailTest : public ScreenFixture {
protected:
    // Alerts are closed and the screen dropped before advancing 3 s, so delayed work runs without
    // the screen. Picture loads must drain before the base fixture ends.
    void TearDown() override {
        AlertView::dismissAllForTesting();
        screen.reset();
        advance(3);
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        ScreenFixture::TearDown();
    }

    // Opens the screen of coupon 71 answered with the reply; the HTML pages are still loading.
    void open(const json& reply) {
        // The reply is registered before the screen is shown, because showing sends the detail
        // request. answered(before + 1) waits until one more request than before has been
        // answered.
        server.reply("youhui", "index", reply);
        screen = std::make_shared<YouhuiDetailController>();
        screen->setYouhuiId(std::string("71"));
        const std::size_t before = server.requestCount();
        show(screen);
        answered(before + 1);
    }
    // The measuring pages answer these heights and finish loading.
    void measure(const std::string& description, const std::string& notice) {
        // Both measuring pages get their script answers as text. Advancing 0.3 s then lets them
        // finish loading and report.
        auto& m = screen->htmlMeasure();
        m.webView(YouhuiHtmlMeasure::kDescription)->setScriptAnswer(HomeZtCell::kHeightScript, description);
        m.webView(YouhuiHtmlMeasure::kNotice)->setScriptAnswer(HomeZtCell::kHeightScript, notice);
        advance(0.3);
    }
    // Pulls down and waits for the new reply.
    void reload(const json& reply) {
        // The same wait as open, but for loadNetData on a screen that is already shown.
        server.reply("youhui", "index", reply);
        const std::size_t before = server.requestCount();
        screen->loadNetData();
        answered(before + 1);
    }
    std::size_t detailRequests() const {
        std::size_t n = 0;
        // Only act "index" counts, so claim requests (download_youhui) are not counted as detail
        // loads.
        for (const auto& r : server.requests()) n += r.act == "index" ? 1 : 0;
        return n;
    }
    TableView& table() { return *screen->myTableView(); }
    int rows(int section) { return table().numberOfRowsInSection(section); }
    double height(int section, int row = 0) { return table().rectForRowAtIndexPath(IndexPath(section, row)).height(); }
    std::shared_ptr<TableViewCell> cellAt(int section, int row = 0) {
        // The row is scrolled to the middle first so the table has created its cell before it is
        // asked for.
        table().scrollToRowAtIndexPath(IndexPath(section, row), TableView::ScrollPosition::Middle, false);
        return table().cellForRowAtIndexPath(IndexPath(section, row));
    }
    std::string alert() {
        auto alerts = AlertView::visibleAlerts();
        // The message of the newest visible alert, or "(none)" when none is shown.
        return alerts.empty() ? "(none)" : alerts.back()->message().value_or("");
    }
    bool refreshing() { return table().refreshControl()->isRefreshing(); }
    std::string foldTitle() {
        // The fold row's first visible text is its title, "加载更多" or "点击收起".
        auto titles = visibleTexts(cellAt(YS::kExpand));
        return titles.empty() ? std::string() : titles.front();
    }

    std::shared_ptr<YouhuiDetailController> screen;
};

TEST_F(YouhuiDetailTest, LoadsTheCouponAndShowsItsSections) {
    // The default reply has two stores, two comments and both HTML texts.
    open(couponReply());
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("ctl", ""), "youhui");
    EXPECT_EQ(sent.value("act", ""), "index");
    EXPECT_EQ(sent.value("data_id", ""), "71");
    EXPECT_EQ(screen->navigationItem().title(), "优惠券详情");

    ASSERT_TRUE(screen->youhui());
    // Per-section row counts in section order. With two stores, all of them fit before the fold,
    // so one section has 0 rows and the two 2s come from the stores and the comments.
    const std::vector<int> expected{1, 2, 0, 1, 1, 2, 1};
    std::vector<int> counts;
    for (int s = 0; s < YS::kCount; ++s) counts.push_back(rows(s));
    EXPECT_EQ(counts, expected);
    EXPECT_DOUBLE_EQ(height(YS::kHead), 440);
    auto head = std::dynamic_pointer_cast<YouhuiDetailCell0>(cellAt(YS::kHead));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->titleLabel()->text(), "满100减20");
    EXPECT_EQ(head->browseNumLabel()->text(), "1260");
    EXPECT_EQ(head->surplusTimeLabel()->text(), "3天");
    EXPECT_EQ(head->pointLabel()->text(), "4.5");
    EXPECT_EQ(table().headerViewForSection(YS::kBranches), screen->sections()->branchesHead());
    EXPECT_TRUE(findLabel(screen->sections()->commentsHead(), "评论"));
    auto& sections = *screen->sections()->table();
    // A 10-point spacer lies under the head and the notice, and none under the comments when there
    // are comments.
    EXPECT_EQ(sections.heightForFooterInSection(table(), YS::kHead), 10);
    EXPECT_EQ(sections.heightForFooterInSection(table(), YS::kNotice), 10);
    EXPECT_EQ(sections.heightForFooterInSection(table(), YS::kComments), 0);
    EXPECT_TRUE(findLabel(cellAt(YS::kCommentList), "查看评论列表"));
}

TEST_F(YouhuiDetailTest, StoresAroundTheFold) {
    struct Case {
        int stores, shown, foldRows;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 2, 1}, {5, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stores);
        open(couponReply({}, {{"other_supplier_location", couponStores(c.stores)}}));
        EXPECT_EQ(rows(YS::kBranches), c.shown);
        EXPECT_EQ(rows(YS::kExpand), c.foldRows);
        // The store section has a header view, 40 high, exactly when there is at least one store.
        EXPECT_EQ(static_cast<bool>(table().headerViewForSection(YS::kBranches)) &&
                      screen->sections()->table()->heightForHeaderInSection(table(), YS::kBranches) == 40,
                  c.stores > 0);
    }
}

TEST_F(YouhuiDetailTest, TheFoldOpensClosesAndEveryLoadFoldsItAgain) {
    open(couponReply({}, {{"other_supplier_location", couponStores(4)}}));
    EXPECT_EQ(foldTitle(), "加载更多");
    EXPECT_DOUBLE_EQ(height(YS::kExpand), 40);
    // Tapping the fold opens all four stores, and tapping again closes to two.
    table().tapRow(IndexPath(YS::kExpand, 0));
    EXPECT_EQ(rows(YS::kBranches), 4);
    EXPECT_TRUE(screen->otherMoreisShow());
    EXPECT_EQ(foldTitle(), "点击收起");
    EXPECT_EQ(std::dynamic_pointer_cast<OtherMerchantCell>(cellAt(YS::kBranches, 3))->merchantName()->text(), "门店3");
    table().tapRow(IndexPath(YS::kExpand, 0));
    EXPECT_EQ(rows(YS::kBranches), 2);
    EXPECT_EQ(foldTitle(), "加载更多");

    // The fold is opened again before the reload. The reload with three stores must show it
    // closed, with two rows and the "加载更多" title.
    table().tapRow(IndexPath(YS::kExpand, 0));
    reload(couponReply({}, {{"other_supplier_location", couponStores(3)}}));
    EXPECT_EQ(rows(YS::kBranches), 2);
    EXPECT_EQ(screen->moreStr(), "加载更多");
    EXPECT_EQ(foldTitle(), "加载更多");
}

TEST_F(YouhuiDetailTest, AtMostThreeCommentsAndASpacerWithoutAny) {
    struct Case {
        int comments, shown;
        double header, footer;
    } cases[] = {{0, 0, 0, 10}, {3, 3, 40, 0}, {4, 3, 40, 0}, {5, 3, 40, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comments);
        open(couponReply({}, {{"dp_list", couponComments(c.comments)}}));
        auto& sections = *screen->sections()->table();
        EXPECT_EQ(rows(YS::kComments), c.shown);
        EXPECT_EQ(screen->commentCount(), static_cast<std::size_t>(c.comments));
        EXPECT_EQ(sections.heightForHeaderInSection(table(), YS::kComments), c.header);
        EXPECT_EQ(sections.heightForFooterInSection(table(), YS::kComments), c.footer);
    }
}

// The description row shows by the description and the use-notice row by the notice, each on its own.
TEST_F(YouhuiDetailTest, EachHtmlRowShowsByItsOwnText) {
    // Each row appears only when its own text is non-empty. A null text counts as no text.
    struct Case {
        json info;
        int description, notice;
    } cases[] = {
        {{{"description", "<p>说明</p>"}, {"use_notice", ""}}, 1, 0},
        {{{"description", ""}, {"use_notice", "<p>须知</p>"}}, 0, 1},
        {{{"description", "<p>说明</p>"}, {"use_notice", "<p>须知</p>"}}, 1, 1},
        {{{"description", nullptr}, {"use_notice", nullptr}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.dump());
        open(couponReply(c.info));
        EXPECT_EQ(rows(YS::kDescription), c.description);
        EXPECT_EQ(rows(YS::kNotice), c.notice);
        EXPECT_EQ(screen->sections()->table()->heightForFooterInSection(table(), YS::kNotice), 10)
            << "the spacer under the notice stands with or without it";
    }
}

TEST_F(YouhuiDetailTest, HtmlHeightsComeFromTheMeasuringPagesForEveryReply) {
    open(couponReply());
    // The refresh control keeps spinning until both measuring pages have reported.
    EXPECT_TRUE(refreshing()) << "the refresh waits for the measuring";
    measure("120", "80");
    EXPECT_FALSE(refreshing());
    // Each HTML row is its measured page height plus 50: 120 gives 170 and 80 gives 130.
    // webheight1 holds the description's 120.
    EXPECT_DOUBLE_EQ(height(YS::kDescription), 170);
    EXPECT_DOUBLE_EQ(height(YS::kNotice), 130);
    EXPECT_DOUBLE_EQ(screen->webheight1(), 120);

    // A changed coupon is measured again, also when its texts come out shorter.
    reload(couponReply({{"description", "<p>短</p>"}, {"use_notice", "<p>长长的须知</p>"}}));
    // Shorter and longer answers both replace the old heights: 30 gives 80 and 200 gives 250.
    measure("30", "200");
    EXPECT_DOUBLE_EQ(height(YS::kDescription), 80);
    EXPECT_DOUBLE_EQ(height(YS::kNotice), 250);
    EXPECT_FALSE(refreshing());

    // An empty text is no height at once; a page that answers nonsense gets none.
    reload(couponReply({{"description", ""}}));
    // An empty description sets webheight1 to 0 before any page answers.
    EXPECT_DOUBLE_EQ(screen->webheight1(), 0);
    measure("0", "-5");
    // The notice page's "-5" is taken as height 0, so the row keeps only its fixed 50. The page
    // still holds the notice HTML.
    EXPECT_DOUBLE_EQ(height(YS::kNotice), 50);
    EXPECT_EQ(screen->htmlMeasure().webView(YouhuiHtmlMeasure::kNotice)->document().html, "<p>须知</p>");
}

TEST_F(YouhuiDetailTest, StoreRowsAreMeasuredAgainForEveryReply) {
    open(couponReply());
    OtherMerchat outlet;
    outlet.setAddress("大街0号");
    // A store row's expected height is taken from a fresh OtherMerchantCell filled with the same
    // address.
    const double shortRow = OtherMerchantCell().setCellContent(outlet);
    EXPECT_DOUBLE_EQ(height(YS::kBranches), shortRow);
    std::string longAddress;
    for (int i = 0; i < 60; ++i) longAddress += "长";
    // Only store 0's address grows, and 60 characters is enough to wrap, so row 0 must be measured
    // again on reload.
    reload(couponReply({}, {{"other_supplier_location", couponStores(2, longAddress)}}));
    outlet.setAddress(longAddress);
    const double longRow = OtherMerchantCell().setCellContent(outlet);
    ASSERT_GT(longRow, shortRow);
    EXPECT_DOUBLE_EQ(height(YS::kBranches), longRow) << "row 0 kept the height of the store it showed before";
}

TEST_F(YouhuiDetailTest, TheClaimBarFollowsTheScrollAroundItsThreshold) {
    // Five stores and five comments make the table tall enough to scroll to 300.
    open(couponReply({}, {{"other_supplier_location", couponStores(5)}, {"dp_list", couponComments(5)}}));
    auto onScreen = [&] { return screen->buyBottomView()->superview() == screen->view(); };
    EXPECT_FALSE(onScreen()) << "not over the head row";
    struct Step {
        double y;
        // Each step gives the offset and whether the bar is then shown. Scrolling down, the bar
        // appears past 220 and stays at 220. Scrolling up, it goes at 219 and stays gone at 220.
        // It returns at 220.5 and goes at 0. At exactly 220 it keeps its previous state.
        bool shown;
    } steps[] = {{221, true}, {220, true}, {219, false}, {220, false}, {220.5, true}, {0, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.y);
        table().setContentOffset(Point(0, step.y));
        EXPECT_EQ(onScreen(), step.shown);
    }
    table().setContentOffset(Point(0, 300));
    EXPECT_EQ(screen->view()->subviews().back(), screen->buyBottomView()) << "the bar lies over the table";
    EXPECT_EQ(screen->claimButton()->currentTitle(), "领取");
}

TEST_F(YouhuiDetailTest, ClaimingSignedOutPushesTheSignInScreenAndSendsNothing) {
    open(couponReply());
    const std::size_t before = server.requestCount();
    // A signed-out claim pushes the sign-in screen with a back button, and no request reaches the
    // server.
    screen->claimButton()->sendActions(ControlEvent::TouchUpInside);
    auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isShowBack());
    settle();
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(YouhuiDetailTest, AClaimShowsTheServersWordsAndReloadsOnceAfterTheAlert) {
    signIn();
    open(couponReply());
    measure("10", "10");
    // The claim answer has status 0, yet its info is still shown as the alert. The detail reply is
    // replaced first so the reload after the claim can be told apart by total_num 499.
    server.reply("youhui", "download_youhui", {{"status", 0}, {"info", "您已领取过该优惠券"}});
    server.reply("youhui", "index", couponReply({{"total_num", 499}}));
    const std::size_t loads = detailRequests();
    auto head = std::dynamic_pointer_cast<YouhuiDetailCell0>(cellAt(YS::kHead));
    ASSERT_TRUE(head);
    head->receiveButton()->sendActions(ControlEvent::TouchUpInside);
    // A progress HUD shows while the claim request is out and is hidden once the alert appears.
    EXPECT_TRUE(ProgressHUD::HUDForView(screen->view()));
    settle();
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("act", ""), "download_youhui");
    EXPECT_EQ(sent.value("data_id", ""), "71");
    EXPECT_EQ(alert(), "您已领取过该优惠券");
    EXPECT_FALSE(ProgressHUD::HUDForView(screen->view()) && ProgressHUD::HUDForView(screen->view())->isShowing());

    // At 0.05 s no reload has been sent. After the rest of the tenth of a second, plus time for
    // the answer, exactly one detail load follows.
    advance(0.05);
    settle();
    EXPECT_EQ(detailRequests(), loads) << "the reload waits its tenth of a second";
    advance(0.05);
    settle();
    advance(1);
    settle();
    EXPECT_EQ(detailRequests(), loads + 1);
    EXPECT_EQ(screen->youhui()->total_num(), 499);
}

TEST_F(YouhuiDetailTest, AClaimIsNeitherCancelledByAReloadNorReplayedFromTheCache) {
    signIn();
    open(couponReply());
    server.reply("youhui", "download_youhui", {{"status", 1}, {"info", "领取成功"}});
    // loadNetData runs while the claim is still out. The claim's alert must still appear
    // afterwards.
    screen->receiveAction();
    screen->loadNetData();
    settle();
    EXPECT_EQ(alert(), "领取成功") << "the pull-down ended the claim";
    AlertView::dismissAllForTesting();
    advance(1);
    settle();

    // The same claim again with the server gone wrong: no stored success stands in for the answer.
    server.hostile("youhui", "download_youhui", HostileReply::Kind::Html500);
    const std::size_t loads = detailRequests();
    screen->receiveAction();
    settle();
    EXPECT_EQ(alert(), "服务器访问失败");
    advance(1);
    settle();
    EXPECT_EQ(detailRequests(), loads) << "no answer, no reload";
}

TEST_F(YouhuiDetailTest, AReplyWithoutTheCouponKeepsTheOneShown) {
    open(couponReply());
    measure("10", "10");
    // The coupon object shown before the bad replies must stay the same pointer after each of
    // them.
    const auto shown = screen->youhui();
    struct Case {
        json reply;
        std::string alert;
    } cases[] = {
        {{{"status", 0}, {"info", "该优惠券已下架"}, {"dp_list", couponComments(5)}}, "该优惠券已下架"},
        {{{"status", 0}}, "服务器访问失败"},
        {{{"youhui_info", "71"}, {"info", ""}}, "服务器访问失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        reload(c.reply);
        EXPECT_EQ(alert(), c.alert);
        EXPECT_EQ(screen->youhui(), shown);
        EXPECT_EQ(rows(YS::kComments), 2);
        EXPECT_EQ(rows(YS::kHead), 1);
        EXPECT_FALSE(refreshing());
        AlertView::dismissAllForTesting();
    }
}

TEST_F(YouhuiDetailTest, RowsLeadToAStoreTheCommentsAndThePhotos) {
    // The id is given as the number 7100. The comment list must receive it as the text "7100".
    open(couponReply({{"id", 7100}}, {{"dp_list", couponComments(3)}}));
    auto branch = std::dynamic_pointer_cast<OtherMerchantCell>(cellAt(YS::kBranches, 1));
    ASSERT_TRUE(branch);
    // Store row 1 is couponStores' id 501.
    branch->goDetail();
    auto store = std::dynamic_pointer_cast<MerchantDetailsController>(nav->topViewController());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->merchantId(), 501);
    nav->popViewControllerAnimated(false);

    table().tapRow(IndexPath(YS::kCommentList, 0));
    auto comments = std::dynamic_pointer_cast<CommentListController>(nav->topViewController());
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->myId(), "7100") << "the coupon's id as the server gave it";
    EXPECT_EQ(comments->myTypeStr(), "youhui");
    nav->popViewControllerAnimated(false);

    // Comment "2", photo "1" opens the browser at index 1, which shows the full-size picture o21
    // and not the thumbnail.
    screen->clickImage("2", "1");
    auto browser = std::dynamic_pointer_cast<PhotoBrowser>(screen->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->currentIndex(), 1);
    EXPECT_EQ(browser->photoAddresses().at(1), couponPicture("o21"));
}

}  // namespace
}  // namespace norvi

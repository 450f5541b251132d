// The goods detail's actions against the test server: collect and affiliate replies by sign-in status,
// collecting while signed out, the affiliate bar's confirmations, and the comments' photos.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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
using GoodsDetailActionsTest = GoodsDetailFixture;

// The collect and affiliate replies by sign-in status: what shows and whether the user stays signed in, in
// memory and in the stored settings.
TEST_F(GoodsDetailActionsTest, CollectAndAffiliateRepliesPerSignInStatus) {
    // Pushed means a login pushed onto the screen's own navigation stack. Presented and
    // Revalidation mean a login shown at the top of a presented navigation controller.
    enum class Login { None, Presented, Revalidation, Pushed };
    struct Case {
        const char* name;
        json reply;
        std::string icon, toast, alert;
        Login login;
        // cleared means the sign-in is gone in memory and in storage. reloads means a request
        // follows the reply.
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
    // The cases show that the icon follows is_collect only for add_collect replies, where any
    // nonzero value counts as collected. An affiliate reply that is signed out shows a fixed alert
    // instead of its info and pushes the login rather than presenting it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case signs in again, since the signed-out cases clear the user.
        signIn();
        // The screen opens with is_collect 1, so the collected icon is what any reply that leaves
        // it alone is checked against.
        open(detailReply({{"is_collect", 1}}));
        const std::size_t before = server.requestCount();
        // The reply is handed straight to requestDone with no network, so only its ctl and act
        // tell which request it answers.
        screen->requestDone(&c.reply, nullptr);
        EXPECT_EQ(collectIcon(), c.icon);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(alert(), c.alert);
        auto presented = std::dynamic_pointer_cast<NavigationController>(screen->presentedViewController());
        auto presentedLogin =
            presented ? std::dynamic_pointer_cast<LoginController>(presented->topViewController()) : nullptr;
        auto pushed = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
        // A pushed login is checked first, then a presented one, which is split by its
        // revalidation flag.
        const Login login = pushed                                               ? Login::Pushed
                            : presentedLogin && presentedLogin->isRevalidation() ? Login::Revalidation
                            : presentedLogin                                     ? Login::Presented
                                                                                 : Login::None;
        EXPECT_EQ(login, c.login);
        if (pushed) {
            EXPECT_TRUE(pushed->isShowBack());
        }
        EXPECT_EQ(!app().is_login(), c.cleared);
        // The stored user_name in sys_conf must be empty exactly when the sign-in is cleared.
        const auto storedName = DB::initNorviDb(false)->stringForQuery("select val from sys_conf where name = ?",
                                                                       {std::string("user_name")});
        EXPECT_EQ(storedName.value_or("") == "", c.cleared);
        // Resetting the globals drops in-memory state, so session_id is read back from storage.
        GlobalVariables::resetForTesting();
        EXPECT_EQ(app().session_id().value_or("") == "", c.cleared) << "as stored";
        settle();
        // Only the accepted affiliate addition sends a further request.
        EXPECT_EQ(server.requestCount() > before, c.reloads);
        AlertView::dismissAllForTesting();
        if (screen->presentedViewController()) screen->dismissViewController(false);
        // The clock moves on so timed effects from this case do not carry into the next.
        advance(3);
    }
}

// While signed out, collecting pushes a login that shows its back button and sends nothing. After
// signing in, the same tap sends add_collect for goods 57.
TEST_F(GoodsDetailActionsTest, CollectSendsWhenSignedInAndOtherwiseAsksToSignIn) {
    open(detailReply());
    std::size_t before = server.requestCount();
    screen->collectBtn()->sendActions(ControlEvent::TouchUpInside);
    auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isShowBack());
    settle();
    EXPECT_EQ(server.requestCount(), before) << "nothing is sent while signed out";

    // The pushed login is popped so the screen is on top again before signing in.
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

// Every reply ends the pull-down, also an action's that comes while the load is still on its way.
TEST_F(GoodsDetailActionsTest, EveryReplyEndsThePullDown) {
    open(detailReply());
    signIn();
    std::atomic<bool> release{false};
    // Every deal request blocks until release is set, so the pulled reload stays unanswered. The
    // add_collect reply registered next still answers the collect, as the collected check shows.
    server.on("deal", "", [&](const json&, const RecordedRequest&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return detailReply();
    });
    server.reply("deal", "add_collect", {{"user_login_status", 1}, {"is_collect", 1}, {"info", "收藏成功"}});
    const std::size_t before = server.requestCount();
    table().pull();
    // The load must have reached the server before the collect is sent, so the collect's reply
    // arrives while the load is still pending.
    const bool loading = server.waitForRequests(before + 1);
    const bool refreshing = table().refreshControl()->isRefreshing();
    screen->collectBtn()->sendActions(ControlEvent::TouchUpInside);
    const bool collected = runUntil([&] { return collectIcon() == "ico_collection.png"; });
    // The pull-down is read as ended while the load is still held, so only the collect's reply can
    // have ended it.
    const bool ended = !table().refreshControl()->isRefreshing();
    // The load is released only after every flag is captured, and the expectations are checked
    // afterwards.
    release = true;
    EXPECT_TRUE(loading);
    EXPECT_TRUE(refreshing);
    EXPECT_TRUE(collected);
    EXPECT_TRUE(ended);
    settle();
    EXPECT_FALSE(table().refreshControl()->isRefreshing());
}

TEST_F(GoodsDetailActionsTest, AffiliateBarConfirmsThenChangesTheShop) {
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
        // The trace shows the two flags as one number, for example 12 for is_my_fx 1 and is_fx 2.
        SCOPED_TRACE(c.isMyFx * 10 + c.isFx);
        open(detailReply({{"is_my_fx", c.isMyFx}, {"is_fx", c.isFx}}));
        auto& bar = screen->affiliateBar();
        EXPECT_EQ(bar.isShown(), c.title != nullptr);
        // A shown bar adds 60 to the table's bottom content inset and to its indicator inset.
        EXPECT_DOUBLE_EQ(table().contentInset().bottom, c.title ? 60 : 0);
        EXPECT_DOUBLE_EQ(table().scrollIndicatorInsets().bottom, c.title ? 60 : 0);
        if (!c.title) continue;
        EXPECT_EQ(bar.fxBtn()->currentTitle(), c.title);

        // "取消" sends nothing; "确定" sends the change under the overlay, which its reply takes away.
        const std::size_t before = server.requestCount();
        bar.fxBtn()->sendActions(ControlEvent::TouchUpInside);
        ASSERT_EQ(alert(), c.question);
        // Button 0 of the confirmation cancels, and no request follows.
        AlertView::visibleAlerts().back()->tapButton(0);
        settle();
        EXPECT_EQ(server.requestCount(), before);
        // The queued reply refuses the change with status 0, so only its info shows as a toast and
        // no reload is expected.
        server.reply("uc_fx", c.act, {{"user_login_status", 1}, {"status", 0}, {"info", "稍后再试"}});
        bar.fxBtn()->sendActions(ControlEvent::TouchUpInside);
        // Button 1 confirms, and the overlay is up at once, before the reply comes.
        AlertView::visibleAlerts().back()->tapButton(1);
        auto overlay = ProgressHUD::HUDForView(screen->view());
        ASSERT_TRUE(overlay && overlay->isShowing());
        answered(before + 1);
        EXPECT_EQ(server.lastRequest().dict().value("act", ""), c.act);
        EXPECT_EQ(server.lastRequest().dict().value("deal_id", ""), "57");
        EXPECT_FALSE(overlay->isShowing());
        EXPECT_EQ(toast(), "稍后再试");
        // The clock moves on so the toast from this case does not carry into the next.
        advance(3);
    }
    // A later reply without either flag takes the bar away and the insets with it.
    open(detailReply({{"is_my_fx", 1}}));
    // The reload with the default reply is checked to hide the bar and reset the inset.
    reload(detailReply());
    EXPECT_FALSE(screen->affiliateBar().isShown());
    EXPECT_DOUBLE_EQ(table().contentInset().bottom, 0);
}

// Only row 0's comment has photos, two of them. Indices 0 and 1 open that photo. Other rows, an
// index past the end, text that is not a number, a negative index and empty input all open
// nothing.
TEST_F(GoodsDetailActionsTest, ACommentPhotoOpensThatCommentsPhotos) {
    open(detailReply());
    struct Case {
        const char* row;
        const char* index;
        std::string opened;  // "" for nothing
    } cases[] = {
        {"0", "1", detailPicture("first1")},
        {"0", "0", detailPicture("first0")},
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
            // The browser is closed so the next case starts with nothing presented.
            browser->close(false);
        }
    }
}

}  // namespace
}  // namespace norvi

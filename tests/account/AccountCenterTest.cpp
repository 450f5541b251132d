// The account centre against the test server: the summary and the sign-in rules of its reply, the badge,
// the sections, where every row and head action leads, and the sign-in push while nobody is signed in.

#include "account/AccountCenterFixture.h"
#include "account/LoginController.h"
#include "affiliate/SwitchdeckController.h"
#include "core/ImageViewNetstash.h"
#include "core/SysConfig.h"
#include "orders/PaymentedOrderListController.h"
#include "orders/PendingPaymentOrderListController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "support/PictureServer.h"

namespace norvi::accountcentre {
namespace {

using AccountCenterTest = AccountCenterFixture;

TEST_F(AccountCenterTest, SummaryFillsTheHeadRowAndIsAskedOnEveryAppearance) {
    signIn();
    // The balance arrives as a number, not a string, and the head row shows it as "1234.5".
    open(summaryReply({{"user_money_format", 1234.5}}));
    ASSERT_EQ(requestsFor("user_center"), 1u);
    const auto sent = server.lastRequest();
    // The default comes back only when the key is absent, so any act value at all fails the check.
    EXPECT_EQ(sent.dict().value("act", "(none)"), "(none)") << "the summary carries no act";
    EXPECT_EQ(sent.dict().value("sess_id", ""), "s1");

    EXPECT_EQ(screen->accountCenter().describe(),
              "AccountCenter{user_name='amy', user_money_format='1234.5', user_score=88, coupon_count=3, "
              "youhui_count=4, user_avatar=''}");
    auto h = head();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->userNameLable()->text(), "amy");
    EXPECT_EQ(h->moneyLable()->text(), "1234.5") << "a number balance goes through the money reader";
    EXPECT_EQ(h->scoreLabel()->text(), "88");
    EXPECT_EQ(h->coupon_countLable()->text(), "3");
    EXPECT_EQ(h->youhuiLable()->text(), "4");
    EXPECT_TRUE(h->indicatorView()->isHidden());
    EXPECT_TRUE(h->indicatorView2()->isHidden());
    EXPECT_EQ(alert(), "(none)");

    // Back from a pushed screen: asked again, and the head row shows the new summary.
    screen->goItemDetail("3");
    server.reply("user_center", "*", summaryReply({{"user_name", "amy2"}, {"user_money_format", "¥0"}}));
    // Counting before the pop makes answered wait for the request that the reappearance sends.
    const std::size_t before = server.requestCount();
    nav->popViewControllerAnimated(false);
    answered(before + 1);
    EXPECT_EQ(requestsFor("user_center"), 2u);
    EXPECT_EQ(head()->userNameLable()->text(), "amy2");
    EXPECT_EQ(head()->moneyLable()->text(), "¥0");
}

TEST_F(AccountCenterTest, SummaryReplyBySignInStatusThenStatus) {
    enum class Then { Applied, Told, SignedOut, Revalidation, Nothing };
    struct Case {
        const char* name;
        json status;
        json loginStatus;  // null: the key is left out
        Then then;
    } cases[] = {
        {"accepted", 1, 1, Then::Applied},
        {"failed for a signed-in user: told, user kept", 0, 1, Then::Told},
        {"failed with an odd status: told, user kept", 5, 1, Then::Told},
        {"signed out by the server", 1, 0, Then::SignedOut},
        {"no sign-in status counts as signed out", 1, nullptr, Then::SignedOut},
        {"failed and signed out", 0, 0, Then::SignedOut},
        {"re-validation", 1, 2, Then::Revalidation},
        {"failed while asking re-validation", 0, 2, Then::Revalidation},
        {"an unknown sign-in status", 1, 3, Then::Nothing},
    };
    // Each case signs in and opens with an accepted summary, then reloads with the case's reply.
    // The reply's user_name "changed" reveals whether it was applied.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        shell->signOuts = 0;
        // The "info" text is what an alert shows when the reply is refused or signs the user out.
        json reply = summaryReply({{"status", c.status}, {"info", "会话说明"}, {"user_name", "changed"}});
        if (c.loginStatus.is_null())
            reply.erase("user_login_status");
        else
            reply["user_login_status"] = c.loginStatus;
        open(summaryReply());
        reload(reply);

        // By the cases: status 1 with sign-in 1 is applied. Any other status with sign-in 1 is
        // told and keeps the user. Sign-in 0, or a missing sign-in status, is told and signs out
        // once whatever the status. Sign-in 2 presents a re-validation sign-in with no alert. 3
        // does nothing.
        const bool applied = c.then == Then::Applied;
        EXPECT_EQ(screen->accountCenter().user_name(), applied ? "changed" : "amy");
        const bool told = c.then == Then::Told || c.then == Then::SignedOut;
        EXPECT_EQ(alert(), told ? "会话说明" : "(none)");
        const bool out = c.then == Then::SignedOut;
        EXPECT_EQ(app().is_login(), !out);
        EXPECT_EQ(app().session_id(), out ? "" : "s1");
        EXPECT_EQ(shell->signOuts, out ? 1 : 0);
        auto presented = std::dynamic_pointer_cast<NavigationController>(screen->presentedViewController());
        if (c.then == Then::Revalidation) {
            ASSERT_TRUE(presented);
            auto login = std::dynamic_pointer_cast<LoginController>(presented->topViewController());
            ASSERT_TRUE(login);
            EXPECT_TRUE(login->isRevalidation());
        } else {
            EXPECT_FALSE(presented);
        }
        // Restarts the fixture so the next case begins with a fresh screen, stack and server
        // state.
        TearDown();
        SetUp();
    }
}

TEST_F(AccountCenterTest, NoReplyIsToldAndTheTableKeepsItsData) {
    signIn();
    open();
    // The failure is set only after open, so the first summary still fills the head row.
    server.hostile("user_center", "*", HostileReply::Kind::Html500);
    const std::size_t before = server.requestCount();
    screen->loadNetData();
    answered(before + 1);
    EXPECT_EQ(alert(), "服务器访问失败");
    EXPECT_EQ(head()->userNameLable()->text(), "amy");
    EXPECT_TRUE(app().is_login());
}

TEST_F(AccountCenterTest, BadgeCountsGoodsWaitingForARating) {
    signIn();
    open(summaryReply({{"wait_dp_count", 3}}));
    const auto& badge = screen->commentCountLabel();
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->text(), "待评价 3");
    // The badge sits at x 200 on the paid-orders row.
    EXPECT_EQ(badge->frame(), Rect(200, 12, 80, 26));
    EXPECT_EQ(badge->borderWidth(), 0.6);
    EXPECT_EQ(badge->superview(), cellAt(ACS::kPaymented)->contentView()) << "on the paid-orders row";

    // A refused reply leaves the badge as it was, even though its count is 0.
    reload(summaryReply({{"status", 0}, {"wait_dp_count", 0}}));  // not accepted: the badge stays
    EXPECT_FALSE(badge->isHidden());
    // Closes the failure alert raised by the refused reply, so it does not stay up for the next
    // reloads.
    AlertView::dismissAllForTesting();
    // Counts given as strings are read too: "0" hides the badge and "12" shows it.
    reload(summaryReply({{"wait_dp_count", "0"}}));
    EXPECT_TRUE(badge->isHidden());
    reload(summaryReply({{"wait_dp_count", "12"}}));
    EXPECT_EQ(badge->text(), "待评价 12");
}

TEST_F(AccountCenterTest, SectionsWithAndWithoutTheAffiliateRow) {
    struct Row {
        int section;
        const char* title;
        const char* reuseId;
        double lineX;
        Rect icon;
    };
    const Row rows[] = {
        {ACS::kPendingPayment, "待付款订单", "CellIdentifier2", 15, Rect(15, 15, 20, 20)},
        {ACS::kPaymented, "已付款订单", "CellIdentifier3", 0, Rect(15, 15, 20, 20)},
        {ACS::kCollection, "我的收藏", "CellIdentifier5", 15, Rect(15, 15, 20, 20)},
        {ACS::kEvents, "我的活动", "CellIdentifier6", 15, Rect(15, 15, 20, 20)},
        {ACS::kLuckDraws, "我的抽奖", "CellIdentifier7", 15, Rect(15, 15, 20, 20)},
        {ACS::kComments, "我的点评", "CellIdentifier8", 0, Rect(15, 15, 20, 20)},
        {ACS::kAffiliate, "分销管理", "CellIdentifier9", 15, Rect(15, 14, 19, 22)},
        {ACS::kShopCart, "购物车", "CellIdentifier10", 0, Rect(15, 15, 20, 20)},
    };
    // Only is_fx 1 shows the affiliate row; 0 and 2 leave its section empty.
    for (int is_fx : {0, 1, 2}) {
        SCOPED_TRACE("is_fx " + std::to_string(is_fx));
        signIn();
        app().sysCfg().setIs_fx(is_fx);
        open();
        ASSERT_EQ(table().numberOfSections(), 10);
        for (int s = 0; s < 10; ++s) {
            // Every section has one row, except the affiliate section when it is hidden.
            const int expected = s == ACS::kAffiliate && is_fx != 1 ? 0 : 1;
            EXPECT_EQ(table().numberOfRowsInSection(s), expected) << "section " << s;
        }
        EXPECT_EQ(table().rectForRowAtIndexPath(IndexPath(ACS::kHead, 0)).height(), 160);
        EXPECT_EQ(table().rectForRowAtIndexPath(IndexPath(ACS::kSpacer, 0)).height(), 20);
        // 10-point gaps follow the paid-orders and comments rows, closing their groups; rows
        // inside a group, like collection, have none.
        EXPECT_EQ(table().rectForFooterInSection(ACS::kPaymented).height(), 10);
        EXPECT_EQ(table().rectForFooterInSection(ACS::kComments).height(), 10);
        EXPECT_EQ(table().rectForFooterInSection(ACS::kCollection).height(), 0);
        // Without the affiliate row the cart row follows the comments' gap directly.
        const double afterComments = table().rectForFooterInSection(ACS::kComments).maxY();
        // With is_fx 1, the 50-point affiliate row lies between the comments gap and the cart,
        // moving the cart down by 50.
        EXPECT_EQ(table().rectForRowAtIndexPath(IndexPath(ACS::kShopCart, 0)).y(),
                  afterComments + (is_fx == 1 ? 50 : 0));
        for (const auto& r : rows) {
            if (r.section == ACS::kAffiliate && is_fx != 1) continue;
            SCOPED_TRACE(r.title);
            EXPECT_EQ(table().rectForRowAtIndexPath(IndexPath(r.section, 0)).height(), 50);
            auto cell = std::dynamic_pointer_cast<AccountCenterCell>(cellAt(r.section));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->reuseIdentifier(), r.reuseId);
            EXPECT_EQ(cell->titleBtn()->titleForState(ControlState::Normal), r.title);
            // A line at 0 marks the last row of a group: paid orders, comments and cart. The
            // others are indented by 15.
            EXPECT_EQ(cell->lineView()->frame().x(), r.lineX);
            // The affiliate icon is 19 by 22, so centring puts it at y 14.
            EXPECT_EQ(cell->iconImg()->frame(), r.icon);
            // A row's text is its section number, the same text goItemDetail takes.
            EXPECT_EQ(cell->rowStr(), std::to_string(r.section));
            EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
            EXPECT_EQ(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AccountCenterTest, EveryRowAndHeadActionOpensItsScreen) {
    struct Case {
        const char* name;
        std::function<void()> tap;
        const char* opens;
    };
    signIn();
    app().sysCfg().setIs_fx(1);
    open();
    // Rows 1, 2, 7 and 8 are reached through their cells' buttons. Rows 3 to 6 call goItemDetail
    // with the text their cells would hand over. Texts 0, 9 and a non-number push nothing, so the
    // centre stays on top.
    const Case cases[] = {
        {"row 1", [this] { std::dynamic_pointer_cast<AccountCenterCell>(cellAt(1))->titleBtn()->tap(); },
         "PendingPaymentOrderListController"},
        {"row 2", [this] { std::dynamic_pointer_cast<AccountCenterCell>(cellAt(2))->titleBtn()->tap(); },
         "PaymentedOrderListController"},
        {"row 3", [this] { screen->goItemDetail("3"); }, "MyCollectionController"},
        {"row 4", [this] { screen->goItemDetail("4"); }, "MyEventController"},
        {"row 5", [this] { screen->goItemDetail("5"); }, "LuckDrawListController"},
        {"row 6", [this] { screen->goItemDetail("6"); }, "MyCommentListController"},
        {"row 7", [this] { std::dynamic_pointer_cast<AccountCenterCell>(cellAt(7))->titleBtn()->tap(); },
         "SwitchdeckController"},
        {"row 8", [this] { std::dynamic_pointer_cast<AccountCenterCell>(cellAt(8))->titleBtn()->tap(); },
         "ShopCartController"},
        {"vouchers", [this] { head()->couponButton()->tap(); }, "MyCouponController"},
        {"discount coupons", [this] { head()->youhuiButton()->tap(); }, "MyYhListController"},
        {"account settings", [this] { head()->userCenterButton()->tap(); }, "ChangeUserInfoController"},
        {"更多",
         [this] {
             // The right bar item of the centre holds the "更多" button.
             auto more = std::dynamic_pointer_cast<Button>(screen->navigationItem().rightBarButtonItem()->customView());
             ASSERT_TRUE(more);
             EXPECT_EQ(more->frame(), Rect(0, 0, 50, 28));
             EXPECT_EQ(more->currentTitle(), "更多");
             more->tap();
         },
         "MoreController"},
        {"row text 0", [this] { screen->goItemDetail("0"); }, "AccountCenterController"},
        {"row text 9", [this] { screen->goItemDetail("9"); }, "AccountCenterController"},
        {"row text not a number", [this] { screen->goItemDetail("x"); }, "AccountCenterController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.tap();
        EXPECT_EQ(top(), c.opens);
        // Pops only when something was pushed, so each case starts from the centre.
        if (nav->viewControllers().size() > 1) nav->popToRootViewControllerAnimated(false);
        // Lets the pop finish before the next case taps.
        settle();
    }
    // The two order lists also get their titles, and the unpaid list its nib name, when they are
    // pushed.
    screen->goItemDetail("1");
    auto unpaid = std::dynamic_pointer_cast<PendingPaymentOrderListController>(nav->topViewController());
    ASSERT_TRUE(unpaid);
    EXPECT_EQ(unpaid->titleStr(), "待付款订单");
    EXPECT_EQ(unpaid->nibName(), "PendingPaymentOrderListController");
    nav->popToRootViewControllerAnimated(false);
    screen->goItemDetail("2");
    auto paid = std::dynamic_pointer_cast<PaymentedOrderListController>(nav->topViewController());
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->titleStr(), "已付款订单");
    nav->popToRootViewControllerAnimated(false);
    settle();
}

TEST_F(AccountCenterTest, AffiliateCentreIsFourStyledStacks) {
    signIn();
    app().sysCfg().setIs_fx(1);
    open();
    // Pushes a deck of four tab stacks, each rooted at one of the affiliate screens.
    screen->setupViewControllers();
    auto deck = std::dynamic_pointer_cast<SwitchdeckController>(nav->topViewController());
    ASSERT_TRUE(deck);
    const char* roots[] = {"MyDistributionController", "MarketDistributionController",
                           "DistributionWithdrawalsController", "RecommendController"};
    // Each tab's pictures are named from its word plus "_selected" or "_normal".
    const char* icons[] = {"first", "second", "third", "four"};
    ASSERT_EQ(deck->viewControllers().size(), 4u);
    ASSERT_EQ(deck->tabBar()->items().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(roots[i]);
        auto stack = std::dynamic_pointer_cast<NavigationController>(deck->viewControllers()[i]);
        ASSERT_TRUE(stack);
        // The class name shows each tab holds a plain navigation stack.
        EXPECT_EQ(stack->className(), "NavigationController") << "a plain stack";
        ASSERT_EQ(stack->viewControllers().size(), 1u);
        EXPECT_EQ(stack->topViewController()->className(), roots[i]);
        const auto& item = *deck->tabBar()->items()[i];
        EXPECT_EQ(item.selectedTitleAttributes.font, Font("Helvetica", 12));
        EXPECT_EQ(item.unselectedTitleAttributes.font, Font("Helvetica", 12));
        EXPECT_EQ(item.selectedTitleAttributes.color, Color(0.988, 0.435, 0.0275));
        EXPECT_EQ(item.unselectedTitleAttributes.color, Color::gray(0.4));
        ASSERT_TRUE(item.selectedImage);
        EXPECT_EQ(item.selectedImage->name(), std::string(icons[i]) + "_selected");
        ASSERT_TRUE(item.unselectedImage);
        EXPECT_EQ(item.unselectedImage->name(), std::string(icons[i]) + "_normal");
        ASSERT_TRUE(item.selectedBackgroundImage);
        EXPECT_EQ(item.selectedBackgroundImage->name(), "tabbar_selected_background");
    }
    nav->popToRootViewControllerAnimated(false);
    settle();
}

// Records the class and animation flag of every screen the stack is about to show.
class PushRecorder : public NavigationControllerDelegate {
public:
    std::vector<std::pair<std::string, bool>> shown;
    void willShowViewController(NavigationController&, ViewController& vc, bool animated) override {
        shown.emplace_back(vc.className(), animated);
    }
};

TEST_F(AccountCenterTest, SignedOutEveryAppearancePushesTheSignInScreen) {
    auto recorder = std::make_shared<PushRecorder>();
    // Nobody is signed in, so open neither sends nor waits for a summary.
    open();
    nav->setDelegate(recorder);
    // The first appearance came before the recorder: the sign-in screen is already up.
    EXPECT_EQ(top(), "LoginController");
    EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
    // Each pop of the sign-in screen shows the centre again, and its appearance pushes the sign-in
    // screen once more.
    for (int visit = 0; visit < 2; ++visit) {
        nav->popViewControllerAnimated(false);
        EXPECT_EQ(top(), "LoginController") << "pushed again on coming back";
    }
    // Only the pushes seen after the recorder was set are checked.
    for (const auto& [name, animated] : recorder->shown) {
        if (name == "LoginController") {
            EXPECT_FALSE(animated) << "the sign-in screen is pushed without animation";
        }
    }
    // No summary is asked for while nobody is signed in.
    EXPECT_EQ(requestsFor("user_center"), 0u);

    // Signed in on the sign-in screen: back on the centre it loads.
    signIn();
    nav->popViewControllerAnimated(false);
    // This is the first summary request of the test, so the wait is for a count of 1.
    answered(1);
    EXPECT_EQ(top(), "AccountCenterController");
    EXPECT_EQ(requestsFor("user_center"), 1u);
}

TEST_F(AccountCenterTest, ScrollingTenPointsPullsTheBottomInsetIn) {
    signIn();
    open();
    // An offset of 9.5 is below the 10-point threshold, so the inset stays empty.
    table().setContentOffset(Point(0, 9.5));
    screen->scrollViewDidScroll(table());
    EXPECT_EQ(table().contentInset(), EdgeInsets());
    // At 10 the bottom inset becomes -10.
    table().setContentOffset(Point(0, 10));
    screen->scrollViewDidScroll(table());
    EXPECT_EQ(table().contentInset(), EdgeInsets(0, 0, -10, 0));
    table().setContentOffset(Point(0, 0));
    screen->scrollViewDidScroll(table());
    EXPECT_EQ(table().contentInset(), EdgeInsets(0, 0, -10, 0)) << "nothing sets it back";
}

// The head row shows the avatar of the summary it was last filled with. A summary without an address puts
// the resting picture back, so a user without an avatar never sees the one of the user before, not even one
// whose download was still on its way.
TEST_F(AccountCenterTest, AnEmptyAvatarAddressPutsTheRestingPictureBack) {
    // The two pictures are 7 and 9 wide, so the one on show can be told apart by its width.
    PictureServer pictures;
    pictures.serve("/amy.png", solidPng(7, 7, 200, 0, 0));
    pictures.serve("/late.png", solidPng(9, 9, 0, 200, 0));
    const auto shownWidth = [&] {
        auto image = head()->headImg()->image();
        return image ? image->size().width : 0.0;
    };
    // The resting picture's width is what an empty address should show.
    const double resting = Image::named("mc_default_avatar.png")->size().width;
    signIn();
    open(summaryReply({{"user_avatar", pictures.url("/amy.png")}}));
    // The download is asynchronous, so the test waits until the 7-wide picture is shown.
    ASSERT_TRUE(runUntil([&] { return shownWidth() == 7; }));

    // The base reply carries an empty avatar address.
    reload(summaryReply({{"user_name", "bob"}}));
    EXPECT_EQ(shownWidth(), resting) << "no address: the resting picture, not the last user's";

    // The summary is answered while the picture is held, so the fixture's wait for every reply is not used.
    pictures.hold("/late.png");
    // The summary names the held picture, and the wait is for the server to see that request while
    // the head row still shows the resting picture.
    server.reply("user_center", "*", summaryReply({{"user_avatar", pictures.url("/late.png")}}));
    screen->loadNetData();
    ASSERT_TRUE(runUntil([&] { return pictures.hits("/late.png") == 1 && shownWidth() == resting; }));
    // The next summary has an empty address; the wait is only until the model holds it.
    server.reply("user_center", "*", summaryReply());
    screen->loadNetData();
    ASSERT_TRUE(runUntil([&] { return screen->accountCenter().user_avatar().empty(); }));
    // Lets the held download finish after its address has been replaced.
    pictures.release("/late.png");
    // Another view asking for the same picture learns when the held download has ended.
    auto probe = std::make_shared<ImageView>(Rect(0, 0, 9, 9));
    ImageViewNetstash::setImageWithURL(probe, pictures.url("/late.png"), nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return probe->image() != nullptr; }));
    // Lets any work queued by the finished download run before the head row is checked.
    settle();
    EXPECT_EQ(shownWidth(), resting) << "a download that ends after the address went lands nowhere";
    // Shuts the picture server down before the fixture's teardown.
    pictures.stop();
}

}  // namespace
}  // namespace norvi::accountcentre

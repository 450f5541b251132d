// Where the affiliate centre's tabs show their content, pushed inside the shell as the account centre opens
// it: each tab's first row below the navigation bar on first show and after a screen it opened returns, and
// the centre's own bar inside the screen, with the client's bar styling and with plain translucent bars.

#include <gtest/gtest.h>

#include "affiliate/AffiliateCentreFixture.h"
#include "affiliate/DistributionRecommendController.h"
#include "affiliate/DistributionWithdrawalsController.h"
#include "affiliate/MarketDistributionController.h"
#include "affiliate/MyDistributionController.h"
#include "affiliate/RecommendController.h"
#include "affiliate/WithdrawalsLogController.h"
#include "core/MainController.h"
#include "deals/GoodsDetailController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "widgets/ListTabs.h"

namespace norvi {
namespace {

using json = nlohmann::json;

Rect inWindow(const View& view) { return view.convertRectToView(view.bounds(), nullptr); }

Rect firstRowInWindow(const TableView& table) {
    auto cell = table.cellForRowAtIndexPath(IndexPath{0, 0});
    return cell ? inWindow(*cell) : Rect();
}

std::shared_ptr<ViewController> goodsDetail() {
    auto detail = std::make_shared<GoodsDetailController>();
    detail->setGoodId(std::string("5"));
    detail->setType(1);
    return detail;
}

class AffiliateCentreLayoutTest : public AffiliateCentreFixture {
protected:
    void SetUp() override {
        AffiliateCentreFixture::SetUp();
        const json page = {{"page", 1}, {"page_total", 1}};
        const json goods = json::array({{{"id", 5}, {"name", "火锅双人餐"}, {"icon", ""}, {"ud_is_effect", 1}}});
        server.reply("uc_fx", "my_fx",
                     {{"user_login_status", 1},
                      {"user_data", {{"user_name", "amy"}, {"fx_money", "128.50"}}},
                      {"item", goods},
                      {"page", page}});
        server.reply("uc_fx", "deal_fx", {{"user_login_status", 1}, {"item", goods}, {"page", page}});
        server.reply("uc_fxwithdraw", "index", {{"user_login_status", 1}, {"fxmoney", 128.5}, {"list", json::array()}});
        server.reply("uc_fxinvite", "index",
                     {{"user_login_status", 1},
                      {"fxmoney", 12.5},
                      {"list", json::array({{{"id", 1}, {"user_name", "bob"}, {"money", "3"}, {"r_id", 0}}})},
                      {"page", page}});
    }
    void TearDown() override {
        AlertView::dismissAllForTesting();
        outer.reset();
        shell.reset();
        AffiliateCentreFixture::TearDown();
    }
    // The shell as at launch, the centre pushed on its first tab's stack (which reaches the screen's bottom
    // edge while a screen is pushed over its root, as the shell hides its dock).
    void openInShell(bool styled) {
        shell = std::make_shared<MainController>();
        showAsRoot(shell);
        if (!styled) NavigationBar::resetAppearanceForTesting();
        deck = std::dynamic_pointer_cast<SwitchdeckController>(AdJump::affiliateCentre());
        outer = std::dynamic_pointer_cast<NavigationController>(shell->childViewControllers().at(0));
        outer->pushViewController(deck, true);
        settle();
    }
    void checkBar() {
        const Rect bar = inWindow(*deck->tabBar());
        EXPECT_EQ(bar, Rect(0, 568 - 49 - 8, 320, 49));
        EXPECT_LE(bar.maxY(), 568);
        EXPECT_EQ(inWindow(*outer->view()), Rect(0, 0, 320, 568)) << "the shell's stack ends at the screen's edge";
        EXPECT_EQ(inWindow(*deck->view()), Rect(0, 0, 320, 568));
    }
    // Where a screen the tab opened ends: at the screen's bottom edge, or where the centre's bar shows, at the
    // bar's top less the 8 points of content the centre's bar covers (it stands 8 points above the edge).
    void checkOpened(ViewController& opened) {
        const double bottom =
            deck->tabBar()->isHidden() ? 568 : inWindow(*deck->tabBar()).y() + SwitchdeckController::kBarLift;
        EXPECT_EQ(inWindow(*opened.view()).maxY(), bottom) << "the opened screen";
        EXPECT_LE(bottom, 568);
    }

    std::shared_ptr<MainController> shell;
    std::shared_ptr<NavigationController> outer;
};

TEST_F(AffiliateCentreLayoutTest, EachTabsFirstRowStartsBelowTheBarOnFirstShowAndOnReturn) {
    struct Tab {
        const char* name;
        int index;
        // The window frame of the first row (or first content view) a person sees.
        std::function<Rect()> firstRow;
        Rect expected;
        // Opens what the tab opens, inside its own stack.
        std::function<std::shared_ptr<ViewController>()> opened;
    };
    const Tab tabs[] = {
        {"我的: the shop's background picture", 0,
         [this] { return firstRowInWindow(*root<MyDistributionController>(0)->tableView()); }, Rect(0, 64, 320, 150),
         goodsDetail},
        {"市场: the search row", 1,
         [this] { return firstRowInWindow(*root<MarketDistributionController>(1)->tableView()); }, Rect(0, 64, 320, 60),
         goodsDetail},
        {"市场: the search field", 1, [this] { return inWindow(*root<MarketDistributionController>(1)->searchTF()); },
         Rect(9, 64 + 13, 320 - 80, 34), goodsDetail},
        {"提现: the earnings line", 2,
         [this] { return firstRowInWindow(*root<DistributionWithdrawalsController>(2)->tableView()); },
         Rect(0, 64, 320, 70), [] { return std::make_shared<WithdrawalsLogController>(); }},
        {"推荐: the referrals' first summary row", 3,
         [this] {
             auto list = std::dynamic_pointer_cast<DistributionRecommendController>(
                 root<RecommendController>(3)->tabs().shownList());
             return list ? firstRowInWindow(*list->tableView()) : Rect();
         },
         Rect(0, 64, 320, 50), [] { return std::make_shared<OtherRecommendController>(); }},
    };
    for (bool styled : {true, false}) {
        for (const Tab& tab : tabs) {
            SCOPED_TRACE(std::string(tab.name) + (styled ? ", the client's bars" : ", plain translucent bars"));
            openInShell(styled);
            deck->setSelectedIndex(tab.index);
            settle();
            EXPECT_EQ(tab.firstRow(), tab.expected) << "first show";
            checkBar();

            auto stack = this->tab(tab.index);
            auto opened = tab.opened();
            stack->pushViewController(opened, true);
            settle();
            checkOpened(*opened);
            stack->popViewControllerAnimated(true);
            settle();
            EXPECT_EQ(tab.firstRow(), tab.expected) << "after a return";
            checkBar();
            if (tab.index == 2) {
                EXPECT_EQ(root<DistributionWithdrawalsController>(2)->profitLabel()->text(), "当前分销收益:128.5");
            }

            AlertView::dismissAllForTesting();
            deck.reset();
            outer.reset();
            shell.reset();
        }
    }
}

}  // namespace
}  // namespace norvi

// The member's vouchers against the test server: the tab container with the codes of its own, the kept
// lists and the memory warning, the paged voucher list with its sign-in alerts, the rows and the voucher
// detail with its caption rules, QR picture and capped address.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/Theme.h"
#include "deals/Coupon.h"
#include "deals/CouponCell.h"
#include "deals/CouponDetailCell2.h"
#include "deals/CouponDetailCell3.h"
#include "deals/CouponDetailController.h"
#include "deals/CouponListController.h"
#include "deals/CouponListRow.h"
#include "deals/ListTabsFixture.h"
#include "deals/MyCouponController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/PictureServer.h"
#include "widgets/PillbarControl.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Two vouchers per page, named after the tab code and page that listed them; two pages per tab.
json voucherPages(const json& request, const RecordedRequest&) {
    // The tab code and page are read as strings from the request. A missing field reads as "?", so
    // a row name can still be built.
    const std::string tag = request.value("tag", "?");
    const std::string page = request.value("page", "?");
    json items = json::array();
    // Each call gives two rows named tag-page plus "a" or "b". For example, tag "2" and page "1"
    // give "2-1a" and "2-1b", which the tests compare against.
    for (const char* n : {"a", "b"}) items.push_back({{"sub_name", tag + "-" + page + n}, {"password", "pw"}});
    // The reply echoes the requested page as a number and always claims two pages, so paging stops
    // after page 2. A login status of 1 is the signed-in case, which raises no alert.
    return json{
        {"user_login_status", 1}, {"item", items}, {"page", {{"page", intValue(json(page))}, {"page_total", 2}}}};
}

// Turns a reply dictionary into a Coupon in one expression, for expected values and for cells fed
// directly.
Coupon voucher(const json& dict) {
    Coupon coupon;
    coupon.setJson(dict);
    return coupon;
}

// The tab fixture supplies screen, nav, server and the open, choose, answered, settle and walkTabs
// helpers. This class adds only the voucher endpoint, the row names and the cache of kept lists.
class MyCouponTest : public ListTabsFixture<MyCouponController> {
protected:
    // The base SetUp runs first so the fixture's server exists. Tests that need other replies call
    // server.on again for "uc_coupon", and each later request gets the newest handler.
    void SetUp() override {
        ListTabsFixture::SetUp();
        server.on("uc_coupon", "*", voucherPages);
    }
    // Rows are the dealName of each Coupon in the shown list, in order. The tests' sub_name values
    // are what come back here.
    std::vector<std::string> shownRows() const override {
        std::vector<std::string> out;
        for (const Coupon& c : screen->shownList()->lits()) out.push_back(c.dealName());
        return out;
    }
    // The kept lists are keyed by tab code as a string, so at("1") finds the list of the tab that
    // sends code "1".
    const std::map<std::string, std::shared_ptr<ViewController>>& cache() const override { return screen->ctlCache(); }
    // Gives the first visible alert's message, or "" when there is no alert or no message, so
    // cases can expect "" for no alert.
    static std::string alertText() {
        const auto alerts = AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.front()->message().value_or("");
    }
};

// The codes are this screen's own, not the event list's; the first tab's list is shorter than the others.
TEST_F(MyCouponTest, FirstAppearanceChoosesNotUsedAndEachTabSendsItsOwnCode) {
    // Each tab is given as its title, the code it must send and a height: 444 for the first tab
    // and 524 for the rest. The codes do not follow tab order.
    walkTabs(
        "uc_coupon",
        {{"未使用", "2", 568 - 124}, {"即将过期", "1", 568 - 44}, {"已失效", "3", 568 - 44}, {"全部", "0", 568 - 44}});
}

// Shown as a tab's root, the back button takes the shell to its account tab instead of leaving.
TEST_F(MyCouponTest, BackAsATabRootSwitchesTheShellToTheAccountTab) {
    screen = std::make_shared<MyCouponController>();
    screen->setIsBack(true);
    // A plain controller is shown first so the voucher screen is pushed above it and has a back
    // button to tap.
    show(std::make_shared<ViewController>());
    nav->pushViewController(screen, false);
    // Waits for the first list request, which the screen sends as it appears.
    answered(1);
    EXPECT_TRUE(screen->navigationItem().hidesBackButton());
    std::vector<std::string> switched;
    auto& center = NotificationCenter::defaultCenter();
    // The shell is asked to switch tabs by a "selectedIndex" notification whose object carries the
    // tab index as text.
    const auto token = center.addObserver(this, "selectedIndex",
                                          [&](const Notification& n) { switched.push_back(n.object.value_or("")); });
    EXPECT_TRUE(nav->tapBack());
    center.removeObserver(token);
    EXPECT_EQ(switched, std::vector<std::string>{"3"});
    // The back tap switched tabs without popping, so the voucher screen stays on top.
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(MyCouponTest, MemoryWarningDropsTheKeptListsButTheShownOneKeepsWorking) {
    open();
    choose(1);
    answered(2);
    choose(0);
    // Weak pointers let the test see whether a list dies without keeping it alive. Index 0 sends
    // code "2" and index 1 sends code "1", so the list for "1" is the hidden one.
    const std::weak_ptr<CouponListController> shown = screen->shownList();
    const std::weak_ptr<ViewController> hidden = screen->ctlCache().at("1");

    Application::shared().receiveMemoryWarning();
    EXPECT_TRUE(screen->ctlCache().empty());
    EXPECT_TRUE(hidden.expired());
    ASSERT_FALSE(shown.expired()) << "the list on screen has no other owner";
    // After the warning, the shown list's view is the container's only subview.
    EXPECT_EQ(screen->view()->subviews(), std::vector<std::shared_ptr<View>>{shown.lock()->view()});

    // It still pulls down and shows what comes back.
    shown.lock()->myTableView()->pull();
    answered(3);
    EXPECT_EQ(lastTag(), "2");
    // A pull-down asks for page 1 again and replaces the rows, giving tag 2 page 1.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"2-1a", "2-1b"}));
    EXPECT_FALSE(shown.lock()->pages().header()->isRefreshing());

    // Another tab lets it go; each tab's list is made, and loads, anew.
    choose(1);
    // Request 4 shows tab 1's list was built and loaded anew, since the cache was emptied.
    answered(4);
    EXPECT_EQ(lastTag(), "1");
    // Once another tab is shown, nothing holds the former list any more.
    EXPECT_TRUE(shown.expired());
    choose(0);
    answered(5);
    EXPECT_EQ(lastTag(), "2");
}

TEST_F(MyCouponTest, SignInStatusesAreToldAndOnlyARenewalKeepsTheOldList) {
    open();
    auto& state = app();
    state.setUserInfo("7", "amy", "pw", "", "", "");
    struct Case {
        const char* name;
        json status;  // null: none sent
        bool takesList;
        std::string alert;
    } cases[] = {
        {"signed in", 1, true, ""},
        {"session to renew", 2, false, "请先登陆后，再操作."},
        {"signed out", 0, true, "请先登陆后，再操作."},
        {"no status", nullptr, true, "请先登陆后，再操作."},
    };
    // Starts at 1 because open() already made a request, so the four pulls wait for requests 2 to
    // 5.
    std::size_t sent = 1;
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A distinct name per case ("new1" to "new4") lets an old kept list be told apart from the
        // new reply.
        const std::string name = "new" + std::to_string(++round);
        json reply{{"item", json::array({{{"sub_name", name}}})}, {"page", {{"page", 1}, {"page_total", 1}}}};
        // With a null status the key is left out of the reply altogether.
        if (!c.status.is_null()) reply["user_login_status"] = c.status;
        // The reply is captured by value because the handler outlives this loop pass.
        server.on("uc_coupon", "*", [reply](const json&, const RecordedRequest&) { return reply; });
        const auto before = shownRows();
        screen->shownList()->myTableView()->pull();
        answered(++sent);
        // Only status 2 keeps the earlier rows. Statuses 1 and 0 and a missing status all take the
        // new list, and every case except 1 shows the same alert.
        EXPECT_EQ(shownRows(), c.takesList ? std::vector<std::string>{name} : before);
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_FALSE(screen->shownList()->pages().header()->isRefreshing());
        EXPECT_EQ(nav->topViewController(), screen) << "no sign-in screen";
        EXPECT_FALSE(screen->presentedViewController());
        // The stored user is left as set, whatever the status.
        EXPECT_EQ(state.user_name().value_or(""), "amy");
        // Clearing alerts lets the next case's alertText see only its own alert.
        AlertView::dismissAllForTesting();
    }
}

TEST_F(MyCouponTest, TheLastPageHidesThePullUpAndAPullDownBringsItBack) {
    open();
    auto list = screen->shownList();
    const auto& footer = list->pages().footer();
    EXPECT_FALSE(footer->isHidden());
    list->myTableView()->pullUp();
    answered(2);
    // The page number is sent as text.
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "2");
    // Page 2 is appended after page 1.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"2-1a", "2-1b", "2-2a", "2-2b"}));
    EXPECT_EQ(list->currentpage(), 2);
    // The current page (2) equals page_total (2), so the pull-up footer hides.
    EXPECT_TRUE(footer->isHidden());
    list->myTableView()->pullUp();
    settle();
    // A pull-up on the last page sends nothing, so the count stays at 2.
    EXPECT_EQ(server.requestCount(), 2u);

    list->myTableView()->pull();
    // The footer reappears as soon as the pull-down starts, before any reply.
    EXPECT_FALSE(footer->isHidden());
    answered(3);
    // The page 1 reply replaces both earlier pages.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"2-1a", "2-1b"}));
    EXPECT_TRUE(list->emptyImg()->isHidden());

    // An empty first page shows the empty picture, which lies on the list.
    server.on("uc_coupon", "*", [](const json&, const RecordedRequest&) {
        // No items and a page_total of 0 make the empty-list case.
        return json{{"user_login_status", 1}, {"item", json::array()}, {"page", {{"page", 1}, {"page_total", 0}}}};
    });
    list->myTableView()->pull();
    answered(4);
    EXPECT_TRUE(shownRows().empty());
    EXPECT_FALSE(list->emptyImg()->isHidden());
    // The empty picture is a subview of the table, not of the container.
    EXPECT_EQ(list->emptyImg()->superview(), list->myTableView());
    EXPECT_FALSE(list->view()->isHidden());
}

TEST_F(MyCouponTest, ARowOpensItsVoucherInFull) {
    PictureServer pictures;
    // The two pictures have different widths (6 and 5), so each image view's loaded picture can be
    // told apart by its width.
    pictures.serve("/d.png", solidPng(6, 4, 0, 0, 200));
    pictures.serve("/q.png", solidPng(5, 5, 0, 0, 0));
    const json item{{"sub_name", "双人套餐"},
                    {"password", "4821"},
                    {"end_time", "2026-12-31"},
                    {"lessTime", 30},
                    {"dealIcon", pictures.url("/d.png")},
                    {"qrcode", pictures.url("/q.png")},
                    {"spName", "小馆"},
                    {"spTel", "010-1234"},
                    {"spAddress", "东城区1号"}};
    server.on("uc_coupon", "*", [item](const json&, const RecordedRequest&) {
        return json{
            {"user_login_status", 1}, {"item", json::array({item})}, {"page", {{"page", 1}, {"page_total", 1}}}};
    });
    open();
    auto list = screen->shownList();
    auto row = std::dynamic_pointer_cast<CouponListRow>(list->myTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    // The expected identifier ends in a space and must match exactly.
    EXPECT_EQ(row->reuseIdentifier(), "CouponListRowCellIdentifier ");
    EXPECT_EQ(row->lbl_coupon_title()->text(), "双人套餐");
    // Despite the label names, the sn label shows end_time and the msg label shows the password.
    EXPECT_EQ(row->lbl_coupon_sn()->text(), "2026-12-31");
    EXPECT_EQ(row->lbl_coupon_msg()->text(), "4821");
    EXPECT_EQ(row->lbl_coupon_sn()->textColor(), Theme::accent());
    EXPECT_EQ(row->lbl_coupon_msg()->textColor(), Theme::accent());
    EXPECT_EQ(list->myTableView()->rectForRowAtIndexPath({0, 0}).height(), 90);
    ASSERT_TRUE(runUntil([&] { return row->img_image()->image() && row->img_image()->image()->size().width == 6; }));

    list->myTableView()->tapRow({0, 0});
    auto detail = std::dynamic_pointer_cast<CouponDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    // Pushing the detail takes the tab control out of the navigation bar.
    EXPECT_FALSE(screen->segment()->superview()) << "the tabs leave the bar with their screen";
    EXPECT_EQ(detail->navigationItem().title(), "团购券详情");
    EXPECT_EQ(detail->coupon().describe(), voucher(item).describe());
    auto table = detail->myTableView();
    struct DetailRow {
        double height;
        const char* reuseId;
    } sections[] = {{100, "CellIdentifier0"}, {230, "CellIdentifier1"}, {170, "CellIdentifier2"}};
    ASSERT_EQ(table->numberOfSections(), 3);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(table->numberOfRowsInSection(s), 1);
        EXPECT_EQ(table->rectForRowAtIndexPath({s, 0}).height(), sections[s].height);
        EXPECT_EQ(table->rectForFooterInSection(s).height(), 10);
        // Reuse identifiers are checked only where a cell is returned.
        if (auto cell = table->cellForRowAtIndexPath({s, 0})) {
            EXPECT_EQ(cell->reuseIdentifier(), sections[s].reuseId);
        }
    }
    auto middle = std::dynamic_pointer_cast<CouponDetailCell2>(table->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->reuseIdentifier(), "CellIdentifier1");
    // lessTime 30 with no confirm_time gives the valid-until caption.
    EXPECT_EQ(middle->lbl_coupon_msg_title()->text(), "有效期至：");
    EXPECT_EQ(middle->lbl_coupon_pwd()->text(), "4821");
    ASSERT_TRUE(
        runUntil([&] { return middle->qrcodeImg()->image() && middle->qrcodeImg()->image()->size().width == 5; }));
    // The QR picture was fetched exactly once.
    EXPECT_EQ(pictures.hits("/q.png"), 1u);

    nav->popViewControllerAnimated(false);
    // Popping puts the tab control back in the bar with the first tab still selected.
    EXPECT_EQ(screen->segment()->superview(), nav->navigationBar());
    EXPECT_EQ(screen->segment()->selectedSegmentIndex(), 0);
    settle();
    // Only open()'s request was ever made, so returning does not reload.
    EXPECT_EQ(server.requestCount(), 1u) << "coming back asks nothing";
    pictures.stop();
}

// The caption of the second detail row: the use time once used, else the end date, captioned by whether
// validity is left (lessTime, a number or a text).
TEST_F(MyCouponTest, DetailCaptionFollowsUseAndValidity) {
    // A non-empty confirm_time wins, giving the use-time caption with that time. Otherwise the end
    // date is shown, captioned valid-until only when lessTime is above zero, as a number or as
    // text; zero, negative or missing falls back to the use-time caption.
    struct Case {
        const char* name;
        json dict;
        const char* caption;
        const char* text;
    } cases[] = {
        {"used", {{"confirm_time", "2026-06-01 12:30"}, {"lessTime", 30}}, "使用时间：", "2026-06-01 12:30"},
        {"used after its end",
         {{"confirm_time", "2026-06-01 12:30"}, {"lessTime", 0}},
         "使用时间：",
         "2026-06-01 12:30"},
        {"not used, still valid", {{"lessTime", 30}}, "有效期至：", "2026-12-31"},
        {"not used, still valid as text", {{"lessTime", "30"}, {"confirm_time", ""}}, "有效期至：", "2026-12-31"},
        {"not used, no validity left", {{"lessTime", 0}}, "使用时间：", "2026-12-31"},
        {"not used, past its end", {{"lessTime", -5}}, "使用时间：", "2026-12-31"},
        {"not used, no lessTime", json::object(), "使用时间：", "2026-12-31"},
    };
    // One cell serves every case, so each setCellContent must overwrite what the previous case
    // left.
    CouponDetailCell2 cell(TableViewCell::Style::Default, "CellIdentifier1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json dict = c.dict;
        // Every case gets the same end date and password, so only the case fields vary.
        dict["end_time"] = "2026-12-31";
        dict["password"] = "pw";
        cell.setCellContent(voucher(dict));
        EXPECT_EQ(cell.lbl_coupon_msg_title()->text(), c.caption);
        EXPECT_EQ(cell.lbl_coupon_msg()->text(), c.text);
        EXPECT_EQ(cell.lbl_coupon_pwd()->text(), "pw");
    }
    // An address that cannot be loaded leaves the placeholder.
    cell.setCellContent(voucher({{"qrcode", "not an address"}}));
    // Waits until the image loader has nothing pending, meaning the bad address has failed.
    ASSERT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; })) << "the load never ended";
    ASSERT_TRUE(cell.qrcodeImg()->image());
    // Images are compared by name, so the placeholder is found by its "nopic.png" name.
    EXPECT_EQ(cell.qrcodeImg()->image()->name(), Image::named("nopic.png")->name());
}

TEST_F(MyCouponTest, ShopAddressTakesTheLinesItNeedsUpToFiftyPoints) {
    CouponDetailCell3 cell(TableViewCell::Style::Default, "CellIdentifier2");
    // The starting frame is taken before any content; every case must keep its origin and not grow
    // wider.
    const Rect start = cell.lbl_sp_addr()->frame();
    struct Case {
        const char* name;
        std::string address;
        int lines;
    } cases[] = {
        {"one line", "东城区1号", 1},
        {"two lines", std::string(30, 'x') + " " + std::string(30, 'y'), 2},
        {"far too long", std::string(40, 'a') + " " + std::string(200, 'b'), 2},
        {"one line again, after a long one", "东城区1号", 1},
    };
    // The expected height is lines times the font's line height. The 241-character address still
    // stops at two lines, under the 50-point cap.
    const double line = cell.lbl_sp_addr()->font().lineHeight();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell.setCellContent(voucher({{"spName", "小馆"}, {"spTel", "010"}, {"spAddress", c.address}}));
        const Rect f = cell.lbl_sp_addr()->frame();
        EXPECT_EQ(f.origin, start.origin);
        EXPECT_DOUBLE_EQ(f.height(), c.lines * line);
        // The cap holds for every case, including the longest.
        EXPECT_LE(f.height(), 50);
        EXPECT_LE(f.width(), start.width());
        EXPECT_EQ(cell.lbl_sp_addr()->text(), c.address);
    }
    EXPECT_EQ(cell.lbl_sp_name()->text(), "小馆");
    EXPECT_EQ(cell.lbl_sp_tel()->text(), "010");
}

// Nothing in the client shows this row; its layout is what it has.
TEST_F(MyCouponTest, CouponCellLaysOutThePictureAndThePasswordLine) {
    CouponCell cell(TableViewCell::Style::Default, "c");
    // The picture is a fixed 120 by 120 square and scales to fit inside it.
    EXPECT_EQ(cell.qrcodeImg()->frame(), Rect(100, 10, 120, 120));
    EXPECT_TRUE(cell.qrcodeImg()->clipsToBounds());
    EXPECT_EQ(cell.qrcodeImg()->contentMode(), ContentMode::ScaleAspectFit);
    EXPECT_EQ(cell.lbl_coupon_pwd()->frame(), Rect(0, 140, 320, 21));
    EXPECT_EQ(cell.lbl_coupon_pwd()->font().size, 15);
    EXPECT_EQ(cell.lbl_coupon_pwd()->textColor(), Color::gray(0.24));
    // This cell has no title or time labels.
    EXPECT_FALSE(cell.lbl_coupon_title());
    EXPECT_FALSE(cell.lbl_coupon_time());
}

}  // namespace
}  // namespace norvi

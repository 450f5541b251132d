// Checkout against the test server: sections per supplier with their heads and fees, the fee lines, the keys
// of the totals request after each choice, the submit checks, the payment page of a new order, and the roads of
// a refused or empty check.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConfirmOrderSupport.h"
#include "account/LoginController.h"
#include "affiliate/SwitchdeckController.h"
#include "core/GlobalVariables.h"
#include "orders/ConfirmOrderController.h"
#include "orders/ConfirmOrderGoods.h"
#include "orders/ConfirmOrderGoodsCell.h"
#include "orders/DeliveryAddr.h"
#include "orders/OrderDetailController.h"
#include "orders/PayController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using namespace checkout_test;
using COS = ConfirmOrderScreen;

// twoSuppliers adds group "5" with two lines and the vouchers A1 and B2. totalsReply marks
// supplier "5" as -1 (not supported).
json twoSuppliers() {
    json reply = oneGroupCheck();
    reply["cart_list_group"]["5"] = {
        {"supplier", "二号店"},
        {"goods_list", json::array({cartLine(2, "香蕉", 1, 8, 8), cartLine(3, "橙子", 3, 2, 6)})}};
    reply["voucher_list"] = json::array({{{"sn", "A1"}, {"name", "满100减10"}}, {{"sn", "B2"}, {"name", "5元"}}});
    return reply;
}

json oneSupplier() {
    json reply = twoSuppliers();
    // The vouchers of twoSuppliers stay; only group "5" is removed.
    reply["cart_list_group"].erase("5");
    return reply;
}

class ConfirmOrderTest : public ScreenFixture {
protected:
    void TearDown() override {
        // Sheets and alerts are tracked in lists kept outside the screen, so a test that ends with
        // one open would otherwise pass it on to the next test.
        ActionSheet::dismissAllForTesting();
        AlertView::dismissAllForTesting();
        ScreenFixture::TearDown();
    }
    // Between the cases of one test: a new stack comes with the next open, the server's log starts again.
    void nextCase() {
        ActionSheet::dismissAllForTesting();
        AlertView::dismissAllForTesting();
        // settle runs work that is still pending before the request log is cleared, so a late
        // request from the old case is not counted in the new one.
        settle();
        server.clearRequests();
    }
    // Opens checkout over a root screen and lets the check and the totals that follow it answer.
    std::shared_ptr<ConfirmOrderController> open(const json& check, const json& totals = totalsReply(90.5)) {
        server.reply("cart", "check", check);
        server.reply("cart", "count_buy_total", totals);
        return openAsRouted();
    }
    // Opens checkout over a root screen against the routes already in place, and waits until the check and
    // the totals request after it have been answered (or have failed).
    std::shared_ptr<ConfirmOrderController> openAsRouted() {
        auto screen = std::make_shared<ConfirmOrderController>();
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        // Request counts are absolute. The check is request 1; after 0.1 s the screen sends
        // count_buy_total, which is request 2. The log must be empty when this is called.
        answered(1);
        advance(0.1);
        answered(2);
        return screen;
    }
    // Runs a choice and waits for the totals request it sends; answers that request's keys.
    json totalsAfter(const std::function<void()>& choice) {
        // The choice must send exactly one request. The count is taken before the choice, and the
        // wait is for the count after it plus one.
        const std::size_t before = server.requestCount();
        choice();
        answered(before + 1);
        return server.lastRequest().dict();
    }
    static std::shared_ptr<ActionSheet> shownSheet() {
        auto sheets = ActionSheet::visibleSheets();
        // The newest visible sheet, or null when none is shown.
        return sheets.empty() ? nullptr : sheets.back();
    }
    static std::string toast(ConfirmOrderScreen& screen) {
        auto hud = ProgressHUD::HUDForView(screen.view());
        // Only a text-mode HUD counts as a toast. A loading overlay, or no HUD at all, gives "".
        return hud && hud->mode() == ProgressHUD::Mode::Text ? hud->labelText() : "";
    }
};

TEST_F(ConfirmOrderTest, SeveralSuppliersGiveOneSectionEachUnderTheirHeadWithTheirFee) {
    auto screen = open(twoSuppliers());
    EXPECT_EQ(screen->navigationItem().title().value_or(""), "确认订单");
    EXPECT_FALSE(screen->HUD()) << "the overlay goes with the last answer";
    ASSERT_EQ(screen->goodsSectionNum(), 2);
    // Two goods sections followed by 12 fixed sections. Supplier "3" has one line, supplier "5"
    // has two.
    ASSERT_EQ(screen->myTableView()->numberOfSections(), 2 + 12);
    EXPECT_EQ(rows(*screen, 0), 1);
    EXPECT_EQ(rows(*screen, 1), 2);

    // Before a delivery way is chosen the unsupported supplier names the prompt; afterwards the way.
    EXPECT_EQ(sectionHeaderTexts(*screen, 0), (std::vector<std::string>{"一号店", "运费:8元"}));
    // Supplier "5" is -1 in totalsReply, so its head asks for a delivery way until one is chosen.
    // After that it names the way: button 0 is 快递.
    EXPECT_EQ(sectionHeaderTexts(*screen, 1), (std::vector<std::string>{"二号店", "不支持请选择配送方式"}));
    totalsAfter([&] {
        screen->myTableView()->tapRow(IndexPath(fixedSection(2, COS::kDeliveryWay), 0));
        shownSheet()->tapButton(0);
    });
    EXPECT_EQ(sectionHeaderTexts(*screen, 1), (std::vector<std::string>{"二号店", "不支持快递"}));

    // Row 1 of section 1 is the second line of supplier "5": 3 × 2 = 6. Whole prices are shown as
    // "￥2", while 12.5 shows two places as "￥12.50".
    auto cell = std::dynamic_pointer_cast<ConfirmOrderGoodsCell>(cellAt(*screen->myTableView(), 1, 1));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->goodNameLabel()->text(), "橙子");
    EXPECT_EQ(cell->goodNumLabel()->text(), "3");
    EXPECT_EQ(cell->goodPriceLabel()->text(), "￥2");
    EXPECT_EQ(cell->goodTotalPriceLabel()->text(), "￥6");
    auto first = std::dynamic_pointer_cast<ConfirmOrderGoodsCell>(cellAt(*screen->myTableView(), 0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->goodPriceLabel()->text(), "￥12.50");

    // The fee lines as the server wrote them, a fraction included.
    const int fees = fixedSection(2, COS::kFees);
    // Two fee rows match the two feeinfo items of totalsReply. The value sits in the accessory
    // label as the number was written, so 12.5 stays "12.5".
    ASSERT_EQ(rows(*screen, fees), 2);
    EXPECT_EQ(rows(*screen, fixedSection(2, COS::kFeeSpacer)), 1);
    auto fee = cellAt(*screen->myTableView(), fees, 1);
    ASSERT_TRUE(fee);
    EXPECT_EQ(fee->textLabel()->text(), "运费");
    auto value = std::dynamic_pointer_cast<Label>(fee->accessoryView());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->text(), "12.5");
}

TEST_F(ConfirmOrderTest, SupplierFeeTextsFollowTheTotalsReply) {
    struct Case {
        const char* name;
        json fees;
        json info;
        std::string text;
    };
    // Each case replaces delivery_fee_supplier and delivery_info in one totals reply. A null value
    // removes the key. Text fees, missing supplier entries, -1, and delivery_info "0" each give a
    // different head line.
    const std::vector<Case> cases = {
        {"a whole fee", {{"3", 8}}, "1", "运费:8元"},
        {"a fee with a fraction keeps it", {{"3", 8.5}}, "1", "运费:8.5元"},
        {"a fee as text", {{"3", "6"}}, "1", "运费:6元"},
        {"no entry for this supplier counts as 0", {{"9", 8}}, "1", "运费:0元"},
        {"unsupported names the delivery way", {{"3", -1}}, "1", "不支持请选择配送方式"},
        {"delivery_info 0 switches fees off", {{"3", 8}}, "0", ""},
        {"no fees at all", json::object(), "1", ""},
        {"no fee key", nullptr, nullptr, ""},
    };
    auto screen = open(oneSupplier());
    // One goods section plus the 12 fixed ones.
    ASSERT_EQ(screen->myTableView()->numberOfSections(), 1 + 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json totals = totalsReply(90.5);
        if (c.fees.is_null())
            totals.erase("delivery_fee_supplier");
        else
            totals["delivery_fee_supplier"] = c.fees;
        if (c.info.is_null())
            totals.erase("delivery_info");
        else
            totals["delivery_info"] = c.info;
        server.reply("cart", "count_buy_total", totals);
        // countBuyTotal is called directly, so each case sends one totals request that gets that
        // case's reply.
        totalsAfter([&] { screen->countBuyTotal(); });
        std::vector<std::string> expected{"一号店"};
        if (!c.text.empty()) expected.push_back(c.text);
        // The supplier name is always the first text. A fee text follows only when the case
        // expects one.
        EXPECT_EQ(sectionHeaderTexts(*screen, 0), expected);
    }
}

TEST_F(ConfirmOrderTest, TheTotalsCarryEveryChoiceMadeSoFar) {
    auto screen = open(twoSuppliers());
    auto& table = *screen->myTableView();
    // Index 1 is the second request (the check is index 0). Before any choice, the ids and the
    // balance flag go out as "0" and no voucher keys are sent.
    const json first = server.request(1).dict();
    EXPECT_EQ(first.value("act", ""), "count_buy_total");
    EXPECT_EQ(first.value("delivery_id", "?"), "0");
    EXPECT_EQ(first.value("payment", "?"), "0");
    EXPECT_EQ(first.value("all_account_money", "?"), "0");
    EXPECT_FALSE(first.contains("ecvsn"));
    EXPECT_FALSE(first.contains("ecvpassword"));

    struct Step {
        const char* name;
        std::function<void()> choice;
        json expected;  // the choice keys after the step
    };
    // The choices build on one another. Each expected object is the full set of choice keys after
    // that step, not just the key the step changes.
    const std::vector<Step> steps = {
        {"second delivery way",
         [&] {
             table.tapRow(IndexPath(fixedSection(2, COS::kDeliveryWay), 0));
             shownSheet()->tapButton(1);
         },
         {{"delivery_id", "2"}, {"payment", "0"}, {"all_account_money", "0"}}},
        {"first payment way",
         [&] { table.tapRow(IndexPath(fixedSection(2, COS::kPayWays), 0)); },
         {{"delivery_id", "2"}, {"payment", "7"}, {"all_account_money", "0"}}},
        {"balance on",
         [&] { table.tapRow(IndexPath(fixedSection(2, COS::kBalance), 0)); },
         {{"delivery_id", "2"}, {"payment", "7"}, {"all_account_money", "1"}}},
        {"second voucher",
         [&] {
             table.tapRow(IndexPath(fixedSection(2, COS::kVoucher), 0));
             shownSheet()->tapButton(1);
         },
         {{"delivery_id", "2"}, {"payment", "7"}, {"all_account_money", "1"}, {"ecvsn", "B2"}}},
        {"balance off",
         [&] { table.tapRow(IndexPath(fixedSection(2, COS::kBalance), 0)); },
         {{"delivery_id", "2"}, {"payment", "7"}, {"all_account_money", "0"}, {"ecvsn", "B2"}}},
        {"no voucher",
         [&] {
             table.tapRow(IndexPath(fixedSection(2, COS::kVoucher), 0));
             shownSheet()->tapButton(2);
         },
         {{"delivery_id", "2"}, {"payment", "7"}, {"all_account_money", "0"}, {"ecvsn", ""}}},
        {"voucher sheet cancelled: asked again all the same",
         [&] {
             table.tapRow(IndexPath(fixedSection(2, COS::kVoucher), 0));
             shownSheet()->tapButton(3);
         },
         {{"delivery_id", "2"}, {"payment", "7"}, {"all_account_money", "0"}, {"ecvsn", ""}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        json sent = totalsAfter(step.choice);
        EXPECT_EQ(sent.value("act", ""), "count_buy_total");
        for (const char* key : {"ctl", "act", "sess_id", "ref_uid", "r_type", "i_type", "email", "pwd", "city_id",
                                "dev_type", "page_type", "version", "from", "lang"})
            sent.erase(key);
        // Only the five choice keys are copied, and a missing key stays missing, so ecvsn shows up
        // only after a voucher has been chosen.
        json keys = json::object();
        for (const char* key : {"delivery_id", "payment", "all_account_money", "ecvsn", "ecvpassword"})
            if (sent.contains(key)) keys[key] = sent[key];
        EXPECT_EQ(keys, step.expected);
    }
    // After the steps the way label shows the second way, and the voucher label is back to its
    // placeholder because the last choice was no voucher.
    EXPECT_EQ(screen->deliveryWayView().label->text(), "自提");
    EXPECT_EQ(screen->couponView().label->text(), "请选红包");
    // The chosen payment row carries the selected radio; the balance row its sum.
    auto pay = cellAt(table, fixedSection(2, COS::kPayWays), 0);
    auto radio = pay ? std::dynamic_pointer_cast<ImageView>(pay->accessoryView()) : nullptr;
    // The payment row's accessory is an image view. The selected image is checked by its name.
    ASSERT_TRUE(radio && radio->image());
    EXPECT_EQ(radio->image()->name(), "ico_radio_select.png");
    auto balance = cellAt(table, fixedSection(2, COS::kBalance), 0);
    ASSERT_TRUE(balance);
    // account_money 20.5 is shown with two places as "20.50".
    EXPECT_EQ(balance->textLabel()->text(), "账户余额：20.50元，使用余额支付");
}

TEST_F(ConfirmOrderTest, SheetsMapTheirButtonsToTheWaysAndVouchersOfTheCurrentList) {
    auto screen = open(twoSuppliers());
    auto& table = *screen->myTableView();
    // Coming back three times loads the same vouchers each time; the sheet lists each once.
    for (int i = 0; i < 3; ++i) {
        const std::size_t before = server.requestCount();
        nav->pushViewController(std::make_shared<ViewController>(), false);
        nav->popViewControllerAnimated(false);
        answered(before + 1);
        advance(0.1);
        answered(before + 2);
    }
    table.tapRow(IndexPath(fixedSection(2, COS::kVoucher), 0));
    auto sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title().value_or(""), "选择红包");
    EXPECT_EQ(sheet->numberOfButtons(), 4);
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "不使用红包");
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    sheet->dismissWithClickedButtonIndex(3, false);
    table.tapRow(IndexPath(fixedSection(2, COS::kVoucher), 0));
    // The voucher sheet is rebuilt on every tap, so a second tap shows a different sheet object.
    EXPECT_NE(shownSheet(), sheet) << "a new voucher sheet at every tap";
    shownSheet()->dismissWithClickedButtonIndex(3, false);

    table.tapRow(IndexPath(fixedSection(2, COS::kDeliveryWay), 0));
    auto ways = shownSheet();
    ASSERT_TRUE(ways);
    EXPECT_EQ(ways->title().value_or(""), "配送方式");
    // Two ways plus cancel at index 2. The same sheet object comes back while the list of ways is
    // unchanged.
    EXPECT_EQ(ways->numberOfButtons(), 3);
    ways->dismissWithClickedButtonIndex(2, false);
    table.tapRow(IndexPath(fixedSection(2, COS::kDeliveryWay), 0));
    EXPECT_EQ(shownSheet(), ways) << "the delivery sheet is kept while the ways stay the same";
    shownSheet()->dismissWithClickedButtonIndex(2, false);

    // A load with other ways: the next tap shows those, and a button picks the way it names.
    json other = twoSuppliers();
    other["delivery_list"] = json::array({{{"id", 9}, {"name", "同城送"}}});
    server.reply("cart", "check", other);
    // loadNetData sends only the check here, so the wait is for one more request.
    const std::size_t loaded = server.requestCount() + 1;
    screen->loadNetData();
    answered(loaded);
    table.tapRow(IndexPath(fixedSection(2, COS::kDeliveryWay), 0));
    // The new list has one way, so the sheet has that way plus cancel. Button 0 sends its id 9 as
    // the string "9".
    ASSERT_EQ(shownSheet()->numberOfButtons(), 2);
    const json sent = totalsAfter([&] { shownSheet()->tapButton(0); });
    EXPECT_EQ(sent.value("delivery_id", ""), "9");
}

TEST_F(ConfirmOrderTest, RowsFollowTheFlagsOfTheCheck) {
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        int addressRows, wayRows, voucherRows, balanceRows;
    };
    // is_delivery 0 hides the address and way rows. An empty or missing voucher_list hides the
    // voucher row even with has_ecv 1. has_account 0 hides the balance row and its spacer, and the
    // submit row stays in every case.
    const std::vector<Case> cases = {
        {"everything offered", [](json&) {}, 1, 1, 1, 1},
        {"no delivery", [](json& r) { r["is_delivery"] = 0; }, 0, 0, 1, 1},
        {"vouchers on but an empty list", [](json& r) { r["voucher_list"] = json::array(); }, 1, 1, 0, 1},
        {"vouchers on but no list", [](json& r) { r.erase("voucher_list"); }, 1, 1, 0, 1},
        {"no balance", [](json& r) { r["has_account"] = 0; }, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json check = oneSupplier();
        c.change(check);
        auto screen = open(check);
        EXPECT_EQ(rows(*screen, fixedSection(1, COS::kAddress)), c.addressRows);
        EXPECT_EQ(rows(*screen, fixedSection(1, COS::kDeliveryWay)), c.wayRows);
        EXPECT_EQ(rows(*screen, fixedSection(1, COS::kVoucher)), c.voucherRows);
        EXPECT_EQ(rows(*screen, fixedSection(1, COS::kBalance)), c.balanceRows);
        EXPECT_EQ(rows(*screen, fixedSection(1, COS::kBalanceSpacer)), c.balanceRows);
        EXPECT_EQ(rows(*screen, fixedSection(1, COS::kSubmit)), 1);
        // Each case opens a new screen, so the log has to start again for the absolute counts in
        // open().
        nextCase();
    }
}

TEST_F(ConfirmOrderTest, TheAddressShowsAsLinesAndSetsTheRowHeight) {
    struct Case {
        const char* name;
        json consignee;
        std::string text;
        double height;
    };
    // Address lines are joined by "\n" and the level 1 region is left out. With no text at all the
    // placeholder shows and the height drops from 90 to 45.
    const std::vector<Case> cases = {
        {"a full address: four lines, level 1 never shown", checkoutCommon()["consignee_info"],
         "张三\n13800000000\n福建 福州 鼓楼区\n滨江路1号", 90},
        {"consignee and street only",
         {{"id", 3}, {"consignee", "李四"}, {"address", "中山路2号"}},
         "李四\n中山路2号",
         90},
        {"every text empty", {{"id", 0}}, "请选择配送地址", 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json check = oneSupplier();
        check["consignee_info"] = c.consignee;
        auto screen = open(check);
        const auto& addr = screen->deliveryAddrView();
        EXPECT_EQ(addr.label->text(), c.text);
        EXPECT_EQ(addr.view->frame().height(), c.height);
        EXPECT_EQ(addr.label->frame().height(), c.height);
        // The separator sits half a point above the bottom edge: 90 - 0.5 = 89.5.
        EXPECT_EQ(addr.line->frame().y(), c.height - 0.5);
        // The row's height follows whether the reply's consignee id is nonzero, not the text. The
        // third case has id 0 and gets 45.
        EXPECT_EQ(screen->myTableView()->rectForRowAtIndexPath(IndexPath(fixedSection(1, COS::kAddress), 0)).height(),
                  screen->deliveryAddressId() != 0 ? 90 : 45);
        nextCase();
    }
}

TEST_F(ConfirmOrderTest, SubmitChecksTheDeliveryWayThenThePaymentWay) {
    struct Case {
        const char* name;
        int isDelivery;
        double payPrice;
        bool chooseWay, choosePayment;
        std::string toast;  // empty: the order is sent
    };
    // An empty toast means the order is sent. The way is checked before the payment, is_delivery 0
    // skips the way check, and a price of 0 skips the payment check, so payment goes out as "0".
    const std::vector<Case> cases = {
        {"no delivery way", 1, 90.5, false, true, "请选择配送方式"},
        {"delivery checked before payment", 1, 90.5, false, false, "请选择配送方式"},
        {"no payment way", 1, 90.5, true, false, "请选择支付方式"},
        {"both chosen", 1, 90.5, true, true, ""},
        {"nothing to deliver", 0, 90.5, false, true, ""},
        {"nothing to pay", 1, 0, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json check = oneSupplier();
        check["is_delivery"] = c.isDelivery;
        auto screen = open(check, totalsReply(c.payPrice));
        auto& table = *screen->myTableView();
        if (c.chooseWay)
            totalsAfter([&] {
                table.tapRow(IndexPath(fixedSection(1, COS::kDeliveryWay), 0));
                shownSheet()->tapButton(0);
            });
        // Pay-way row 1 is the second way of the list, id 8.
        if (c.choosePayment) totalsAfter([&] { table.tapRow(IndexPath(fixedSection(1, COS::kPayWays), 1)); });
        // The done reply refuses the order, so each sent case ends on an alert carrying the
        // server's info.
        server.reply("cart", "done", {{"status", 0}, {"info", "库存不足"}});
        const std::size_t before = server.requestCount();
        screen->messageField()->setText("请尽快发货");
        screen->doneAction();
        if (!c.toast.empty()) {
            EXPECT_EQ(toast(*screen), c.toast);
            settle();
            EXPECT_EQ(server.requestCount(), before) << "nothing is sent";
        } else {
            answered(before + 1);
            const json sent = server.lastRequest().dict();
            EXPECT_EQ(sent.value("act", ""), "done");
            EXPECT_EQ(sent.value("content", ""), "请尽快发货");
            EXPECT_EQ(sent.value("payment", ""), c.choosePayment ? "8" : "0");
            // A refused order: the server's words, the screen stays with its choices.
            ASSERT_TRUE(AlertView::topAlert());
            EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "库存不足");
            EXPECT_EQ(nav->topViewController(), screen);
            EXPECT_TRUE(screen->feeinfoArray().empty()) << "every reply empties the fee lines";
        }
        nextCase();
    }
}

TEST_F(ConfirmOrderTest, AZeroPriceClearsThePaymentWayAndTapsThenSendNothing) {
    auto screen = open(oneSupplier());
    auto& table = *screen->myTableView();
    totalsAfter([&] { table.tapRow(IndexPath(fixedSection(1, COS::kPayWays), 0)); });
    // Row 0 selects way 7 with tag 0. A later totals reply of 0 resets both to 0 and -1, and
    // pay-way taps are then ignored with no request sent.
    EXPECT_EQ(screen->payWayId(), 7);
    EXPECT_EQ(screen->paymentTag(), 0);

    server.reply("cart", "count_buy_total", totalsReply(0));
    totalsAfter([&] { table.tapRow(IndexPath(fixedSection(1, COS::kBalance), 0)); });
    EXPECT_EQ(screen->payWayId(), 0);
    EXPECT_EQ(screen->paymentTag(), -1);
    const std::size_t before = server.requestCount();
    table.tapRow(IndexPath(fixedSection(1, COS::kPayWays), 1));
    settle();
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_EQ(screen->payWayId(), 0);

    // A totals reply without a price counts as nothing to pay as well.
    server.reply("cart", "count_buy_total", json::object());
    totalsAfter([&] { table.tapRow(IndexPath(fixedSection(1, COS::kBalance), 0)); });
    EXPECT_EQ(screen->needPayPrice(), 0);
    EXPECT_TRUE(screen->feeinfoArray().empty());
}

TEST_F(ConfirmOrderTest, ASubmittedOrderOpensItsPaymentPageAndIsNeverReplayed) {
    auto screen = open(oneSupplier());
    auto& table = *screen->myTableView();
    totalsAfter([&] {
        table.tapRow(IndexPath(fixedSection(1, COS::kDeliveryWay), 0));
        shownSheet()->tapButton(0);
    });
    totalsAfter([&] { table.tapRow(IndexPath(fixedSection(1, COS::kPayWays), 0)); });
    server.reply("cart", "done", {{"status", 1}, {"order_id", 1234}});
    server.reply("payment", "done", {{"status", 1}, {"pay_status", 0}});  // the payment page's own query
    std::size_t before = server.requestCount();
    // Submitting through the button's touch event gives the same result as doneAction. A
    // successful done pushes a PayController with the order id as a string.
    screen->submitBtn()->sendActions(ControlEvent::TouchUpInside);
    answered(before + 1);
    auto pay = std::dynamic_pointer_cast<PayController>(nav->topViewController());
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->orderId(), "1234");

    // Back on checkout (the cart and its totals asked again) the server fails the next submit: its old success
    // is not replayed.
    before = server.requestCount();
    // Popping back reloads the check and then, after 0.1 s, the totals, which is why there are two
    // waits.
    nav->popViewControllerAnimated(false);
    answered(before + 1);
    advance(0.1);
    answered(before + 2);
    // The HTML 500 reply makes done fail, so the screen stays and the alert tells of the failure.
    server.hostile("cart", "done", HostileReply::Kind::Html500);
    before = server.requestCount();
    screen->doneAction();
    answered(before + 1);
    EXPECT_EQ(nav->topViewController(), screen);
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "服务器访问失败");
}

// A checkout read whose transfer fails never shows an earlier checkout's stored reply: after a first checkout
// of 12.50, a new one whose check or totals are cut tells the failure and holds no amount, way or line of the
// first.
TEST_F(ConfirmOrderTest, ACutCheckoutReadNeverShowsAnEarlierCheckoutsReply) {
    struct Case {
        const char* name;
        bool unpaidOrder;
        const char* cut;
    } cases[] = {
        {"the check", false, "check"},
        {"the totals", false, "count_buy_total"},
        {"the unpaid order's totals", true, "count_order_total"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The routes are cleared for each case, so a hostile route from the case before does not
        // carry over.
        server.routes().clear();
        json order = checkoutCommon();
        order["cart_list"] = {{"21", cartLine(21, "苹果", 1, 12.5, 12.5)}};
        server.reply("cart", "check", oneSupplier());
        server.reply("cart", "order", order);
        server.reply("cart", "count_buy_total", totalsReply(12.5));
        server.reply("cart", "count_order_total", totalsReply(12.5));
        // The unpaid order is an OrderDetailController reading order 88. Its requests differ from
        // checkout's, so openOne waits with time and settle instead of counting requests.
        auto openOne = [&]() -> std::shared_ptr<ConfirmOrderScreen> {
            std::shared_ptr<ConfirmOrderScreen> screen;
            if (c.unpaidOrder) {
                auto unpaid = std::make_shared<OrderDetailController>();
                unpaid->setOrderId("88");
                screen = unpaid;
            } else {
                screen = std::make_shared<ConfirmOrderController>();
            }
            server.clearRequests();
            show(std::make_shared<ViewController>());
            nav->pushViewController(screen, false);
            answered(1);
            advance(0.5);
            settle();
            return screen;
        };
        auto first = openOne();
        // needPayPrice is a float, compared with 12.5f.
        ASSERT_EQ(first->needPayPrice(), 12.5f);
        ASSERT_FALSE(AlertView::topAlert());

        // Only the named act is cut for the second screen. The other acts still answer as before.
        server.hostile("cart", c.cut, HostileReply::Kind::Truncated);
        auto screen = openOne();
        ASSERT_TRUE(AlertView::topAlert());
        EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "服务器访问失败");
        EXPECT_EQ(screen->needPayPrice(), 0);
        EXPECT_TRUE(screen->feeinfoArray().empty());
        // The ways come from the check, so the pay-way list is checked only when the check itself
        // was cut.
        if (std::string(c.cut) == "check") {
            EXPECT_TRUE(screen->payWayArray().empty());
        }
        nextCase();
    }
}

// Totals that never came leave the price unknown (not 0): "结算" sends nothing, says why and offers to ask
// again; a good reply to that request lets the order go, with the payment way its price asks for.
TEST_F(ConfirmOrderTest, NoOrderGoesOutWithoutTheCartsTotals) {
    struct Case {
        const char* name;
        std::optional<HostileReply::Kind> hostile;
        json totals;  // the reply when not hostile
        bool told;    // the failure is told when it comes
    };
    // The three transport failures are told with an alert. A text price or a negative price is not
    // told, yet neither counts as accepted totals.
    const Case cases[] = {
        {"no reply (cut)", HostileReply::Kind::Truncated, {}, true},
        {"an HTML 500 page", HostileReply::Kind::Html500, {}, true},
        {"a reply that does not decode", HostileReply::Kind::BadBase64, {}, true},
        {"a price that is no amount", std::nullopt, {{"pay_price", "abc"}}, false},
        {"a negative price", std::nullopt, {{"pay_price", -5}, {"feeinfo", json::array()}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json check = oneSupplier();
        check["is_delivery"] = 0;
        server.routes().clear();
        server.reply("cart", "check", check);
        if (c.hostile)
            server.hostile("cart", "count_buy_total", *c.hostile);
        else
            server.reply("cart", "count_buy_total", c.totals);
        server.reply("cart", "done", {{"status", 0}, {"info", "库存不足"}});
        auto screen = openAsRouted();
        EXPECT_EQ(alertText(), c.told ? "服务器访问失败" : "");
        dismissAlerts();
        EXPECT_FALSE(screen->state().totalsAccepted);

        // Twice, as an impatient buyer would: one question, nothing sent.
        screen->doneAction();
        screen->submitBtn()->sendActions(ControlEvent::TouchUpInside);
        settle();
        // Two requests means only the check and the first totals were sent. Both taps together
        // raise a single alert.
        EXPECT_EQ(server.requestCount(), 2u) << "no order without totals";
        auto alert = AlertView::topAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
        EXPECT_EQ(alert->message().value_or(""), "未能获取订单金额，暂不能结算");
        ASSERT_EQ(alert->numberOfButtons(), 2);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "重新获取");

        // The buyer asks again and the server answers: 49 990.00 to pay, so a payment way is needed first.
        server.routes().clear();
        server.reply("cart", "count_buy_total", totalsReply(49990));
        server.reply("cart", "done", {{"status", 0}, {"info", "库存不足"}});
        // Button 1 asks again, sending totals as request 3. 49990 needs a payment way; after
        // tapping row 1 (id 8) comes totals request 4, and done is request 5.
        alert->tapButton(1);
        answered(3);
        EXPECT_EQ(server.lastRequest().dict().value("act", ""), "count_buy_total");
        EXPECT_TRUE(screen->state().totalsAccepted);
        EXPECT_EQ(screen->needPayPrice(), 49990.0f);
        screen->doneAction();
        EXPECT_EQ(toast(*screen), "请选择支付方式");
        totalsAfter([&] { screen->myTableView()->tapRow(IndexPath(fixedSection(1, COS::kPayWays), 1)); });
        screen->doneAction();
        answered(5);
        const json done = server.lastRequest().dict();
        EXPECT_EQ(done.value("act", ""), "done");
        EXPECT_EQ(done.value("payment", ""), "8");
        nextCase();
    }

    // Totals asked for a new choice that get no reply: the earlier totals were for other choices.
    server.routes().clear();
    json check = oneSupplier();
    check["is_delivery"] = 0;
    auto screen = open(check, totalsReply(12.5));
    ASSERT_TRUE(screen->state().totalsAccepted);
    // These totals were accepted before. A failed request for a new choice still blocks the order,
    // and the alert says the amount is unknown.
    server.hostile("cart", "count_buy_total", HostileReply::Kind::Html500);
    totalsAfter([&] { screen->myTableView()->tapRow(IndexPath(fixedSection(1, COS::kBalance), 0)); });
    dismissAlerts();
    const std::size_t before = server.requestCount();
    screen->doneAction();
    settle();
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_EQ(alertText(), "未能获取订单金额，暂不能结算");
}

TEST_F(ConfirmOrderTest, ARefusedCheckEmptiesTheListsAndOpensSignInAMomentLater) {
    struct Case {
        const char* name;
        bool signedIn;
    };
    // Both paths run in one test. Signed in, the login is presented as a re-validation; signed
    // out, it is pushed with a back button.
    for (const Case c : {Case{"signed in: re-validation presented", true}, Case{"signed out: pushed", false}}) {
        SCOPED_TRACE(c.name);
        if (c.signedIn) signIn();
        auto screen = open(twoSuppliers());
        ASSERT_EQ(screen->goodsSectionNum(), 2);
        server.reply("cart", "check", {{"status", 0}, {"info", "请先登录"}});
        const std::size_t loaded = server.requestCount() + 1;
        screen->loadNetData();
        answered(loaded);
        // The refused check empties the goods and every list, leaving the 12 fixed sections with
        // the submit row.
        EXPECT_EQ(screen->goodsSectionNum(), 0);
        EXPECT_TRUE(screen->deliveryWayArray().empty());
        EXPECT_TRUE(screen->payWayArray().empty());
        EXPECT_TRUE(screen->voucherArray().empty());
        EXPECT_EQ(screen->myTableView()->numberOfSections(), 12);
        EXPECT_EQ(rows(*screen, fixedSection(0, COS::kSubmit)), 1);
        // Sign-in does not open in the same turn; it opens only after advance(0.1).
        EXPECT_FALSE(screen->presentedViewController());
        EXPECT_EQ(nav->topViewController(), screen);
        advance(0.1);
        if (c.signedIn) {
            auto login = std::dynamic_pointer_cast<LoginController>(
                screen->presentedViewController() ? screen->presentedViewController()->visibleChildViewController()
                                                  : nullptr);
            ASSERT_TRUE(login);
            EXPECT_TRUE(login->isRevalidation());
        } else {
            auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
            ASSERT_TRUE(login);
            EXPECT_TRUE(login->isShowBack());
        }
        nextCase();
        // Clears the user set by signIn so the next case starts signed out.
        app().setUserInfo("", "", "", "", "", "");
    }
}

TEST_F(ConfirmOrderTest, ACheckWithoutGroupsClosesTheScreen) {
    struct Case {
        const char* name;
        json groups;
    };
    const std::vector<Case> cases = {
        {"empty", json::object()}, {"null", nullptr}, {"missing", json()}, {"a list", json::array()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json check = oneSupplier();
        // json() and nullptr are both null, so the "missing" case is told apart by its name and
        // removes the key instead.
        if (std::string(c.name) == "missing")
            check.erase("cart_list_group");
        else
            check["cart_list_group"] = c.groups;
        server.reply("cart", "check", check);
        auto screen = std::make_shared<ConfirmOrderController>();
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        answered(1);
        // The screen is closed right after the check, and no totals request is pending afterwards.
        EXPECT_NE(nav->topViewController(), screen);
        EXPECT_FALSE(screen->isTotalsPending()) << "a closed checkout asks nothing more";
        nextCase();
    }
}

TEST_F(ConfirmOrderTest, APointsCartShowsPointsWhereAMoneyCartShowsPrices) {
    struct Case {
        const char* name;
        int isScore;
        std::string unit, total;
    };
    // A points cart shows return_score 5 and return_total_score 15 (5 × 3) where a money cart
    // shows the prices 8 and 24.
    for (const Case& c : {Case{"money", 0, "￥8", "￥24"}, Case{"points", 1, "5积分", "15积分"}}) {
        SCOPED_TRACE(c.name);
        json check = oneSupplier();
        check["is_score"] = c.isScore;
        check["cart_list_group"]["3"]["goods_list"] = json::array({cartLine(4, "积分杯", 3, 8, 24)});
        server.reply("cart", "check", check);
        auto screen = std::make_shared<ConfirmOrderController>();
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        // The overlay is up as soon as the push happens, before the check has answered.
        EXPECT_TRUE(screen->HUD()) << "the load shows the overlay";
        answered(1);
        auto cell = std::dynamic_pointer_cast<ConfirmOrderGoodsCell>(cellAt(*screen->myTableView(), 0, 0));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->goodPriceLabel()->text(), c.unit);
        EXPECT_EQ(cell->goodTotalPriceLabel()->text(), c.total);
        EXPECT_EQ(cell->goodNumLabel()->text(), "3");
        advance(0.1);
        answered(2);
        nextCase();
    }
}

TEST_F(ConfirmOrderTest, InsideTheAffiliateCentreOnlyCheckoutHidesItsTabBar) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ViewController>()> make;
        bool hidden;
    };
    const std::vector<Case> cases = {
        {"checkout", [] { return std::make_shared<ConfirmOrderController>(); }, true},
        {"unpaid order",
         [] {
             auto order = std::make_shared<OrderDetailController>();
             order->setOrderId("88");
             return order;
         },
         false},
    };
    server.reply("cart", "check", oneSupplier());
    json order = checkoutCommon();
    order["cart_list"] = {{"1", cartLine(1, "苹果", 1, 2, 2)}};
    server.reply("cart", "order", order);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checkout is pushed on a navigation stack held inside the affiliate deck's tab. The bar
        // is hidden only for checkout, and popping shows it again for both screens.
        auto tab = NavigationController::withRoot(std::make_shared<ViewController>());
        auto deck = std::make_shared<SwitchdeckController>();
        deck->setViewControllers({tab});
        showAsRoot(NavigationController::withRoot(deck));
        auto screen = c.make();
        const std::size_t loaded = server.requestCount() + 1;
        tab->pushViewController(screen, false);
        EXPECT_EQ(deck->isTabBarHidden(), c.hidden);
        answered(loaded);
        tab->popViewControllerAnimated(false);
        EXPECT_FALSE(deck->isTabBarHidden());
        nextCase();
    }
}

}  // namespace
}  // namespace norvi

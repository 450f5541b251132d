// The cart screen against the test server: what shows for each kind of buyer, the quantities a settlement
// carries after local changes, deletes and reloads, the phone panel's checks, the settlement's outcomes as
// actions, and the pop of an empty cart opened by the goods detail.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShopCartFixture.h"
#include "account/LoginController.h"
#include "affiliate/SwitchdeckController.h"
#include "core/GlobalVariables.h"
#include "orders/ConfirmOrderController.h"
#include "orders/ShopCartCell.h"
#include "orders/ShopCartSections.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using CartRows = ShopCartSections;

const json kSettled = {{"status", 1},
                       {"user_data",
                        {{"id", 101},
                         {"user_name", "guest101"},
                         {"user_pwd", "c2VjcmV0"},
                         {"email", ""},
                         {"mobile", "13800000000"},
                         {"user_avatar", ""},
                         {"is_tmp", 1}}}};

class ShopCartControllerTest : public ShopCartFixture {
protected:
    std::shared_ptr<ShopCartCell> lineRow(int row) {
        return std::dynamic_pointer_cast<ShopCartCell>(cellAt(CartRows::kLines, row));
    }
    // What the navigation button shows: its title, or "" while hidden.
    std::string nextShown() const {
        const auto& b = cart->nextButton();
        return b->isHidden() ? "" : b->currentTitle().value_or("");
    }
    // The panel's title while it stands in its row, else "".
    std::string panelShown() {
        cellAt(CartRows::kPanel);
        if (rowHeight(CartRows::kPanel) == 0 || !cart->noLoginView()->superview()) return "";
        return cart->submitBtn()->currentTitle().value_or("");
    }
    // Taps and waits for the requests it sends (and what they bring along).
    void tap(const std::shared_ptr<Button>& button, std::size_t requests = 1) {
        const std::size_t before = server.requestCount();
        button->sendActions(ControlEvent::TouchUpInside);
        if (requests) answered(before + requests);
        settle();
    }
    void type(const std::string& phone, const std::string& code) {
        cart->nowPhoneNumField()->setText(phone);
        cart->verificationNumField()->setText(code);
    }
};

// The buyers of the cart reply, row by row: the panel (its settle button's title), the "去结算" row and the
// navigation button.
TEST_F(ShopCartControllerTest, WhatShowsForEachBuyer) {
    struct Case {
        int loginStatus, hasMobile;
        bool lines;
        const char* panel;
        bool settleRow;
        const char* next;
    } cases[] = {
        {1, 1, true, "", true, "去结算"},
        {1, 1, false, "", false, ""},
        {1, 0, true, "绑定手机号码", false, ""},
        {1, 0, false, "绑定手机号码", false, ""},
        {0, 1, true, "免登录结算", false, "登录"},
        {0, 0, true, "免登录结算", false, "登录"},
        {0, 1, false, "", false, ""},
        {2, 1, true, "免登录结算", true, ""},
        {2, 0, true, "免登录结算", false, ""},
        {2, 1, false, "免登录结算", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loginStatus) + "/" + std::to_string(c.hasMobile) +
                     (c.lines ? " lines" : " empty"));
        std::vector<json> lines;
        if (c.lines) lines = {cartLine(5, 1, 3, 10), cartLine(6, 2, 3, 10)};
        open(cartReply(c.loginStatus, c.hasMobile, lines));
        EXPECT_EQ(rows(CartRows::kLines), c.lines ? 2 : 0);
        EXPECT_EQ(rows(CartRows::kPanel), 1);
        EXPECT_EQ(panelShown(), c.panel);
        EXPECT_EQ(rowHeight(CartRows::kPanel), *c.panel ? ShopCartController::kPanelHeight : 0);
        EXPECT_EQ(rows(CartRows::kSettle), c.settleRow ? 1 : 0);
        EXPECT_EQ(nextShown(), c.next);
        AlertView::dismissAllForTesting();
        settle();
    }
}

TEST_F(ShopCartControllerTest, NothingButTheLinesBeforeTheFirstReplyAndNoReplyKeepsTheCart) {
    server.hostile("cart", "index", HostileReply::Kind::Html500);
    cart = std::make_shared<ShopCartController>();
    show(cart);
    answered(1);
    EXPECT_EQ(alert(), "服务器访问失败");
    EXPECT_FALSE(cart->isFinish());
    for (int section : {CartRows::kLines, CartRows::kPanel, CartRows::kSettle, CartRows::kRecommended})
        EXPECT_EQ(rows(section), 0);

    AlertView::dismissAllForTesting();
    server.routes().clear();
    server.reply("cart", "index", cartReply(1, 1, {cartLine(5, 1, 3, 10)}));
    comeBack();
    EXPECT_EQ(rows(CartRows::kLines), 1);
    server.hostile("cart", "index", HostileReply::Kind::Html500);
    comeBack();
    EXPECT_EQ(rows(CartRows::kLines), 1) << "a failed reload keeps what was shown";
    EXPECT_EQ(cart->shopGoodsNumDic(), (std::map<std::string, std::string>{{"5", "1"}}));
}

// What `num` carries: the quantities the rows show after + and −, then after a reload only the lines that
// reply lists, at the server's quantities.
TEST_F(ShopCartControllerTest, SettlementCarriesTheLinesShownAtTheirQuantities) {
    signIn();
    open(cartReply(1, 1, {cartLine(5, 1, 3, 10), cartLine(6, 2, 3, 10), cartLine(7, 1, 1, 10)}));
    server.reply("cart", "check_cart", {{"status", 0}, {"info", "库存不足"}});
    lineRow(0)->incNumAction();
    lineRow(1)->decNumAction();
    lineRow(2)->incNumAction();  // at its largest quantity: nothing changes
    EXPECT_EQ(badges, (std::vector<std::string>{"3", "3"}));
    tap(cart->nextButton());
    auto checks = sent("cart", "check_cart");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]["num"], (json{{"5", "2"}, {"6", "1"}, {"7", "1"}}));
    EXPECT_EQ(checks[0].value("mobile", "?"), "");
    EXPECT_EQ(checks[0].value("sms_verify", "?"), "");
    AlertView::dismissAllForTesting();

    // Line 5 left the cart on another device; 6 is back at the server's quantity.
    server.reply("cart", "index", cartReply(1, 1, {cartLine(6, 2, 3, 10), cartLine(7, 1, 1, 10)}));
    comeBack();
    EXPECT_EQ(lineRow(0)->numView()->currentTitle().value_or(""), "2");
    tap(cart->submitBtn2());
    checks = sent("cart", "check_cart");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1]["num"], (json{{"6", "2"}, {"7", "1"}}));
}

// The lines as the server may send them: keyed by id, as a list, an empty list, or something else.
TEST_F(ShopCartControllerTest, LinesAreReadAsKeyedMembersOrAsAList) {
    struct Case {
        const char* name;
        json list;
        std::map<std::string, std::string> quantities;
    } cases[] = {
        {"keyed", {{"0", cartLine(0, 2, 3, 10)}, {"1", cartLine(1, 1, 3, 10)}}, {{"0", "2"}, {"1", "1"}}},
        {"list", json::array({cartLine(0, 2, 3, 10), cartLine(1, 1, 3, 10), "not a line"}), {{"0", "2"}, {"1", "1"}}},
        {"empty list", json::array(), {}},
        {"a text", "none", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json reply = cartReply(1, 1, {});
        reply["cart_list"] = c.list;
        open(reply);
        EXPECT_EQ(cart->shopGoodsNumDic(), c.quantities);
        EXPECT_EQ(rows(CartRows::kLines), static_cast<int>(c.quantities.size()));
    }
}

TEST_F(ShopCartControllerTest, DeleteSendsTheLineAndReloads) {
    open(cartReply(1, 1, {cartLine(5, 1, 3, 10), cartLine(6, 2, 3, 10)}));
    server.reply("cart", "del", {{"status", 0}, {"info", "whatever the server says"}});
    server.reply("cart", "index", cartReply(1, 1, {cartLine(6, 2, 3, 10)}));
    tap(lineRow(0)->delBtn(), 2);
    const auto deletes = sent("cart", "del");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].value("id", ""), "5");
    EXPECT_EQ(sent("cart", "index").size(), 2u);
    EXPECT_EQ(rows(CartRows::kLines), 1);
    EXPECT_EQ(cart->shopGoodsNumDic(), (std::map<std::string, std::string>{{"6", "2"}}));
    EXPECT_TRUE(badges.empty());
}

// The panel's code and settle buttons check the typed phone and code in order; the first failure is a
// toast and nothing goes out.
TEST_F(ShopCartControllerTest, PanelChecksThePhoneAndTheCode) {
    struct Case {
        const char* phone;
        const char* code;
        bool settle;        // the settle button, else the code button
        const char* toast;  // "" when the request goes out
    } cases[] = {
        {"", "", false, "请输入手机号码"},
        {"请输入手机号码", "", false, "请输入手机号码"},
        {"123456", "", false, "请输入正确的手机号码"},
        {"123456789012", "", false, "请输入正确的手机号码"},
        {"1234567", "", false, ""},
        {"", "1234", true, "请输入手机号码"},
        {"请输入手机号码", "1234", true, "请输入手机号码"},
        {"123456", "1234", true, "请输入正确的手机号码"},
        {"123456789012", "1234", true, "请输入正确的手机号码"},
        {"13800000000", "", true, "请输入验证码"},
        {"13800000000", "请输入验证码", true, "请输入验证码"},
        {"13800000000", "1234", true, ""},
        {"12345678901", "1", true, ""},
    };
    server.reply("sms", "send_sms_code", {{"status", 0}, {"info", "发送太频繁"}});
    server.reply("cart", "check_cart", {{"status", 0}, {"info", "验证码错误"}});
    open(cartReply(0, 0, {cartLine(5, 1, 3, 10)}));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settle ? "settle " : "code ") + c.phone + " / " + c.code);
        type(c.phone, c.code);
        const std::size_t before = server.requestCount();
        tap(c.settle ? cart->submitBtn() : cart->verificationBtn(), *c.toast ? 0 : 1);
        if (*c.toast) {
            EXPECT_EQ(toast(), c.toast);
            EXPECT_EQ(server.requestCount(), before);
        } else {
            const json request = server.lastRequest().dict();
            EXPECT_EQ(request.value("act", ""), c.settle ? "check_cart" : "send_sms_code");
            EXPECT_EQ(request.value("mobile", ""), c.phone);
            if (c.settle)
                EXPECT_EQ(request.value("sms_verify", ""), c.code);
            else
                EXPECT_EQ(request.value("unique", ""), "0");
        }
        AlertView::dismissAllForTesting();
        advance(3);
    }
}

// The code button: the server's words are a toast either way; only a sent code starts the countdown from
// the reply's `lesstime`, and leaving the cart mid-countdown gives the button back at once.
TEST_F(ShopCartControllerTest, TheCodeButtonCountsDownOnlyForASentCode) {
    struct Case {
        const char* name;
        json reply;
        std::vector<const char*> titles;  // after the reply, then after each further second; "" = usable again
    } cases[] = {
        {"sent", {{"status", 1}, {"lesstime", 3}, {"info", "验证码已发送"}}, {"重新获取(2s)", "重新获取(1s)", ""}},
        {"refused", {{"status", 0}, {"lesstime", 30}, {"info", "发送太频繁"}}, {""}},
    };
    open(cartReply(0, 0, {cartLine(5, 1, 3, 10)}));
    const auto& button = cart->verificationBtn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("sms", "send_sms_code", c.reply);
        type("13800000000", "");
        tap(button);
        EXPECT_EQ(toast(), c.reply.value("info", ""));
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            SCOPED_TRACE(i);
            if (i > 0) advance(1);
            if (*c.titles[i]) {
                EXPECT_FALSE(button->isEnabled());
                EXPECT_EQ(button->titleForState(ControlState::Disabled).value_or(""), c.titles[i]);
            } else {
                EXPECT_TRUE(button->isEnabled());
            }
        }
        advance(3);
    }
    EXPECT_EQ(button->titleForState(ControlState::Normal).value_or(""), "重新获取验证码");

    server.reply("sms", "send_sms_code", {{"status", 1}, {"lesstime", 60}, {"info", ""}});
    tap(button);
    EXPECT_FALSE(button->isEnabled());
    const std::size_t before = server.requestCount();
    nav->pushViewController(std::make_shared<ViewController>(), false);
    settle();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->titleForState(ControlState::Normal).value_or(""), "获取验证码");
    advance(2);
    EXPECT_EQ(button->titleForState(ControlState::Normal).value_or(""), "获取验证码") << "the countdown stopped";
    nav->popViewControllerAnimated(false);
    answered(before + 1);
}

// A settlement's outcomes: a user handed back is stored and checkout opens; a success without one leaves
// the buyer on the cart without a word; a refusal tells the server's words and keeps the fields.
TEST_F(ShopCartControllerTest, SettlementOutcomes) {
    json noUser = {{"status", 1}};
    json refused = {{"status", 0}, {"info", "验证码错误"}};
    struct Case {
        const char* name;
        json reply;
        bool checkout;
        const char* alert;
        const char* userId;
    } cases[] = {
        {"settled", kSettled, true, "", "101"},
        {"no user", noUser, false, "", ""},
        {"refused", refused, false, "验证码错误", ""},
        {"a user without a token",
         {{"status", 1}, {"user_data", {{"id", 101}, {"user_name", "guest101"}}}},
         false,
         "服务器访问失败",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app().setUserInfo("", "", "", "", "", "");
        server.reply("cart", "check_cart", c.reply);
        open(cartReply(0, 0, {cartLine(5, 1, 3, 10)}));
        type("13800000000", "123456");
        tap(cart->submitBtn());
        EXPECT_EQ(std::dynamic_pointer_cast<ConfirmOrderController>(nav->topViewController()) != nullptr, c.checkout);
        EXPECT_EQ(alert(), c.alert);
        EXPECT_EQ(app().user_id().value_or(""), c.userId);
        if (c.checkout) {
            EXPECT_EQ(app().user_is_tmp().value_or(""), "1");
            EXPECT_EQ(app().user_mobile().value_or(""), "13800000000");
            EXPECT_EQ(app().user_pwd().value_or(""), "c2VjcmV0");
        } else {
            EXPECT_EQ(cart->nowPhoneNumField()->text(), "13800000000");
            EXPECT_EQ(cart->verificationNumField()->text(), "123456");
        }
        AlertView::dismissAllForTesting();
        settle();
    }
}

// Settling is an action: a reload does not cancel it, and when its transfer fails the buyer is told so;
// an earlier success is never replayed as a new one.
TEST_F(ShopCartControllerTest, SettlementIsNeverCancelledByAReloadNorReplayed) {
    signIn();
    server.reply("cart", "check_cart", kSettled);
    open(cartReply(1, 1, {cartLine(5, 1, 3, 10)}));
    const std::size_t before = server.requestCount();
    cart->submitBtn2()->sendActions(ControlEvent::TouchUpInside);
    cart->loadNetData();
    answered(before + 2);
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<ConfirmOrderController>(nav->topViewController()));

    nav->popToRootViewControllerAnimated(false);
    settle();
    app().setUserInfo("7", "amy", "pw", "", "", "");
    server.hostile("cart", "check_cart", HostileReply::Kind::Html500);
    tap(cart->submitBtn2());
    EXPECT_EQ(nav->topViewController(), cart);
    EXPECT_EQ(alert(), "服务器访问失败");
    EXPECT_EQ(app().user_id().value_or(""), "7") << "nothing stored stands in for the failed settlement";
}

// "登录" opens the sign-in screen, also over a stored user that the server no longer accepts: the action
// follows the reply that gave the title. The sign-in screen stays up.
TEST_F(ShopCartControllerTest, TheNavigationButtonSettlesOrOpensSignIn) {
    server.reply("cart", "check_cart", {{"status", 0}, {"info", "x"}});
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "a user stored" : "nobody stored");
        if (stored) signIn();
        open(cartReply(0, 0, {cartLine(5, 1, 3, 10)}));
        ASSERT_EQ(nextShown(), "登录");
        tap(cart->nextButton(), 0);
        advance(1);
        auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->isShowBack());
        EXPECT_TRUE(sent("cart", "check_cart").empty());
        EXPECT_EQ(app().is_login(), stored);
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

// Opened by the goods detail, a cart that comes back empty leaves at once; the tab's own cart stays.
TEST_F(ShopCartControllerTest, AnEmptyCartOpenedByTheGoodsDetailPopsBack) {
    for (int fromGoodsDetail : {1, 0}) {
        SCOPED_TRACE(fromGoodsDetail);
        server.reply("cart", "index", cartReply(1, 1, {}));
        auto below = std::make_shared<ViewController>();
        show(below);
        cart = std::make_shared<ShopCartController>();
        cart->setIsFromGoodsDetail(fromGoodsDetail);
        const std::size_t before = server.requestCount();
        nav->pushViewController(cart, false);
        answered(before + 1);
        EXPECT_EQ(nav->topViewController(), fromGoodsDetail ? below : std::static_pointer_cast<ViewController>(cart));
        AlertView::dismissAllForTesting();
        settle();
    }
}

// Inside the affiliate centre the cart hides the centre's tab bar while it shows; outside it asks nothing.
TEST_F(ShopCartControllerTest, TheCartHidesTheAffiliateTabBarWhileShown) {
    server.reply("cart", "index", cartReply(1, 1, {cartLine(5, 1, 3, 10)}));
    auto tabRoot = std::make_shared<ViewController>();
    auto tabNav = NavigationController::withRoot(tabRoot);
    auto deck = std::make_shared<SwitchdeckController>();
    deck->setViewControllers({tabNav});
    show(deck);
    cart = std::make_shared<ShopCartController>();
    tabNav->pushViewController(cart, false);
    answered(1);
    EXPECT_TRUE(deck->isTabBarHidden());
    tabNav->popViewControllerAnimated(false);
    EXPECT_FALSE(deck->isTabBarHidden());
    settle();
}

}  // namespace
}  // namespace norvi

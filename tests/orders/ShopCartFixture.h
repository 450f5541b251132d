#pragma once

// The cart against the test server: reply builders and a fixture that opens the cart and reaches its rows.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/ShopCartController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"

namespace norvi {

// A cart line: its id, quantity, largest quantity, unit price and points per unit; the server's totals
// follow from them.
inline nlohmann::json cartLine(int id, int number, int max, double unitPrice, int score = 0) {
    return {{"id", id},           {"deal_id", 60 + id},
            {"sub_name", "商品" + std::to_string(id)},
            {"icon", ""},         {"unit_price", unitPrice},
            {"total_price", unitPrice * number},
            {"number", number},   {"max", max},
            {"return_score", score},
            {"return_total_score", score * number}};
}

// A `cart`/`index` reply with the lines (keyed by id, as the server sends them) and the recommended goods.
inline nlohmann::json cartReply(int loginStatus, int hasMobile, const std::vector<nlohmann::json>& lines,
                                const std::vector<nlohmann::json>& likes = {}, int isScore = 0) {
    nlohmann::json list = nlohmann::json::object();
    for (const auto& line : lines) list[std::to_string(line.value("id", 0))] = line;
    return {{"status", 1},          {"user_login_status", loginStatus}, {"has_mobile", hasMobile},
            {"is_score", isScore},  {"cart_list", list},
            {"like", likes}};
}

inline nlohmann::json likeEntry(int id, const nlohmann::json& priceFormat) {
    return {{"id", id}, {"name", "推荐" + std::to_string(id)}, {"icon", ""}, {"current_price", 1},
            {"current_price_format", priceFormat}};
}

class ShopCartFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        badgeToken = NotificationCenter::defaultCenter().addObserver(
            this, "setBadge", [this](const Notification& n) { badges.push_back(n.object.value_or("")); });
    }
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(badgeToken);
        AlertView::dismissAllForTesting();
        cart.reset();
        ScreenFixture::TearDown();
    }

    // The cart as the root of a stack, shown after its first reply.
    std::shared_ptr<ShopCartController> open(const nlohmann::json& reply) {
        server.reply("cart", "index", reply);
        cart = std::make_shared<ShopCartController>();
        const std::size_t before = server.requestCount();
        show(cart);
        answered(before + 1);
        return cart;
    }
    // Another screen over the cart and back: the cart loads again.
    void comeBack() {
        const std::size_t before = server.requestCount();
        nav->pushViewController(std::make_shared<ViewController>(), false);
        nav->popViewControllerAnimated(false);
        answered(before + 1);
    }
    TableView& table() { return *cart->myTableView(); }
    std::shared_ptr<TableViewCell> cellAt(int section, int row = 0) {
        table().scrollToRowAtIndexPath(IndexPath(section, row), TableView::ScrollPosition::Middle, false);
        return table().cellForRowAtIndexPath(IndexPath(section, row));
    }
    int rows(int section) { return table().numberOfRowsInSection(section); }
    double rowHeight(int section) { return table().rectForRowAtIndexPath(IndexPath(section, 0)).height(); }
    // The requests of this ctl and act the server saw, in order.
    std::vector<nlohmann::json> sent(const std::string& ctl, const std::string& act) const {
        std::vector<nlohmann::json> out;
        for (const auto& r : server.requests())
            if (r.ctl == ctl && r.act == act) out.push_back(r.dict());
        return out;
    }
    std::string toast() {
        auto hud = ProgressHUD::HUDForView(cart->view());
        return hud && hud->isShowing() && hud->mode() == ProgressHUD::Mode::Text ? hud->labelText() : "";
    }
    static std::string alert() {
        auto alerts = AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.back()->message().value_or("");
    }

    std::shared_ptr<ShopCartController> cart;
    NotificationCenter::Token badgeToken{};
    std::vector<std::string> badges;
};

}  // namespace norvi

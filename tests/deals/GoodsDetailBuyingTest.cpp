// The goods detail's buying against the test server: the price following the chosen options, the rows
// showing the stored choice, the buy check, the two cart requests and their replies, and the accessories'
// ticks, option menu and totals.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "core/Theme.h"
#include "deals/GoodsDetailBuying.h"
#include "deals/GoodsDetailCell0.h"
#include "deals/GoodsDetailCell2.h"
#include "deals/GoodsDetailController.h"
#include "deals/GoodsDetailFixture.h"
#include "deals/GoodsDetailRelateGoodsCell.h"
#include "deals/SuspensionBuyView.h"
#include "orders/ShopCartController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "widgets/FDAlertView.h"
#include "widgets/LoomImageButton.h"
#include "widgets/MySectionHeadView.h"
#include "widgets/OptionMenu.h"

namespace norvi {
namespace {

using namespace goodsdetail;

json buyingOption(int id, const std::string& name, double price) {
    return {{"id", id}, {"name", name}, {"price", price}};
}

// Colour (red +0, blue +10) and size (small +0, large +5.5).
json buyingAttributes() {
    return json::array({{{"id", 1},
                         {"name", "颜色"},
                         {"attr_list", json::array({buyingOption(11, "红色", 0), buyingOption(12, "蓝色", 10)})}},
                        {{"id", 2},
                         {"name", "尺寸"},
                         {"attr_list", json::array({buyingOption(21, "小", 0), buyingOption(22, "大", 5.5)})}}});
}

// Accessory 58 without attributes (5, regular 8) and 59 with flavour and temperature (20, regular 30).
json buyingAccessories() {
    json flavours = {{"id", 5},
                     {"name", "口味"},
                     {"attr_list", json::array({buyingOption(51, "原味", 0), buyingOption(52, "抹茶", 3)})}};
    json temperatures = {{"id", 6},
                         {"name", "温度"},
                         {"attr_list", json::array({buyingOption(61, "冷", 0), buyingOption(62, "热", 1.5)})}};
    return {{"goodsList", json::array({{{"id", 58}, {"name", "酸梅汤"}, {"current_price", 5}, {"origin_price", 8}},
                                       {{"id", 59},
                                        {"name", "甜品"},
                                        {"current_price", 20},
                                        {"origin_price", 30},
                                        {"deal_attr", json::array({flavours, temperatures})}}})}};
}

// Goods 57 (99, regular 128.5) with the two attributes and the two accessories.
json buyingReply(const json& changes = json::object()) {
    json reply = detailReply({{"deal_attr", buyingAttributes()}, {"relate_data", buyingAccessories()}});
    reply.update(changes);
    return reply;
}

class GoodsDetailBuyingTest : public GoodsDetailFixture {
protected:
    void SetUp() override {
        GoodsDetailFixture::SetUp();
        badgeToken = NotificationCenter::defaultCenter().addObserver(
            this, "setBadge", [this](const Notification& n) { badges.push_back(n.object.value_or("")); });
        // The cart that an add opens loads itself; with a line in it, it stays open.
        server.reply("cart", "index", {{"cart_list", {{"1", {{"id", 1}, {"number", 1}, {"max", 2}}}}}});
    }
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(badgeToken);
        GoodsDetailFixture::TearDown();
    }

    std::shared_ptr<GoodsDetailCell2> attrRow(int row) {
        return std::dynamic_pointer_cast<GoodsDetailCell2>(cellAt(S::kAttributes, row));
    }
    std::shared_ptr<Button> optionButton(int row, const std::string& title) {
        auto cell = attrRow(row);
        if (!cell) return nullptr;
        for (const auto& b : cell->attrBtnArray())
            if (b->currentTitle().value_or("") == title) return b;
        return nullptr;
    }
    // Taps the option of the attribute row as a person would.
    void choose(int row, const std::string& title) {
        auto button = optionButton(row, title);
        ASSERT_TRUE(button) << title;
        button->sendActions(ControlEvent::TouchUpInside);
    }
    std::vector<std::string> selectedOptions(int row) {
        std::vector<std::string> titles;
        if (auto cell = attrRow(row))
            for (const auto& b : cell->attrBtnArray())
                if (b->isSelected()) titles.push_back(b->currentTitle().value_or(""));
        return titles;
    }
    std::shared_ptr<GoodsDetailCell0> gallery() {
        return std::dynamic_pointer_cast<GoodsDetailCell0>(cellAt(S::kGallery));
    }
    std::shared_ptr<GoodsDetailRelateGoodsCell> combination() {
        return std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(cellAt(S::kCombination));
    }
    void tick(std::size_t accessory) {
        auto row = combination();
        ASSERT_TRUE(row && accessory < row->imageButtons().size());
        row->imageButtons()[accessory]->sendActions(ControlEvent::TouchUpInside);
    }
    OptionMenu& menu() { return *screen->buying()->dropDownMenu(); }
    bool menuShown() { return screen->buying()->alertRelateGoodsAttrView()->superview() != nullptr; }
    // The self-hiding notes now over the screen, in the order they came.
    std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const auto& v : screen->view()->subviews())
            if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(v); hud && hud->isShowing())
                texts.push_back(hud->labelText());
        return texts;
    }
    // Taps the button and waits for the cart request and its reply.
    json buyWith(const std::shared_ptr<Button>& button) {
        const std::size_t before = server.requestCount();
        button->sendActions(ControlEvent::TouchUpInside);
        answered(before + 1);
        settle();
        return server.request(before).dict();
    }
    json buy() { return buyWith(screen->buyBottomView()->buyBtn()); }
    json buyTogether() { return buyWith(combination()->submitBtn()); }
    std::shared_ptr<ShopCartController> cartShown() {
        return std::dynamic_pointer_cast<ShopCartController>(nav->topViewController());
    }

    NotificationCenter::Token badgeToken{};
    std::vector<std::string> badges;
};

TEST_F(GoodsDetailBuyingTest, PriceFollowsTheChosenOptionsOnTheBarAndTheGalleryRow) {
    struct Step {
        int row;
        const char* option;
        const char* shown;    // the floating bar's and the gallery row's current price
        const char* regular;  // the gallery row's regular price (the floating bar keeps ￥128.50)
    } steps[] = {
        {0, "蓝色", "￥109", "￥138.50"},
        {0, "红色", "￥99", "￥128.50"},  // another option of the same attribute replaces the first
        {0, "蓝色", "￥109", "￥138.50"},
        {1, "大", "￥114.50", "￥144"},  // surcharges of two attributes add up
        {1, "大", "￥114.50", "￥144"},  // a tap on the chosen option keeps it
    };
    open(buyingReply());
    ASSERT_EQ(rows(S::kAttributes), 2);
    EXPECT_EQ(screen->sections()->headForSection(S::kAttributes)->nameLabel()->text(), "商品属性");
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.option) + " -> " + s.shown);
        choose(s.row, s.option);
        EXPECT_EQ(screen->buyBottomView()->currPriLabel()->text(), s.shown);
        EXPECT_EQ(screen->buyBottomView()->oriPriLabel()->text(), "￥128.50");
        auto row = gallery();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->buyBottomView()->currPriLabel()->text(), s.shown);
        EXPECT_EQ(row->buyBottomView()->oriPriLabel()->text(), s.regular);
        EXPECT_EQ(selectedOptions(s.row), std::vector<std::string>{s.option});
    }
    EXPECT_EQ(screen->buying()->attrSelectedDic(), (GoodsDetailBuying::Choice{{"1", "12"}, {"2", "22"}}));
}

// Prices and totals are added from the server's digits: through 32-bit floats "200000.01" shows 200000.02 and
// the sums lose their cents.
TEST_F(GoodsDetailBuyingTest, PricesAndTotalsKeepTheServersDigits) {
    open(buyingReply({{"current_price", "200000.01"}, {"origin_price", 1234567.89}}));
    EXPECT_EQ(screen->buyBottomView()->currPriLabel()->text(), "￥200000.01");
    EXPECT_EQ(screen->buyBottomView()->oriPriLabel()->text(), "￥1234567.89");
    EXPECT_EQ(screen->diffPrice(), "1034567.88");
    choose(1, "大");
    EXPECT_EQ(screen->buyBottomView()->currPriLabel()->text(), "￥200005.51");
    ASSERT_TRUE(gallery());
    EXPECT_EQ(gallery()->buyBottomView()->oriPriLabel()->text(), "￥1234573.39");
    tick(0);
    ASSERT_TRUE(combination());
    EXPECT_EQ(combination()->priceLabel()->text(), "搭配价：200010.51");
    EXPECT_EQ(combination()->referencePriceLabel()->text(), "参考价：1234581.39");
}

// What is highlighted is what will be bought: a reload and a scroll show the stored choice as selected, and
// the price counts it.
TEST_F(GoodsDetailBuyingTest, RowsShowTheStoredChoiceAfterAReloadAndAScroll) {
    open(buyingReply());
    choose(0, "蓝色");
    reload(buyingReply());
    EXPECT_EQ(selectedOptions(0), std::vector<std::string>{"蓝色"});
    EXPECT_TRUE(selectedOptions(1).empty());
    EXPECT_EQ(screen->buyBottomView()->currPriLabel()->text(), "￥109");
    cellAt(S::kComments, 1);
    EXPECT_EQ(selectedOptions(0), std::vector<std::string>{"蓝色"});
    EXPECT_EQ(optionButton(0, "蓝色")->borderColor(), Theme::accent());
}

// Score goods show their points whatever is chosen; the choice still goes with the purchase.
TEST_F(GoodsDetailBuyingTest, ScoreGoodsKeepTheirPointsWhenAnOptionIsChosen) {
    open(buyingReply({{"buy_type", 1}, {"return_score_show", 300}}), 4);
    choose(0, "蓝色");
    choose(1, "大");
    EXPECT_EQ(screen->currPriStr(), "300");
    EXPECT_EQ(screen->buyBottomView()->currPriLabel()->text(), "300积分");
    EXPECT_EQ(gallery()->buyBottomView()->currPriLabel()->text(), "300积分");
    EXPECT_TRUE(gallery()->buyBottomView()->oriPriLabel()->isHidden());
    server.reply("cart", "addcart", {{"status", 2}});
    EXPECT_EQ(buy()["deal_attr"], json({{"1", "12"}, {"2", "22"}}));
}

TEST_F(GoodsDetailBuyingTest, BuyCheckNamesEachUnchosenAttributeAndSendsOnlyWhenAllAreChosen) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> choices;
        json reloadAttrs;  // replaces the attributes before the buy tap when set
        std::vector<std::string> toasts;
    } cases[] = {
        {"none chosen", {}, nullptr, {"请选择:颜色", "请选择:尺寸"}},
        {"one chosen", {{1, "小"}}, nullptr, {"请选择:颜色"}},
        // The server changed the attributes: an old choice does not stand for the new attribute.
        {"an attribute replaced",
         {{0, "红色"}, {1, "小"}},
         json::array({buyingAttributes()[0],
                      {{"id", 3}, {"name", "款式"}, {"attr_list", json::array({buyingOption(31, "经典", 0)})}}}),
         {"请选择:款式"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(buyingReply());
        for (const auto& [row, option] : c.choices) choose(row, option);
        if (!c.reloadAttrs.is_null()) reload(buyingReply({{"deal_attr", c.reloadAttrs}}));
        cellAt(S::kComments, 1);
        const std::size_t before = server.requestCount();
        screen->buyBottomView()->buyBtn()->sendActions(ControlEvent::TouchUpInside);
        EXPECT_EQ(toasts(), c.toasts);
        const auto shown = table().indexPathsForVisibleRows();
        EXPECT_NE(std::find(shown.begin(), shown.end(), IndexPath(S::kAttributes, 0)), shown.end());
        settle();
        EXPECT_EQ(server.requestCount(), before) << "nothing is sent";
        advance(2);
    }
    // All chosen: the goods goes to the cart with its choice, from either buy button.
    open(buyingReply());
    choose(0, "蓝色");
    choose(1, "小");
    server.reply("cart", "addcart", {{"status", 2}});
    for (auto button : {screen->buyBottomView()->buyBtn(), gallery()->buyBottomView()->buyBtn()}) {
        const json sent = buyWith(button);
        EXPECT_EQ(sent.value("ctl", ""), "cart");
        EXPECT_EQ(sent.value("act", ""), "addcart");
        EXPECT_EQ(sent.value("id", ""), "57");
        EXPECT_EQ(sent["deal_attr"], json({{"1", "12"}, {"2", "21"}}));
        EXPECT_TRUE(toasts().empty());
    }
}

TEST_F(GoodsDetailBuyingTest, GoodsWithoutAttributesSendsAnEmptyChoiceAtOnce) {
    open(detailReply());
    EXPECT_EQ(rows(S::kAttributes), 0);
    server.reply("cart", "addcart", {{"status", 2}});
    const json sent = buy();
    ASSERT_TRUE(sent.contains("deal_attr"));
    EXPECT_TRUE(sent["deal_attr"].is_object());
    EXPECT_TRUE(sent["deal_attr"].empty());
}

TEST_F(GoodsDetailBuyingTest, CartRepliesByStatus) {
    struct Case {
        const char* act;
        int status;
        bool added;
        const char* alert;
    } cases[] = {
        {"addcart", 1, true, ""},
        {"addcart", 0, false, "库存不足"},
        {"addcart", -1, false, "库存不足"},
        {"addcart", 2, false, ""},
        {"addcartbyrelate", 1, true, ""},
        {"addcartbyrelate", 2, false, "库存不足"},
        {"addcartbyrelate", 0, false, "库存不足"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.act) + " " + std::to_string(c.status));
        open(detailReply());
        badges.clear();
        server.reply("cart", c.act, {{"status", c.status}, {"info", "库存不足"}});
        const bool together = std::string(c.act) == "addcartbyrelate";
        const json sent = together ? buyTogether() : buy();
        EXPECT_EQ(sent.value("act", ""), c.act);
        auto overlay = ProgressHUD::HUDForView(screen->view());
        EXPECT_FALSE(overlay && overlay->isShowing() && overlay->labelText().empty()) << "the overlay goes";
        EXPECT_EQ(alert(), c.alert);
        EXPECT_EQ(badges, c.added ? std::vector<std::string>{"3"} : std::vector<std::string>{});
        auto cart = cartShown();
        EXPECT_EQ(cart != nullptr, c.added);
        if (cart) {
            EXPECT_EQ(cart->isFromGoodsDetail(), 1);
        }
        AlertView::dismissAllForTesting();
    }
}

// The cart requests are actions: a pull-down does not cancel one, and without a reply nothing stored stands
// in for a new success.
TEST_F(GoodsDetailBuyingTest, CartRequestsAreNeverCancelledByAReloadNorReplayed) {
    open(detailReply());
    server.reply("cart", "addcart", {{"status", 1}});
    const std::size_t before = server.requestCount();
    screen->buyBottomView()->buyBtn()->sendActions(ControlEvent::TouchUpInside);
    screen->loadNetData();
    answered(before + 2);
    ASSERT_TRUE(cartShown());
    EXPECT_EQ(badges, std::vector<std::string>{"3"});

    nav->popViewControllerAnimated(false);
    server.hostile("cart", "addcart", HostileReply::Kind::Html500);
    buy();
    EXPECT_FALSE(cartShown());
    EXPECT_EQ(badges, std::vector<std::string>{"3"});
    EXPECT_EQ(alert(), "服务器访问失败");
}

TEST_F(GoodsDetailBuyingTest, AccessoryTicksMenuChoicesAndTotals) {
    struct Step {
        const char* name;
        int tick;        // the accessory ticked or unticked, or -1
        int menuColumn;  // a menu choice (column, row), or -1
        int menuRow;
        const char* option;  // an option of the goods shown, chosen in its first row, or nullptr
        const char* count;
        const char* total;
        const char* reference;
        bool menu;  // the menu shows afterwards
    } steps[] = {
        {"tick 58", 0, -1, 0, nullptr, "已选择1个配件", "搭配价：104.00", "参考价：136.50", false},
        // 59 starts on its first options and opens the menu.
        {"tick 59", 1, -1, 0, nullptr, "已选择2个配件", "搭配价：124.00", "参考价：166.50", true},
        // A menu choice counts at once.
        {"抹茶", -1, 0, 1, nullptr, "已选择2个配件", "搭配价：127.00", "参考价：169.50", false},
        {"蓝色 on the goods", -1, -1, 0, "蓝色", "已选择2个配件", "搭配价：137.00", "参考价：179.50", false},
        {"untick 58", 0, -1, 0, nullptr, "已选择1个配件", "搭配价：132.00", "参考价：171.50", false},
        {"untick 59", 1, -1, 0, nullptr, "已选择0个配件", "搭配价：0.00", "参考价：0.00", false},
    };
    open(buyingReply());
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.tick >= 0) tick(static_cast<std::size_t>(s.tick));
        if (s.menuColumn >= 0) {
            ASSERT_TRUE(menuShown());
            menu().toggleColumn(s.menuColumn);
            ASSERT_GT(menu().rowButtons().size(), static_cast<std::size_t>(s.menuRow));
            menu().rowButtons()[static_cast<std::size_t>(s.menuRow)]->sendActions(ControlEvent::TouchUpInside);
        }
        if (s.option) choose(0, s.option);
        auto row = combination();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->numsLabel()->text(), s.count);
        EXPECT_EQ(row->priceLabel()->text(), s.total);
        EXPECT_EQ(row->referencePriceLabel()->text(), s.reference);
        EXPECT_EQ(menuShown(), s.menu);
        if (s.menu) {
            ASSERT_EQ(menu().columnButtons().size(), 2u);
            EXPECT_EQ(menu().columnButtons()[0]->currentTitle(), "原味");
            EXPECT_EQ(menu().columnButtons()[1]->currentTitle(), "冷");
            EXPECT_EQ(screen->buying()->allAttrSelectedDic().at("59"),
                      (GoodsDetailBuying::Choice{{"5", "51"}, {"6", "61"}}));
        }
    }
    EXPECT_EQ(screen->buying()->allAttrSelectedDic().count("59"), 0u) << "an unticked accessory's choice goes";
}

// A reload refills the combination row: its count and totals are those of the ticks kept and the new prices.
TEST_F(GoodsDetailBuyingTest, AReloadRewritesTheCombinationsCountAndTotals) {
    open(buyingReply());
    tick(0);
    ASSERT_EQ(combination()->priceLabel()->text(), "搭配价：104.00");
    json accessories = buyingAccessories();
    accessories["goodsList"][0]["current_price"] = 6;
    accessories["goodsList"][0]["origin_price"] = 9;
    reload(buyingReply({{"relate_data", accessories}}));
    auto row = combination();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->numsLabel()->text(), "已选择1个配件");
    EXPECT_EQ(row->priceLabel()->text(), "搭配价：105.00");
    EXPECT_EQ(row->referencePriceLabel()->text(), "参考价：137.50");
}

// The combined purchase carries the ids in the order they were added and a choice per goods: the goods shown
// only once an option of it was chosen, a ticked accessory with attributes always.
TEST_F(GoodsDetailBuyingTest, CombinedPurchaseSendsIdsInOrderAndAChoicePerGoods) {
    struct Case {
        const char* name;
        json reply;
        bool chooseMain;
        json ids, dealAttr;
    } cases[] = {
        {"goods without attributes",
         detailReply({{"relate_data", buyingAccessories()}}),
         false,
         {"57", "59", "58"},
         {{"59", {{"5", "52"}, {"6", "61"}}}}},
        {"goods with attributes",
         buyingReply(),
         true,
         {"57", "59", "58"},
         {{"57", {{"1", "11"}, {"2", "22"}}}, {"59", {{"5", "52"}, {"6", "61"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.reply);
        tick(1);
        menu().toggleColumn(0);
        menu().rowButtons()[1]->sendActions(ControlEvent::TouchUpInside);
        tick(0);
        if (c.chooseMain) {
            choose(0, "红色");
            choose(1, "大");
        }
        server.reply("cart", "addcartbyrelate", {{"status", 2}, {"info", "x"}});
        const json sent = buyTogether();
        EXPECT_EQ(sent.value("act", ""), "addcartbyrelate");
        EXPECT_EQ(sent["ids"], c.ids);
        EXPECT_EQ(sent["deal_attr"], c.dealAttr);
        AlertView::dismissAllForTesting();
    }
}

}  // namespace
}  // namespace norvi

// The order line cell: which buttons a goods line offers, where its bands and band lines go, the titles and
// states of both refund tables, that a reused cell fills exactly as a fresh one, and the five reports.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/ConfirmOrderGoodsCell.h"
#include "orders/OrderGoods.h"
#include "orders/OrderListCell.h"
#include "orders/OrderListCellDelegate.h"
#include "orders/ShopCart.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/AppFixture.h"

namespace norvi {
namespace {

// The fields are filled in declaration order by the brace cases below, and omitted trailing fields
// stay 0. For example, {0, 2, 1, 1} sets os, ps, delivery and arrival only.
struct Line {
    int os = 0;        // the order's order_status
    int ps = 0;        // the order's pay_status
    int delivery = 0;  // delivery_status
    int arrival = 0;   // is_arrival
    int refundable = 0;
    int refund = 0;  // refund_status
    int consumed = 0;
    int dp = 0;
};

// Only the goods' own states go into OrderGoods. The order's os and ps are passed to
// setCellContent separately.
OrderGoods goodsOf(const Line& l) {
    OrderGoods g;
    g.setDelivery_status(l.delivery);
    g.setIs_arrival(l.arrival);
    g.setIs_refund(l.refundable);
    g.setRefund_status(l.refund);
    g.setConsume_count(l.consumed);
    g.setDp_id(l.dp);
    return g;
}

// What a person sees of the bands: each shown button as "title@y" ("title@y off" when disabled) in band
// order, the band lines as "-y", and the height.
std::string bands(const OrderListCell& cell, double height) {
    std::ostringstream out;
    for (const auto& b : {cell.commentBtn(), cell.refundBtn(), cell.deliverGoodsStatusBtn(), cell.logisticsBtn(),
                          cell.takeDeliveryBtn(), cell.noTakeDeliveryBtn()}) {
        if (b->isHidden()) continue;
        // A button without a title for state 0 shows as "?", so a missing title makes the case
        // fail instead of printing nothing.
        out << b->titleForState(0).value_or("?") << "@" << b->frame().y() << (b->isEnabled() ? "" : " off") << " ";
    }
    for (const auto& line : cell.bandLines()) {
        out << "-" << line->frame().y() << " ";
        // Each band line is checked to be 0.5 high inside the helper, so every case checks it.
        EXPECT_EQ(line->frame().height(), 0.5);
    }
    out << "h" << height;
    return out.str();
}

class OrderListCellTest : public AppFixture {};

// In the expected strings, bands start at y 90 and are 35 apart, and each band line sits at the
// band's bottom minus 0.5. The height is 90 plus 35 per band: no band gives 90, one gives 125 with
// a line at 124.5, and three give 195.
TEST_F(OrderListCellTest, BandsFollowTheLineAndItsOrder) {
    struct Case {
        const char* what;
        Line line;
        const char* expected;
    } cases[] = {
        {"not shipped, unpaid", {0, 0, 0, 0}, "未发货@90 -124.5 h125"},
        {"shipped, not received", {0, 2, 1, 0}, "查看物流@90 确认收货@125 没收到货@160 -124.5 -159.5 -194.5 h195"},
        {"received, no comment yet", {0, 2, 1, 1}, "立即点评@90 已收货@125 off -124.5 -159.5 h160"},
        {"received and commented", {0, 2, 1, 1, 0, 0, 0, 5}, "已点评@90 off 已收货@125 off -124.5 -159.5 h160"},
        {"complaint under way", {0, 2, 1, 2}, "维权中@90 off -124.5 h125"},
        {"shipped, arrival state unknown", {0, 2, 1, 3}, "h90"},
        {"not shipped, refundable", {0, 2, 0, 0, 1, 0}, "我要退款@90 未发货@125 -124.5 -159.5 h160"},
        {"not shipped, refund being handled", {0, 2, 0, 0, 1, 1}, "退款审核中@90 off 未发货@125 -124.5 -159.5 h160"},
        {"not shipped, refunded", {0, 2, 0, 0, 1, 2}, "已退款@90 off 未发货@125 -124.5 -159.5 h160"},
        {"not shipped, refund refused", {0, 2, 0, 0, 1, 3}, "退款被拒绝@90 off 未发货@125 -124.5 -159.5 h160"},
        {"not shipped, unknown refund state", {0, 2, 0, 0, 1, 7}, "我要退款@90 未发货@125 -124.5 -159.5 h160"},
        {"not refundable line", {0, 2, 0, 0, 0, 0}, "未发货@90 -124.5 h125"},
        {"refundable line of an order not fully paid", {0, 1, 0, 0, 1, 0}, "未发货@90 -124.5 h125"},
        {"coupons, order 0", {0, 2, 5, 0, 1, 0}, "我要退款@90 -124.5 h125"},
        {"coupons, order 0, received", {0, 2, 5, 1, 1, 0}, "我要退款@90 -124.5 h125"},
        {"coupons, order 1, one used, no refund", {1, 2, 5, 0, 1, 0, 1}, "立即点评@90 -124.5 h125"},
        {"coupons, order 1, refunding", {1, 2, 5, 0, 1, 1, 1}, "立即点评@90 退款中@125 off -124.5 -159.5 h160"},
        {"coupons, order 1, refunded", {1, 2, 5, 0, 1, 2, 1}, "立即点评@90 已退款@125 off -124.5 -159.5 h160"},
        {"coupons, order 1, refused", {1, 2, 5, 0, 1, 3, 1}, "立即点评@90 退款被拒绝@125 off -124.5 -159.5 h160"},
        {"coupons, order 1, later refund state", {1, 2, 5, 0, 1, 4, 0}, "我要退款@90 -124.5 h125"},
        {"coupons, order 1, none used, commented", {1, 2, 5, 0, 0, 0, 2, 9}, "已点评@90 off -124.5 h125"},
        {"order 2, refundable, not shipped", {2, 2, 0, 1, 1, 0, 1}, "我要退款@90 -124.5 h125"},
        {"order 2, shipped", {2, 2, 1, 0, 1, 0, 1}, "h90"},
        {"nothing to offer", {1, 0, 1, 1}, "h90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrderListCell cell;
        // Section 2 and row 3 do not affect the bands. The returned height must also be the cell's
        // frame height.
        const double h = cell.setCellContent(goodsOf(c.line), c.line.os, c.line.ps, 2, 3);
        EXPECT_EQ(bands(cell, h), c.expected);
        EXPECT_EQ(cell.frame().height(), h);
        // Measuring with the buttons alone gives the same height and bands.
        OrderListCell measuring;
        // layoutButtons alone must give the same bands and height as a full fill, with no texts
        // set.
        EXPECT_EQ(bands(measuring, measuring.layoutButtons(goodsOf(c.line), c.line.os, c.line.ps)), c.expected);
    }

    // One cell refilled through every case, in both directions, shows what a fresh cell shows for each.
    OrderListCell reused;
    // Refilling one cell forward and then backward covers each change between neighbouring cases
    // in both directions. Any button, disabled state or band line left over from the previous fill
    // would change the bands string.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            const auto& c = cases[pass == 0 ? k : std::size(cases) - 1 - k];
            SCOPED_TRACE(std::string("reused: ") + c.what);
            // Section 0 and row 1 differ from the fresh fills but do not change the bands.
            EXPECT_EQ(bands(reused, reused.setCellContent(goodsOf(c.line), c.line.os, c.line.ps, 0, 1)), c.expected);
        }
    }
}

// The cases show how a price becomes text: 12 becomes "12元", 9.9 gets two decimals as "9.90元", 0
// becomes "0元" and 0.5 becomes "0.50元".
TEST_F(OrderListCellTest, TextsShowTheLineWithPricesInYuan) {
    struct Case {
        nlohmann::json unit;
        nlohmann::json total;
        const char* unitText;
        const char* totalText;
    } cases[] = {{12, 24, "12元", "24元"}, {9.9, 19.8, "9.90元", "19.80元"}, {0, 0.5, "0元", "0.50元"}};
    OrderListCell cell;
    for (const auto& c : cases) {
        OrderGoods g;
        g.setJson({{"sub_name", "短名"},
                   {"name", "不显示的全名"},
                   {"number", 3},
                   {"unit_price", c.unit},
                   {"total_price", c.total}});
        // The cell shows sub_name and not name. The number comes out as plain text, and section 4
        // and row 1 are kept as strings.
        cell.setCellContent(g, 0, 0, 4, 1);
        EXPECT_EQ(cell.lbl_goods_name()->text(), "短名");
        EXPECT_EQ(cell.lbl_price_format()->text(), c.unitText);
        EXPECT_EQ(cell.lbl_goods_total_money_format()->text(), c.totalText);
        EXPECT_EQ(cell.lbl_goods_num()->text(), "3");
        EXPECT_EQ(cell.sectionStr(), "4");
        EXPECT_EQ(cell.rowStr(), "1");
    }
}

// Prices come from the server's decimal text, never through a 32-bit float (which reads 131072.07 as
// 131072.0625): the order line cell and the checkout goods cell show the same texts.
TEST_F(OrderListCellTest, PricesShowTheServersDecimalText) {
    // The cases cover both text and number input. "12.00" shows as "12", "0.005" rounds to "0.01",
    // and unreadable text or null shows "0".
    struct Case {
        nlohmann::json price;
        const char* shown;
    } cases[] = {
        {"131072.07", "131072.07"},
        {131072.07, "131072.07"},
        {"99999999.99", "99999999.99"},
        {"12", "12"},
        {"12.00", "12"},
        {12, "12"},
        {9.9, "9.90"},
        {"0.005", "0.01"},
        {"0", "0"},
        {"abc", "0"},
        {nullptr, "0"},
    };
    OrderListCell cell;
    // The checkout goods cell prefixes "￥" where the order line cell appends "元". The number
    // between must be identical.
    ConfirmOrderGoodsCell checkoutCell(TableViewCell::Style::Default, "goods");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price.dump());
        // Unit and total use the same price with number 1, so both labels of each cell must show
        // the same text.
        const nlohmann::json line = {{"unit_price", c.price}, {"total_price", c.price}, {"number", 1}};
        OrderGoods g;
        g.setJson(line);
        cell.setCellContent(g, 0, 0, 0, 1);
        EXPECT_EQ(cell.lbl_price_format()->text(), std::string(c.shown) + "元");
        EXPECT_EQ(cell.lbl_goods_total_money_format()->text(), std::string(c.shown) + "元");
        auto cart = std::make_shared<ShopCart>();
        cart->setJson(line);
        checkoutCell.setCellGoods(cart, 0);
        EXPECT_EQ(checkoutCell.goodPriceLabel()->text(), std::string("￥") + c.shown);
        EXPECT_EQ(checkoutCell.goodTotalPriceLabel()->text(), std::string("￥") + c.shown);
    }
}

// Each report is recorded as its kind followed by "section,row", so a test can check both which
// report fired and which place it carried.
struct Recorder : OrderListCellDelegate {
    std::vector<std::string> heard;
    void olComment(const std::string& s, const std::string& r) override { heard.push_back("comment " + s + "," + r); }
    void olRefund(const std::string& s, const std::string& r) override { heard.push_back("refund " + s + "," + r); }
    void olLogistics(const std::string& s, const std::string& r) override {
        heard.push_back("logistics " + s + "," + r);
    }
    void olTakeDelivery(const std::string& s, const std::string& r) override { heard.push_back("take " + s + "," + r); }
    void olNoTakeDelivery(const std::string& s, const std::string& r) override {
        heard.push_back("notake " + s + "," + r);
    }
};

// A delegate that takes only the comment report.
struct CommentsOnly : OrderListCellDelegate {
    int comments = 0;
    void olComment(const std::string&, const std::string&) override { ++comments; }
};

TEST_F(OrderListCellTest, EachActionButtonReportsItsPlaceToTheDelegate) {
    OrderListCell cell;
    // Section 12 and row 3 become the "12,3" that every report carries.
    cell.setCellContent(OrderGoods(), 0, 0, 12, 3);
    struct Case {
        std::shared_ptr<Button> button;
        const char* heard;
    } cases[] = {{cell.commentBtn(), "comment 12,3"},
                 {cell.refundBtn(), "refund 12,3"},
                 {cell.logisticsBtn(), "logistics 12,3"},
                 {cell.takeDeliveryBtn(), "take 12,3"},
                 {cell.noTakeDeliveryBtn(), "notake 12,3"}};

    // No delegate: taps do nothing.
    for (const auto& c : cases) c.button->sendActions(ControlEvent::TouchUpInside);

    auto recorder = std::make_shared<Recorder>();
    cell.setDelegate(recorder);
    for (const auto& c : cases) {
        // The list is cleared before each tap, so each button must produce exactly one report of
        // its own kind.
        recorder->heard.clear();
        c.button->sendActions(ControlEvent::TouchUpInside);
        EXPECT_EQ(recorder->heard, std::vector<std::string>{c.heard});
    }
    // The marker has no action.
    recorder->heard.clear();
    cell.deliverGoodsStatusBtn()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_TRUE(recorder->heard.empty());

    // A delegate that does not take a report: nothing happens for the others.
    auto partial = std::make_shared<CommentsOnly>();
    cell.setDelegate(partial);
    // All five buttons are tapped, but only the comment report is counted, once. The other taps
    // must be ignored without failing.
    for (const auto& c : cases) c.button->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(partial->comments, 1);

    // A delegate that has gone is not called.
    recorder.reset();
    partial.reset();
    // Both delegate objects are released before this tap. It must reach neither of them and must
    // not fail.
    cell.commentBtn()->sendActions(ControlEvent::TouchUpInside);
}

}  // namespace
}  // namespace norvi

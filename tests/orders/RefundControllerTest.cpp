// The refund screen's own part: the goods line and coupon records, the goods row, the coupon rows with their
// radios, ticking in order, and the coupon refund that needs at least one tick.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RefundFixture.h"
#include "orders/OrderGoods.h"
#include "orders/RefundController.h"
#include "orders/RefundCoupon.h"
#include "orders/RefundListCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/RecordOf.h"
#include "support/UiQuery.h"

namespace norvi::refundtest {
namespace {

// Each input is read as both an OrderGoods and a RefundCoupon, so one case checks both records: a
// number sent as a number or as text gives the same value, while unit_price also keeps its text,
// e.g. 9.9 shows '9.9' and "9.90" keeps '9.90' beside the number 9.9.
TEST(RefundRecordsTest, NumbersReadAlikeAsNumbersOrTextsAndMissingFieldsReadEmpty) {
    struct Case {
        const char* what;
        json input;
        const char* goods;
        const char* coupon;
    };
    // The "nulls" case expects a null field to read exactly like a missing one, for numbers (id=0)
    // and for texts (password and sub_name empty).
    const std::vector<Case> cases{
        {"numbers",
         {{"id", 7001}, {"deal_id", 61}, {"number", 2}, {"unit_price", 9.9}, {"is_refund", 1}, {"deal_type", 1}},
         "OrderGoods{id=7001, deal_id=61, deal_icon='', name='', sub_name='', number=2, unit_price=9.9, "
         "unit_price='9.9', "
         "total_price=0, total_price='', dp_id=0, consume_count=0, delivery_status=0, is_arrival=0, is_refund=1, "
         "refund_status=0}",
         "RefundCoupon{id=7001, password='', deal_type=1, time_str='', status_str='', is_refund=1}"},
        {"texts",
         {{"id", "7001"},
          {"deal_id", "61"},
          {"number", "2"},
          {"unit_price", "9.90"},
          {"is_refund", "1"},
          {"deal_type", "1"}},
         "OrderGoods{id=7001, deal_id=61, deal_icon='', name='', sub_name='', number=2, unit_price=9.9, "
         "unit_price='9.90', "
         "total_price=0, total_price='', dp_id=0, consume_count=0, delivery_status=0, is_arrival=0, is_refund=1, "
         "refund_status=0}",
         "RefundCoupon{id=7001, password='', deal_type=1, time_str='', status_str='', is_refund=1}"},
        {"nothing", json::object(),
         "OrderGoods{id=0, deal_id=0, deal_icon='', name='', sub_name='', number=0, unit_price=0, unit_price='', "
         "total_price=0, total_price='', dp_id=0, consume_count=0, delivery_status=0, is_arrival=0, is_refund=0, "
         "refund_status=0}",
         "RefundCoupon{id=0, password='', deal_type=0, time_str='', status_str='', is_refund=0}"},
        {"nulls",
         {{"id", nullptr}, {"password", nullptr}, {"sub_name", nullptr}},
         "OrderGoods{id=0, deal_id=0, deal_icon='', name='', sub_name='', number=0, unit_price=0, unit_price='', "
         "total_price=0, total_price='', dp_id=0, consume_count=0, delivery_status=0, is_arrival=0, is_refund=0, "
         "refund_status=0}",
         "RefundCoupon{id=0, password='', deal_type=0, time_str='', status_str='', is_refund=0}"},
    };
    // All cases share the same two assertions, so the trace names the case that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(record<OrderGoods>(c.input).describe(), c.goods);
        EXPECT_EQ(record<RefundCoupon>(c.input).describe(), c.coupon);
    }
}

// The refundable flag sets both is_refund and the status text, so a coupon that cannot be refunded
// also reads as used; the tests use such a coupon to check that its row has no radio and ignores
// taps.
json coupon(int id, const std::string& serial, int refundable) {
    return {{"id", id},
            {"password", serial},
            {"deal_type", 0},
            {"time_str", "有效期至：2027-03-31"},
            {"status_str", refundable ? "未使用" : "已使用"},
            {"is_refund", refundable}};
}

class RefundControllerTest : public RefundFixture {
protected:
    // A discarded JSON value means coupon_list is left out of the reply, so one case can tell a
    // missing list from a null or empty one. setGoodsType(1) is set before open pushes the screen;
    // the load request then carries act refund_coupon, unlike the plain refund load in the goods
    // row test.
    std::shared_ptr<RefundController> openCoupons(const json& couponList) {
        json reply{{"user_login_status", 1}, {"item", goodsLine()}};
        if (!couponList.is_discarded()) reply["coupon_list"] = couponList;
        server.reply("uc_order", "refund_coupon", reply);
        auto refund = std::make_shared<RefundController>();
        refund->setGoodsType(1);
        return open(refund);
    }
    // screen is kept as the shared RefundScreen, so it is cast back here to reach
    // couponSelectedArray.
    std::shared_ptr<RefundController> refund() const { return std::dynamic_pointer_cast<RefundController>(screen); }
    // Coupon rows are in section 2; the result is null when the table has no such row.
    std::shared_ptr<TableViewCell> couponRow(int row) const {
        return screen->myTableView()->cellForRowAtIndexPath(IndexPath(2, row));
    }
    // The radio a coupon row shows: its picture's name, or "" for none.
    std::string radio(int row) const {
        auto cell = couponRow(row);
        auto image = cell ? std::dynamic_pointer_cast<ImageView>(cell->accessoryView()) : nullptr;
        return image && image->image() ? image->image()->name() : "";
    }
    // Always three rows, one per coupon in threeCoupons.
    std::vector<std::string> radios() const { return {radio(0), radio(1), radio(2)}; }
    // The tap goes through the table as a person's would, so the screen's own row selection
    // handling runs.
    void tap(int row) const { screen->myTableView()->tapRow(IndexPath(2, row)); }

    // Two refundable coupons followed by one that is not; 7003 must never be ticked.
    const json threeCoupons = json::array({coupon(7001, "A-01", 1), coupon(7002, "B-02", 1), coupon(7003, "C-03", 0)});
};

// Unit price 39.9 and total text "79.8" are both shown with two decimals and 元, while the quantity
// text "2" is shown as sent; the row's frame must be kHeight tall.
TEST_F(RefundControllerTest, TheGoodsRowShowsNamePricesAndQuantity) {
    server.reply("uc_order", "refund", {{"user_login_status", 1}, {"item", goodsLine()}});
    open(std::make_shared<RefundController>());
    auto row = std::dynamic_pointer_cast<RefundListCell>(screen->myTableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lbl_goods_name()->text(), "红富士苹果 5斤装");
    EXPECT_EQ(row->lbl_price_format()->text(), "39.90元");
    EXPECT_EQ(row->lbl_goods_total_money_format()->text(), "79.80元");
    EXPECT_EQ(row->lbl_goods_num()->text(), "2");
    EXPECT_EQ(row->frame().height(), RefundListCell::kHeight);
}

// The goods row's amounts as the server wrote them, text or number, never through a 32-bit float (which shows
// 200000.01 as 200000.02 and 1234567.89 as 1234567.88); whole amounts without decimals, others with two.
TEST_F(RefundControllerTest, TheGoodsRowShowsTheServersDecimalAmounts) {
    // Each case pairs unit and total amounts, as text or as number, with the label texts expected;
    // the last case shows that a null and a non-number both fall back to 0元.
    struct Case {
        json unit, total;
        const char *unitText, *totalText;
    } cases[] = {
        {"200000.01", "200000.01", "200000.01元", "200000.01元"},
        {200000.01, 200000.01, "200000.01元", "200000.01元"},
        {"1234567.89", 1234567.89, "1234567.89元", "1234567.89元"},
        {"0.1", "0.30", "0.10元", "0.30元"},
        {"19.9", 59.7, "19.90元", "59.70元"},
        {"12.00", 36, "12元", "36元"},
        {nullptr, "abc", "0元", "0元"},
    };
    // One cell is refilled for every case, so each case also checks that setCellContent replaces
    // the previous amounts.
    RefundListCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit.dump() + ", " + c.total.dump());
        OrderGoods goods;
        goods.setJson({{"sub_name", "苹果"}, {"number", 3}, {"unit_price", c.unit}, {"total_price", c.total}});
        cell.setCellContent(goods);
        EXPECT_EQ(cell.lbl_price_format()->text(), c.unitText);
        EXPECT_EQ(cell.lbl_goods_total_money_format()->text(), c.totalText);
    }
}

// The coupon spacer and the coupons both drop to zero rows whenever coupon_list is missing, null
// or empty: three coupons give {1, 1, 3, 1, 1}, none give {1, 0, 0, 1, 1}.
TEST_F(RefundControllerTest, CouponsListBetweenTheirSpacerAndTheReasonsSpacer) {
    struct Case {
        const char* what;
        json couponList;
        std::vector<int> rows;
    };
    const std::vector<Case> cases{
        {"three coupons", threeCoupons, {1, 1, 3, 1, 1}},
        {"no coupon_list", json(json::value_t::discarded), {1, 0, 0, 1, 1}},
        {"null coupon_list", json(), {1, 0, 0, 1, 1}},
        {"empty coupon_list", json::array(), {1, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openCoupons(c.couponList);
        EXPECT_EQ(server.lastRequest().dict().value("act", ""), "refund_coupon");
        EXPECT_EQ(rows(), c.rows);
        // Each case pushes a new screen, so the previous one is popped and released first;
        // otherwise the next one would be pushed over it.
        nav->popToRootViewControllerAnimated(false);
        screen.reset();
    }
}

// Serial, validity and status are joined on three lines in one label; only the two refundable
// coupons get an unticked radio, the used one gets none.
TEST_F(RefundControllerTest, ACouponRowTellsSerialTimeAndStateWithARadioOnlyWhenRefundable) {
    openCoupons(threeCoupons);
    auto cell = couponRow(0);
    ASSERT_TRUE(cell);
    auto text = findLabelContaining(cell, "序列号");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "序列号：A-01\n有效期至：2027-03-31\n未使用");
    EXPECT_EQ(text->numberOfLines(), 3);
    EXPECT_EQ(radios(), (std::vector<std::string>{"ico_radio_normal.png", "ico_radio_normal.png", ""}));
}

// Ticks form a list in tap order, not row order: rows 1 then 0 give 7002, 7001; a tap on 1 removes
// it, and a tap again appends it at the end, so the submit carries 7001, 7002.
TEST_F(RefundControllerTest, TicksAreKeptInTapOrderAndATapOnATickedCouponTakesItsTickAway) {
    openCoupons(threeCoupons);
    auto r = refund();
    tap(1);
    tap(0);
    tap(2);  // not refundable: ignored
    EXPECT_EQ(r->couponSelectedArray(), (std::vector<std::string>{"7002", "7001"}));
    EXPECT_EQ(radios(), (std::vector<std::string>{"ico_radio_select.png", "ico_radio_select.png", ""}));
    tap(1);
    EXPECT_EQ(r->couponSelectedArray(), (std::vector<std::string>{"7001"}));
    EXPECT_EQ(radios(), (std::vector<std::string>{"ico_radio_select.png", "ico_radio_normal.png", ""}));
    tap(1);
    EXPECT_EQ(r->couponSelectedArray(), (std::vector<std::string>{"7001", "7002"}));

    // The submit reply is set before submitting; answered(2) waits for the second reply, the load
    // having been the first.
    server.reply("uc_order", "do_refund_coupon", {{"user_login_status", 1}, {"status", 1}, {"info", "已提交"}});
    writeReason("不想要了");
    tapSubmit();
    answer(1);
    answered(2);
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("act", ""), "do_refund_coupon");
    EXPECT_EQ(sent.value("item_id", json()), json::array({"7001", "7002"}));
    EXPECT_EQ(sent.value("content", json()), json("不想要了"));
    EXPECT_EQ(alertMessage(), "已提交");
    // After an accepted coupon refund the screen shows the server's info and is no longer on top.
    EXPECT_FALSE(onTop());
}

// With nothing ticked the question still comes first, and only after 确定 does the note ask for
// coupons; the request count stays at one, the load, and the screen stays on top.
TEST_F(RefundControllerTest, ACouponRefundWithNothingTickedIsToldAfterTheQuestionAndSendsNothing) {
    openCoupons(threeCoupons);
    writeReason("不想要了");
    tapSubmit();
    EXPECT_EQ(alertTitle(), "确认提交退款申请吗？") << "the ticks are checked once the user said yes";
    answer(1);
    EXPECT_EQ(toast(), "请选择需要退的团购券");
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(onTop());
}

}  // namespace
}  // namespace norvi::refundtest

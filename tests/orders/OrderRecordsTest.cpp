// Order records: every reply key lands in the member its accessor reads (describe() alone would not show a
// key paired with the wrong member), and a goods line list is rebuilt, not merged, on each fill.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orders/Order.h"
#include "orders/OrderGoods.h"

namespace norvi {
namespace {

using json = nlohmann::json;

TEST(OrderRecordsTest, EveryKeyLandsInTheMemberItsAccessorReads) {
    OrderGoods line;
    line.setJson({{"id", 1},
                  {"deal_id", 2},
                  {"deal_icon", "i"},
                  {"name", "n"},
                  {"sub_name", "s"},
                  {"number", 3},
                  {"unit_price", 4.5},
                  {"total_price", 5.5},
                  {"dp_id", 6},
                  {"consume_count", 7},
                  {"delivery_status", 8},
                  {"is_arrival", 9},
                  {"is_refund", 10},
                  {"refund_status", 11}});
    EXPECT_EQ(line.order_goods_id(), 1);
    EXPECT_EQ(line.deal_id(), 2);
    EXPECT_EQ(line.deal_icon(), "i");
    EXPECT_EQ(line.name(), "n");
    EXPECT_EQ(line.sub_name(), "s");
    EXPECT_EQ(line.number(), 3);
    EXPECT_FLOAT_EQ(line.unit_price(), 4.5f);
    EXPECT_FLOAT_EQ(line.total_price(), 5.5f);
    EXPECT_EQ(line.dp_id(), 6);
    EXPECT_EQ(line.consume_count(), 7);
    EXPECT_EQ(line.delivery_status(), 8);
    EXPECT_EQ(line.is_arrival(), 9);
    EXPECT_EQ(line.is_refund(), 10);
    EXPECT_EQ(line.refund_status(), 11);

    Order order;
    order.setJson({{"id", 21},
                   {"order_sn", "sn"},
                   {"order_status", 22},
                   {"pay_status", 23},
                   {"create_time", "t"},
                   {"pay_amount", "24.5"},
                   {"total_price", "25.5"},
                   {"c", 26},
                   {"status", "st"},
                   {"deal_order_item", json::array({{{"id", 27}}, {{"id", 28}}})}});
    EXPECT_EQ(order.order_id(), 21);
    EXPECT_EQ(order.order_sn(), "sn");
    EXPECT_EQ(order.order_status(), 22);
    EXPECT_EQ(order.pay_status(), 23);
    EXPECT_EQ(order.create_time(), "t");
    EXPECT_FLOAT_EQ(order.pay_amount(), 24.5f);
    EXPECT_FLOAT_EQ(order.total_price(), 25.5f);
    EXPECT_EQ(order.cNum(), 26);
    EXPECT_EQ(order.status(), "st");
    ASSERT_EQ(order.order_goods().size(), 2u);
    EXPECT_EQ(order.order_goods()[1].order_goods_id(), 28);

    // A refill with fewer lines holds only those: the list is fresh each time.
    order.setJson({{"deal_order_item", json::array({{{"id", 29}}})}});
    ASSERT_EQ(order.order_goods().size(), 1u);
    EXPECT_EQ(order.order_goods()[0].order_goods_id(), 29);
}

}  // namespace
}  // namespace norvi

// The sample data set's refund and complaint forms show the goods line of the paid orders that was asked
// for, and submitting them changes that line as the paid list then shows it: a goods refund under review,
// a complaint in dispute. Lines the orders do not hold get the data folder's answers unchanged.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "deals/SampleRoutesFixture.h"
#include "orders/Order.h"
#include "orders/SampleMemberFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SampleRefundLinesTest : public SampleMemberFixture {
protected:
    // The paid orders' line with this id, as the list shows it now.
    OrderGoods listedLine(int lineId) {
        for (int page = 1; page < 10; ++page) {
            const json reply = ask("uc_order", "index", member({{"pay_status", "1"}, {"page", std::to_string(page)}}));
            for (const Order& o : readList<Order>(reply, "item"))
                for (const OrderGoods& g : o.order_goods())
                    if (g.order_goods_id() == lineId) return g;
            if (page >= reply["page"].value("page_total", 0)) break;
        }
        ADD_FAILURE() << "no line " << lineId;
        return {};
    }
};

TEST_F(SampleRefundLinesTest, TheFormsShowTheLineAskedFor) {
    struct Case {
        const char* act;
        int lineId;
        const char* subName;
    } cases[] = {{"refund", 6011, "有机大米5kg"},
                 {"refund_coupon", 6051, "双人火锅套餐"},
                 {"refuse_delivery", 6081, "空气净化器"},
                 // not a line of the paid orders: the file's own line
                 {"refund", 9101, "有机红富士苹果 5斤装"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.act) + " " + std::to_string(c.lineId));
        const json reply = ask("uc_order", c.act, member({{"item_id", std::to_string(c.lineId)}}));
        EXPECT_EQ(reply.value("user_login_status", -1), 1);
        ASSERT_TRUE(reply["item"].is_object());
        EXPECT_EQ(reply["item"].value("sub_name", ""), c.subName);
        EXPECT_EQ(reply["item"].value("deal_icon", "").rfind(kSampleOrigin, 0), 0u);
    }
    EXPECT_FALSE(ask("uc_order", "refund_coupon", member({{"item_id", "6051"}}))["coupon_list"].empty());
}

TEST_F(SampleRefundLinesTest, SubmittingChangesTheLineTheListShows) {
    EXPECT_EQ(listedLine(6011).refund_status(), 0);
    EXPECT_EQ(listedLine(6081).is_arrival(), 0);

    EXPECT_EQ(ask("uc_order", "do_refund", member({{"item_id", "6011"}})).value("status", 0), 1);
    EXPECT_EQ(listedLine(6011).refund_status(), 1);
    EXPECT_EQ(ask("uc_order", "do_refuse_delivery", member({{"item_id", "6081"}})).value("status", 0), 1);
    EXPECT_EQ(listedLine(6081).is_arrival(), 2);

    // A guest changes nothing.
    EXPECT_EQ(
        ask("uc_order", "do_refund", {{"email", ""}, {"pwd", ""}, {"item_id", "6051"}}).value("user_login_status", -1),
        0);
    EXPECT_EQ(listedLine(6051).refund_status(), 0);
}

}  // namespace
}  // namespace norvi

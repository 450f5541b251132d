// The sample data set's orders: the member's unpaid and paid orders come page by page in several states,
// cancelling and confirming receipt change what the next page shows, and a guest is told to sign in.

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "deals/SampleRoutesFixture.h"
#include "orders/Order.h"
#include "orders/SampleMemberFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Walks the sample data set's order lists through the member fixture's ask and member helpers,
// checking each page's sign-in and page fields, then checks what the lists hold and what actions
// do to them. all reads one list from page 1 until the reply's page_total is reached and gathers
// the orders parsed by readList; both tests build on it. The second test changes the sample data
// by cancelling the first unpaid order and confirming one shipped line, so its later steps rely on
// the earlier ones having gone through in that order.
class OrderListSampleTest : public SampleMemberFixture {
protected:
    // Every order of a list, page after page, as the client reads them.
    std::vector<Order> all(const char* payStatus) {
        std::vector<Order> orders;
        // The loop has no bound of its own and stops only when the page asked reaches page_total;
        // a reply without page_total reads as 0, so page 1 already ends it.
        for (int page = 1;; ++page) {
            const json reply =
                ask("uc_order", "index", member({{"pay_status", payStatus}, {"page", std::to_string(page)}}));
            EXPECT_EQ(reply.value("user_login_status", -1), 1);
            // The reply must echo the page asked, so a server that ignores the page parameter and
            // repeats page 1 is flagged here.
            EXPECT_EQ(reply["page"].value("page", 0), page);
            for (Order& o : readList<Order>(reply, "item")) orders.push_back(std::move(o));
            if (page >= reply["page"].value("page_total", 0)) break;
        }
        return orders;
    }
};

TEST_F(OrderListSampleTest, BothListsComeInSeveralPagesAndStates) {
    struct Case {
        const char* payStatus;
        std::size_t atLeast;
    } cases[] = {{"0", 4}, {"1", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payStatus);
        const json first = ask("uc_order", "index", member({{"pay_status", c.payStatus}, {"page", "1"}}));
        // Page 1 alone must report two pages or more, so that all really crosses a page boundary.
        EXPECT_GE(first["page"].value("page_total", 0), 2);
        const auto orders = all(c.payStatus);
        EXPECT_GE(orders.size(), c.atLeast);
        // Sets record which states appear at all, not how often, so the checks below compare
        // coverage only.
        std::set<int> payStates, deliveryStates, arrivalStates;
        for (const Order& o : orders) {
            SCOPED_TRACE(o.describe());
            EXPECT_FALSE(o.order_goods().empty());
            EXPECT_FALSE(o.order_sn().empty());
            // Only the first goods line's icon is required to contain kSampleOrigin.
            EXPECT_NE(o.order_goods()[0].deal_icon().find(kSampleOrigin), std::string::npos);
            payStates.insert(o.pay_status());
            for (const OrderGoods& g : o.order_goods()) {
                deliveryStates.insert(g.delivery_status());
                arrivalStates.insert(g.is_arrival());
            }
        }
        if (std::string(c.payStatus) == "0") {
            EXPECT_EQ(payStates, (std::set<int>{0, 1})) << "one order offers no cancelling";
        } else {
            EXPECT_EQ(payStates, std::set<int>{2});
            EXPECT_EQ(deliveryStates, (std::set<int>{0, 1, 5}));
            EXPECT_EQ(arrivalStates, (std::set<int>{0, 1, 2}));
        }
    }
}

TEST_F(OrderListSampleTest, ActionsChangeTheOrdersAndAGuestIsToldToSignIn) {
    const auto unpaid = all("0");
    ASSERT_FALSE(unpaid.empty());
    const std::string cancelled = std::to_string(unpaid[0].order_id());
    EXPECT_EQ(ask("uc_order", "cancel", member({{"id", cancelled}})).value("status", 0), 1);
    // Cancelling takes exactly one order out of the unpaid list, counted again over every page.
    EXPECT_EQ(all("0").size(), unpaid.size() - 1);
    // A second cancel of the same id must be refused; the default of 1 makes a reply without
    // status fail this check as well.
    EXPECT_EQ(ask("uc_order", "cancel", member({{"id", cancelled}})).value("status", 1), 0);

    // The shipped line not yet received: logistics, then receipt once.
    std::string shipped;
    // Scans every paid page and keeps the last matching line; an empty id stops the test, since
    // the steps below need one.
    for (const Order& o : all("1"))
        for (const OrderGoods& g : o.order_goods())
            if (g.delivery_status() == 1 && g.is_arrival() == 0) shipped = std::to_string(g.order_goods_id());
    ASSERT_FALSE(shipped.empty());
    const json logistics = ask("uc_order", "check_delivery", member({{"item_id", shipped}}));
    EXPECT_EQ(logistics.value("status", 0), 1);
    // rfind at position 0 returning 0 is a starts-with check on the logistics URL.
    EXPECT_EQ(logistics.value("url", "").rfind(kSampleOrigin, 0), 0u);
    EXPECT_EQ(ask("uc_order", "verify_delivery", member({{"item_id", shipped}})).value("status", 0), 1);
    EXPECT_EQ(ask("uc_order", "verify_delivery", member({{"item_id", shipped}})).value("status", 1), 0);

    for (const char* act : {"index", "cancel", "verify_delivery"}) {
        SCOPED_TRACE(act);
        // Empty credentials with the ids used above, so each act can be refused only for sign-in,
        // not for a missing id.
        const json guest = ask("uc_order", act, {{"email", ""}, {"pwd", ""}, {"id", cancelled}, {"item_id", shipped}});
        EXPECT_EQ(guest.value("user_login_status", -1), 0);
        EXPECT_FALSE(guest.value("info", "").empty());
        EXPECT_FALSE(guest.contains("item"));
    }
}

}  // namespace
}  // namespace norvi

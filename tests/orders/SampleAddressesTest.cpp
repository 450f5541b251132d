// The sample data set's addresses: the member's list reads as address records with one default, and the
// address actions are accepted for the member and refused to a guest.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "deals/SampleRoutesFixture.h"
#include "orders/DeliveryAddr.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SampleAddressesTest : public SampleRoutesFixture {
protected:
    json member() {
        const json login = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
        return {{"email", "norvi"}, {"pwd", login.value("user_pwd", "")}};
    }
};

TEST_F(SampleAddressesTest, TheMemberHasAddressesAndOneDefault) {
    EXPECT_TRUE(ask("uc_address", "index", {{"email", ""}, {"pwd", ""}})["consignee_list"].empty());
    const auto addrs = readList<DeliveryAddr>(ask("uc_address", "index", member()), "consignee_list");
    ASSERT_GE(addrs.size(), 2u);
    int defaults = 0;
    for (const auto& addr : addrs) {
        SCOPED_TRACE(addr.describe());
        EXPECT_NE(addr.addr_id(), 0);
        EXPECT_FALSE(addr.consignee().empty());
        EXPECT_FALSE(addr.addressLine().empty());
        defaults += addr.is_default() != 0;
    }
    EXPECT_EQ(defaults, 1);
}

TEST_F(SampleAddressesTest, AddressActionsAnswerTheMemberAndSignOutAGuest) {
    struct Case {
        const char* act;
        const char* statusKey;
    } cases[] = {{"save", "add_status"}, {"del", "del_status"}, {"set_default", "set_status"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        const json accepted = ask("uc_address", c.act, member());
        EXPECT_EQ(accepted.value("user_login_status", -1), 1);
        EXPECT_EQ(accepted.value(c.statusKey, -1), 1);
        const json guest = ask("uc_address", c.act, {{"email", ""}, {"pwd", ""}});
        EXPECT_EQ(guest.value("user_login_status", -1), 0);
        EXPECT_EQ(guest.value(c.statusKey, -1), 0);
    }
}

}  // namespace
}  // namespace norvi

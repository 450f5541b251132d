// The sample data set's addresses: the member's list reads as address records with one default, and the
// address actions change the member's list and are refused to a guest.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "deals/SampleRoutesFixture.h"
#include "orders/DeliveryAddr.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Runs the uc_address actions against the sample routes, both as the sample member and as a guest
// with empty email and pwd.
class SampleAddressesTest : public SampleRoutesFixture {
protected:
    // Logs in and reuses the pwd from the login reply, so every address call carries the
    // credentials the server handed back. Given keys are kept, but email and pwd are overwritten.
    json member(json keys = json::object()) {
        const json login = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
        keys["email"] = "norvi";
        keys["pwd"] = login.value("user_pwd", "");
        return keys;
    }
};

TEST_F(SampleAddressesTest, TheMemberHasAddressesAndOneDefault) {
    // A guest gets an empty list.
    EXPECT_TRUE(ask("uc_address", "index", {{"email", ""}, {"pwd", ""}})["consignee_list"].empty());
    const auto addrs = readList<DeliveryAddr>(ask("uc_address", "index", member()), "consignee_list");
    ASSERT_GE(addrs.size(), 2u);
    int defaults = 0;
    for (const auto& addr : addrs) {
        SCOPED_TRACE(addr.describe());
        EXPECT_NE(addr.addr_id(), 0);
        EXPECT_FALSE(addr.consignee().empty());
        EXPECT_FALSE(addr.addressLine().empty());
        // Counts every address whose is_default is nonzero; exactly one may be.
        defaults += addr.is_default() != 0;
    }
    EXPECT_EQ(defaults, 1);
}

TEST_F(SampleAddressesTest, AddressActionsChangeTheListAndSignOutAGuest) {
    const json street = {{"consignee", "李四"}, {"address", "五四路1号"}, {"mobile", "13900000000"},
                         {"zip", ""},           {"region_lv1", "1"},      {"region_lv2", "3"},
                         {"region_lv3", "30"},  {"region_lv4", "300"}};
    json fields = member(street);
    const json added = ask("uc_address", "save", fields);
    ASSERT_EQ(added.value("add_status", -1), 1);
    const std::string id = std::to_string(added.value("id", 0));
    fields["id"] = id;
    fields["address"] = "五四路2号";
    // Each action runs first for the member and is judged by its own status key. It then runs as a
    // guest, which must report no login and status 0. The unknown id 999 and the empty consignee
    // and address both fail.
    struct Case {
        const char* act;
        json request;
        const char* statusKey;
        int status;
    } cases[] = {
        {"save", fields, "add_status", 1},
        {"set_default", member({{"id", id}}), "set_status", 1},
        {"save", member({{"id", "999"}, {"consignee", "x"}, {"address", "y"}}), "add_status", 0},
        {"save", member({{"consignee", ""}, {"address", ""}}), "add_status", 0},
        {"set_default", member({{"id", "999"}}), "set_status", 0},
        {"del", member({{"id", "999"}}), "del_status", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.dump());
        const json reply = ask("uc_address", c.act, c.request);
        EXPECT_EQ(reply.value("user_login_status", -1), 1);
        EXPECT_EQ(reply.value(c.statusKey, -1), c.status);
        const json guest = ask("uc_address", c.act, {{"email", ""}, {"pwd", ""}, {"id", id}});
        EXPECT_EQ(guest.value("user_login_status", -1), 0);
        EXPECT_EQ(guest.value(c.statusKey, -1), 0);
    }
    auto listed = readList<DeliveryAddr>(ask("uc_address", "index", member()), "consignee_list");
    // Three addresses: the sample's two plus the one added, which the edit changed in place.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[2].addressLine(), "福建福州鼓楼区五四路2号") << "the edit shows in the list";
    EXPECT_EQ(listed[2].region_lv4_name(), "鼓楼区");
    // Only the address set as default by set_default is the default.
    for (const auto& addr : listed) EXPECT_EQ(addr.is_default() == 1, std::to_string(addr.addr_id()) == id);

    // Deletes the current default, which leaves two addresses.
    EXPECT_EQ(ask("uc_address", "del", member({{"id", id}})).value("del_status", -1), 1);
    listed = readList<DeliveryAddr>(ask("uc_address", "index", member()), "consignee_list");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].is_default(), 1) << "the first address becomes the default when the default goes";
}

}  // namespace
}  // namespace norvi

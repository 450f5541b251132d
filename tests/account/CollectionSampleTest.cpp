// The sample server's collections: two pages per kind for the signed-in sample member, each read by the
// kind's record and leading to an item the sample details know; a guest gets empty lists and status 0.

#include <set>
#include <string>

#include "core/ReadList.h"
#include "deals/SampleRoutesFixture.h"
#include "home/HomeEvent.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class CollectionSampleTest : public SampleRoutesFixture {};

TEST_F(CollectionSampleTest, EachKindHasTwoPagesOfDistinctItemsForTheMemberAndNoneForAGuest) {
    const json member = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
    // The signed-in request sends the password field from the login reply rather than the typed
    // one.
    const json signedIn = {{"email", "norvi"}, {"pwd", member.value("user_pwd", "")}};
    struct Case {
        const char* act;
        const char* key;
        // Captureless lambdas convert to this function pointer, so one table holds all three
        // readers.
        std::set<std::string> (*ids)(const json& reply, const char* key);
    } cases[] = {
        {"index", "goods_list",
         [](const json& reply, const char* key) {
             std::set<std::string> out;
             for (const auto& g : readList<TuanGoods>(reply, key))
                 if (g.goods_id() > 0 && !g.name().empty()) out.insert(std::to_string(g.goods_id()));
             return out;
         }},
        {"youhui_collect", "youhui_list",
         [](const json& reply, const char* key) {
             std::set<std::string> out;
             for (const auto& y : readList<HomeYouhui>(reply, key))
                 if (!y.youhuiTitle().empty()) out.insert(y.youhuiId());
             return out;
         }},
        {"event_collect", "event_list",
         [](const json& reply, const char* key) {
             std::set<std::string> out;
             for (const auto& e : readList<HomeEvent>(reply, key))
                 if (!e.eventName().empty()) out.insert(e.eventId());
             return out;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        json request = signedIn;
        request["page"] = "1";
        const json first = ask("uc_collect", c.act, request);
        request["page"] = "2";
        const json second = ask("uc_collect", c.act, request);
        // This is an ASSERT so that the index lookups below never run on a reply that is not an
        // object.
        ASSERT_TRUE(first.is_object() && second.is_object());
        EXPECT_EQ(first["user_login_status"], 1);
        EXPECT_FALSE(first.contains("guest"));
        EXPECT_EQ(first["page"]["page"], 1);
        EXPECT_EQ(first["page"]["page_total"], 2);
        EXPECT_EQ(second["page"]["page"], 2);
        const auto one = c.ids(first, c.key);
        const auto two = c.ids(second, c.key);
        // Equal sizes mean each item gave an id and a name, and no two items on the page share an
        // id, since the set would drop a duplicate.
        EXPECT_EQ(one.size(), first[c.key].size()) << "every item has an id and a name";
        EXPECT_EQ(two.size(), second[c.key].size());
        // Without this check, an empty second page would pass the overlap loop below without
        // testing anything.
        EXPECT_FALSE(two.empty());
        for (const auto& id : two) EXPECT_FALSE(one.count(id)) << id;

        // The guest request carries no email or pwd, only the page.
        const json guest = ask("uc_collect", c.act, {{"page", "1"}});
        EXPECT_EQ(guest["user_login_status"], 0);
        EXPECT_EQ(guest[c.key], json::array());
    }
}

}  // namespace
}  // namespace norvi

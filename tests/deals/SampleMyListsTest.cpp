// The sample server's lists of the member's claimed coupons and lucky draws: two pages that the screens read
// whole, with their pictures on the server that answers.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "core/ReadList.h"
#include "deals/LuckDraw.h"
#include "deals/MyYouhuiList.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Sends only ctl and page, with page as text. The recorded request sets ctl and leaves act at its
// default, as for a list asked without an act.
json askSample(ProtocolRoutes& routes, const std::string& ctl, const std::string& page) {
    RecordedRequest recorded;
    recorded.decoded = true;
    recorded.ctl = ctl;
    return json::parse(routes.reply({{"ctl", ctl}, {"page", page}}, recorded).text, nullptr, false);
}

TEST(SampleMyListsTest, ClaimedCouponsAndLuckyDrawsHaveTwoPagesOfDistinctEntries) {
    ProtocolRoutes routes;
    // Picture addresses are rewritten to this closed-port origin, which the serial filters below
    // match.
    installSampleRoutes(routes, NORVI_SAMPLE_DATA_DIR, [] { return std::string("http://127.0.0.1:9/"); });
    struct Case {
        const char* ctl;
        std::function<std::set<std::string>(const json&)> serials;
    } cases[] = {
        {"uc_youhui",
         [](const json& reply) {
             std::set<std::string> out;
             // An entry counts only when it has a serial and its logo lies under the server's
             // pictures path. Comparing the set size with the raw item count then checks both of
             // these and that serials are distinct within the page.
             for (const auto& c : readList<MyYouhuiList>(reply, "item"))
                 if (!c.yl_sn().empty() && c.yh_logo().rfind("http://127.0.0.1:9/html/pictures/", 0) == 0)
                     out.insert(c.yl_sn());
             return out;
         }},
        {"uc_lottery",
         [](const json& reply) {
             std::set<std::string> out;
             // Same filter for lucky draws, using lottery_sn and the icon address.
             for (const auto& d : readList<LuckDraw>(reply, "item"))
                 if (!d.lottery_sn().empty() && d.icon().rfind("http://127.0.0.1:9/html/pictures/", 0) == 0)
                     out.insert(d.lottery_sn());
             return out;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctl);
        const json first = askSample(routes, c.ctl, "1");
        const json second = askSample(routes, c.ctl, "2");
        ASSERT_TRUE(first.is_object());
        EXPECT_EQ(first["user_login_status"], 1);
        EXPECT_EQ(first["page"]["page"], 1);
        EXPECT_EQ(first["page"]["page_total"], 2);
        EXPECT_EQ(second["page"]["page"], 2);
        const auto one = c.serials(first);
        const auto two = c.serials(second);
        // If one entry lacks a serial, has a picture elsewhere, or repeats a serial, the set comes
        // out smaller than first["item"].
        EXPECT_EQ(one.size(), first["item"].size()) << "every entry has a serial and a picture on the server";
        EXPECT_EQ(two.size(), second["item"].size());
        // No serial of page two may also appear on page one.
        for (const auto& sn : two) EXPECT_FALSE(one.count(sn)) << sn;
    }
}

}  // namespace
}  // namespace norvi

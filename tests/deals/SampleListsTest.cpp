// The sample server's list replies: two pages each with their filter lists, the items the home page
// names, and every picture address pointed at the server that answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "core/DictionaryUtil.h"
#include "core/ReadList.h"
#include "deals/Coupon.h"
#include "deals/GoodsCates.h"
#include "deals/GoodsSorting.h"
#include "deals/ListCate.h"
#include "deals/QuanItems.h"
#include "deals/SampleRoutesFixture.h"
#include "home/HomeEvent.h"
#include "home/HomeSupplier.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"
#include "merchants/MerchantList.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using Ids = std::set<std::string>;

using SampleListsTest = SampleRoutesFixture;

// Reads the list under key and collects one string id per entry. Because the result is a std::set,
// an id repeated within one reply counts once.
template <typename T>
Ids idsOf(const json& reply, const std::string& key, const std::function<std::string(const T&)>& id) {
    Ids out;
    for (const T& r : readList<T>(reply, key)) out.insert(id(r));
    return out;
}

Ids goodsIds(const json& reply, const std::string& key) {
    // Goods ids are numbers in TuanGoods and become text here, so they compare with the other
    // lists' string ids.
    return idsOf<TuanGoods>(reply, key, [](const TuanGoods& g) { return std::to_string(g.goods_id()); });
}

// Every address of the reply that is not on the server, or names a picture the data folder lacks.
std::vector<std::string> strayAddresses(const json& value) {
    std::vector<std::string> out;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // Any address left on the sample.invalid host was not rewritten to the answering server.
        if (s.find("sample.invalid") != std::string::npos) out.push_back(s);
        const std::string pictures = std::string(kSampleOrigin) + "html/pictures/";
        // Only addresses under kSampleOrigin + "html/pictures/" are checked against disk. For
        // example, ".../html/pictures/deal0.png" must exist as NORVI_SAMPLE_DATA_DIR +
        // "/html/pictures/deal0.png".
        if (s.rfind(pictures, 0) == 0 && !std::filesystem::exists(std::string(NORVI_SAMPLE_DATA_DIR) +
                                                                  "/html/pictures/" + s.substr(pictures.size())))
            out.push_back(s);
    } else if (value.is_structured()) {
        // Ranging over a JSON object yields its values and not its keys, so only values are
        // searched, at any depth of objects and arrays.
        for (const auto& element : value) {
            auto more = strayAddresses(element);
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    return out;
}

TEST_F(SampleListsTest, EveryListHasTwoPagesAndItsFilters) {
    // areas and brands say whether this list must carry a non-empty quan_list and brand_list; each
    // check fails both ways.
    struct Case {
        const char* ctl;
        std::function<Ids(const json&)> items;
        bool areas, brands;
    } cases[] = {
        {"tuan", [](const json& r) { return goodsIds(r, "item"); }, true, false},
        {"goods", [](const json& r) { return goodsIds(r, "item"); }, false, true},
        {"scores", [](const json& r) { return goodsIds(r, "item"); }, false, true},
        {"events",
         [](const json& r) { return idsOf<HomeEvent>(r, "item", [](const HomeEvent& e) { return e.eventId(); }); },
         true, false},
        {"youhuis",
         [](const json& r) { return idsOf<HomeYouhui>(r, "item", [](const HomeYouhui& y) { return y.youhuiId(); }); },
         true, false},
        {"stores",
         [](const json& r) {
             return idsOf<MerchantList>(r, "item",
                                        [](const MerchantList& m) { return std::to_string(m.merchantId()); });
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ctl);
        // Pages asked as the lists ask them (text), and as numbers.
        const json first = ask(c.ctl, "", {{"page", "1"}});
        const json second = ask(c.ctl, "", {{"page", 2}});
        const json beyond = ask(c.ctl, "", {{"page", "3"}});
        for (const json* reply : {&first, &second}) {
            ASSERT_TRUE(reply->is_object());
            EXPECT_EQ((*reply)["status"], 1);
            EXPECT_EQ((*reply)["page"]["page_total"], 2);
            EXPECT_FALSE(c.items(*reply).empty());
            EXPECT_GE(readList<ListCate>(*reply, "bcate_list").size(), 2u);
            // The comparison with !c.areas means a list without areas must send an empty or
            // missing quan_list, not only that lists with areas have one.
            EXPECT_EQ(readList<QuanItems>(*reply, "quan_list").empty(), !c.areas);
            EXPECT_EQ(readList<ListCate>(*reply, "brand_list").empty(), !c.brands);
            EXPECT_GE(readList<GoodsSorting>(*reply, "navs").size(), 2u);
            EXPECT_EQ(strayAddresses(*reply), std::vector<std::string>{});
        }
        EXPECT_EQ(first["page"]["page"], 1);
        EXPECT_EQ(second["page"]["page"], 2);
        Ids both = c.items(first);
        // insert(...).second is false when the id was already on page one, so an item on both
        // pages fails with its id named.
        for (const auto& id : c.items(second)) EXPECT_TRUE(both.insert(id).second) << "item " << id << " on both pages";
        EXPECT_TRUE(c.items(beyond).empty()) << "nothing past the last page";
    }
    // A category and an area with their sub-entries, and one without.
    const json deals = ask("tuan", "", {{"page", "1"}});
    // The filters of the deal list must include a category with at least two sub-types, one with
    // none, and an area with at least two sub-areas, so both filter shapes get exercised.
    const auto cates = readList<GoodsCates>(deals, "bcate_list");
    EXPECT_TRUE(
        std::any_of(cates.begin(), cates.end(), [](const GoodsCates& g) { return g.bcate_type().size() >= 2; }));
    EXPECT_TRUE(std::any_of(cates.begin(), cates.end(), [](const GoodsCates& g) { return g.bcate_type().empty(); }));
    const auto areas = readList<QuanItems>(deals, "quan_list");
    EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [](const QuanItems& q) { return q.quan_sub().size() >= 2; }));
}

// The items the home page shows open into the lists: each of its ids is on a list page.
TEST_F(SampleListsTest, HomePageItemsAreOnTheLists) {
    const json home = ask("index", "index", json::object());
    ASSERT_TRUE(home.is_object());
    // Collects the ids of pages 1 and 2 of one list into one set.
    auto listed = [&](const char* ctl, const std::function<Ids(const json&)>& items) {
        Ids all = items(ask(ctl, "", {{"page", "1"}}));
        for (const auto& id : items(ask(ctl, "", {{"page", "2"}}))) all.insert(id);
        return all;
    };
    // Requires a non-empty subset, so a home page key with no entries fails. std::includes needs
    // sorted ranges, which std::set iteration gives.
    auto includes = [](const Ids& all, const Ids& some) {
        return !some.empty() && std::includes(all.begin(), all.end(), some.begin(), some.end());
    };
    EXPECT_TRUE(
        includes(listed("tuan", [](const json& r) { return goodsIds(r, "item"); }), goodsIds(home, "deal_list")));
    EXPECT_TRUE(includes(listed("goods", [](const json& r) { return goodsIds(r, "item"); }),
                         goodsIds(home, "supplier_deal_list")));
    auto eventIds = [](const json& r, const char* key) {
        return idsOf<HomeEvent>(r, key, [](const HomeEvent& e) { return e.eventId(); });
    };
    EXPECT_TRUE(
        includes(listed("events", [&](const json& r) { return eventIds(r, "item"); }), eventIds(home, "event_list")));
    auto couponIds = [](const json& r, const char* key) {
        return idsOf<HomeYouhui>(r, key, [](const HomeYouhui& y) { return y.youhuiId(); });
    };
    EXPECT_TRUE(includes(listed("youhuis", [&](const json& r) { return couponIds(r, "item"); }),
                         couponIds(home, "youhui_list")));
    const Ids stores = listed("stores", [](const json& r) {
        return idsOf<MerchantList>(r, "item", [](const MerchantList& m) { return std::to_string(m.merchantId()); });
    });
    EXPECT_TRUE(includes(stores, idsOf<HomeSupplier>(home, "supplier_list", [](const HomeSupplier& s) {
                             return std::to_string(s.supplierId());
                         })));
}

// Not only the home page: every reply of the data set points its addresses at the server, those asked
// without a ctl included, and the routes still answer as the files are named.
TEST_F(SampleListsTest, EveryReplyPointsAtTheServer) {
    // The cases include one with an empty ctl (act sea_redCatetype) and the stores list with an
    // arbitrary act. Each must still reach its file and return the named key.
    struct Case {
        const char* ctl;
        const char* act;
        const char* key;  // a key the reply has
    } cases[] = {{"index", "", "advs"},         {"init", "", "citylist"},
                 {"notice", "index", "list"},   {"", "sea_redCatetype", "cate_type_list"},
                 {"tuan", "", "item"},          {"stores", "whatever", "item"},
                 {"version", "index", "status"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ctl) + "/" + c.act);
        const json reply = ask(c.ctl, c.act, json::object());
        ASSERT_TRUE(reply.is_object());
        EXPECT_TRUE(reply.contains(c.key));
        EXPECT_EQ(strayAddresses(reply), std::vector<std::string>{});
    }
    const json deals = ask("tuan", "", json::object());
    const auto goods = readList<TuanGoods>(deals, "item");
    ASSERT_FALSE(goods.empty());
    // The first deal's icon is rewritten to the answering origin plus the file's picture path.
    EXPECT_EQ(goods[0].icon(), std::string(kSampleOrigin) + "html/pictures/deal0.png");
    // A ctl with no file, and an act that tries to climb out of the data folder, both get the
    // "unknown request" reply.
    EXPECT_EQ(ask("nothing", "here", json::object())["info"], "unknown request");
    EXPECT_EQ(ask("tuan", "../index", json::object())["info"], "unknown request");
}

// The member's vouchers and events, ready for when the account centre opens them: the vouchers page by
// page, numbered as the lists read them, in each state the detail tells apart, each with its QR picture.
TEST_F(SampleListsTest, MemberVouchersAndEventsArePagedAndShowEveryVoucherState) {
    std::vector<Coupon> vouchers;
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        // Vouchers are asked with tag "2" and the page as text, the way the lists send it.
        const json reply = ask("uc_coupon", "", {{"tag", "2"}, {"page", std::to_string(page)}});
        ASSERT_TRUE(reply.is_object());
        EXPECT_EQ(toInt(reply, "user_login_status"), 1);
        EXPECT_EQ(toInt(reply["page"], "page"), page);
        EXPECT_EQ(toInt(reply["page"], "page_total"), 2);
        EXPECT_EQ(strayAddresses(reply), std::vector<std::string>{});
        for (Coupon& c : readList<Coupon>(reply, "item")) vouchers.push_back(std::move(c));
    }
    // A voucher is "used" when it has a use time. It is "valid" when it has none and lessTime > 0,
    // and "ended" when it has none and lessTime <= 0. The two pages together must contain all
    // three.
    bool used = false, valid = false, ended = false;
    for (const Coupon& c : vouchers) {
        SCOPED_TRACE(c.describe());
        // Each QR picture must start with kSampleOrigin + "html/pictures/qrcode".
        EXPECT_EQ(c.qrcode().rfind(std::string(kSampleOrigin) + "html/pictures/qrcode", 0), 0u);
        EXPECT_FALSE(c.couponPw().empty());
        used |= !c.useTime().empty();
        valid |= c.useTime().empty() && c.lessTime() > 0;
        ended |= c.useTime().empty() && c.lessTime() <= 0;
    }
    EXPECT_TRUE(used && valid && ended);

    const json events = ask("uc_event", "", {{"tag", "0"}, {"page", "1"}});
    EXPECT_EQ(strayAddresses(events), std::vector<std::string>{});
    // Every signed-up event must carry its event_sn.
    const auto signedUp = readList<HomeEvent>(events, "item");
    ASSERT_FALSE(signedUp.empty());
    for (const HomeEvent& e : signedUp) EXPECT_FALSE(e.event_sn().empty()) << e.describe();
}

}  // namespace
}  // namespace norvi

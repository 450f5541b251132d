// The sample data set's affiliate goods follow what the member does: every row of the member's goods, the market
// and the shop page opens its own goods detail; the row actions (take off sale, put back, delete, add) change
// what those lists and the goods detail read afterwards, for that member alone; and a background sent for the
// shop is what the shop shows from then on.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleShop.h"
#include "orders/SampleStepsFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SampleAffiliateGoodsTest : public SampleStepsFixture {
protected:
    // The rows of every page of a list (`key` of the reply), as the member reads them.
    json allRows(const char* act, const char* key, json keys = json::object()) {
        json rows = json::array();
        // Pages start at 1 and stop once the page reached is at least page_total, so a total of 0
        // still reads page 1 only. A reply without the list key adds no rows. keys is a copy, so
        // the caller's keys never get a page.
        for (long long page = 1;; ++page) {
            keys["page"] = std::to_string(page);
            const json reply = ask("uc_fx", act, member(keys));
            for (const json& row : reply.value(key, json::array())) rows.push_back(row);
            if (page >= reply["page"].value("page_total", 0)) return rows;
        }
    }
    // Row names in list order, empty for a row that has none.
    static std::vector<std::string> names(const json& rows) {
        std::vector<std::string> out;
        for (const json& row : rows) out.push_back(row.value("name", ""));
        return out;
    }
};

// Each list is read in full and must hold exactly these names in this order; mall type 0 and type
// 1 are separate lists. Every row's id then opens a goods detail that must agree on id, name and
// current price, and on origin price where the row has one. That goods must also be addable to the
// cart.
TEST_F(SampleAffiliateGoodsTest, EveryRowOpensItsOwnGoods) {
    struct List {
        const char* act;
        const char* key;
        json keys;
        std::vector<std::string> names;  // as the walks show them
    } lists[] = {
        {"my_fx", "item", json::object(), {"火锅双人餐", "蓝牙音箱", "烤肉四人餐", "保温杯"}},
        {"deal_fx", "item", json::object(), {"日式料理双人餐", "无线鼠标", "自助午餐"}},
        {"mall", "deal_list", {{"type", "0"}}, {"火锅双人餐"}},
        {"mall", "deal_list", {{"type", "1"}}, {"蓝牙音箱", "保温杯"}},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(std::string(list.act) + " " + list.keys.dump());
        const json rows = allRows(list.act, list.key, list.keys);
        EXPECT_EQ(names(rows), list.names);
        for (const json& row : rows) {
            SCOPED_TRACE(row.value("name", ""));
            const json detail = ask("deal", "", member({{"data_id", std::to_string(row.value("id", 0))}}));
            // The row side defaults to -1, so a row without an id cannot match a detail's default
            // of 0.
            EXPECT_EQ(detail.value("id", 0), row.value("id", -1));
            EXPECT_EQ(detail.value("name", ""), row.value("name", ""));
            EXPECT_EQ(detail.value("current_price", json()), row.value("current_price", json()));
            if (row.contains("origin_price")) {
                EXPECT_EQ(detail.value("origin_price", json()), row["origin_price"]);
            }
            // Each can be bought from its detail.
            EXPECT_EQ(ask("cart", "addcart", member({{"id", std::to_string(row.value("id", 0))}})).value("status", 0),
                      1);
        }
    }
}

// The steps run in order against state that carries from one step to the next, so each reads what
// the earlier ones left. Goods 51 is taken off sale, vanishing from the type 0 shop, then put back
// with deal_id sent as a number rather than a string. Goods 91, system-assigned, refuses both
// taking off sale and removal. Goods 57 is refused while it is not the member's.
TEST_F(SampleAffiliateGoodsTest, RowActionsChangeWhatIsReadAfterwards) {
    // Removing 52 drops the member's list from two pages to one, puts 52 first in the market and
    // makes its detail offer it again. Adding 57 puts it first in the member's goods, on sale with
    // no sales, first in the shop and out of the market. Adding it twice, or adding 61, which has
    // no commission, is refused. The Registered member's list, shop and changes are kept apart
    // from the sample member's.
    run({
        {"a guest is sent to sign in",
         As::Guest,
         "uc_fx",
         "do_is_effect",
         {{"deal_id", "51"}},
         {{"/status", 0}, {"/user_login_status", 0}}},
        {"taken off sale",
         As::Member,
         "uc_fx",
         "do_is_effect",
         {{"deal_id", "51"}},
         {{"/status", 1}, {"/info", "已下架"}}},
        {"the member's row says so",
         As::Member,
         "uc_fx",
         "my_fx",
         {{"page", "1"}},
         {{"/item/0/id", 51}, {"/item/0/ud_is_effect", 0}, {"/item/1/ud_is_effect", 1}}},
        {"and the shop no longer shows it",
         As::Member,
         "uc_fx",
         "mall",
         {{"type", "0"}},
         {{"/deal_list", json::array()}}},
        {"put back on sale",
         As::Member,
         "uc_fx",
         "do_is_effect",
         {{"deal_id", 51}},
         {{"/status", 1}, {"/info", "已重新上架"}}},
        {"in the shop again", As::Member, "uc_fx", "mall", {{"type", "0"}}, {{"/deal_list/0/id", 51}}},
        {"goods the system assigned stay on sale",
         As::Member,
         "uc_fx",
         "do_is_effect",
         {{"deal_id", "91"}},
         {{"/status", 0}, {"/info", "系统分配的商品不能下架"}}},
        {"and in the member's goods",
         As::Member,
         "uc_fx",
         "del_user_deal",
         {{"deal_id", "91"}},
         {{"/status", 0}, {"/info", "系统分配的商品不能取消分销"}}},
        {"goods the member does not sell",
         As::Member,
         "uc_fx",
         "do_is_effect",
         {{"deal_id", "57"}},
         {{"/status", 0}, {"/info", "该商品不在您的分销中"}}},
        {"no goods", As::Member, "uc_fx", "del_user_deal", json::object(), {{"/status", 0}}},
        {"unchanged by the refusals",
         As::Member,
         "uc_fx",
         "my_fx",
         {{"page", "1"}},
         {{"/item/1/id", 91}, {"/item/1/ud_is_effect", 1}, {"/page/page_total", 2}}},
        {"deleted",
         As::Member,
         "uc_fx",
         "del_user_deal",
         {{"deal_id", "52"}},
         {{"/status", 1}, {"/info", "已取消分销"}}},
        {"out of the member's goods",
         As::Member,
         "uc_fx",
         "my_fx",
         {{"page", "1"}},
         {{"/item/2/id", 92}, {"/item/3", nullptr}, {"/page/page_total", 1}}},
        {"back in the market, where the catalogue has it",
         As::Member,
         "uc_fx",
         "deal_fx",
         {{"page", "1"}},
         {{"/item/0/id", 52}, {"/item/0/name", "烤肉四人餐"}, {"/item/1/id", 57}, {"/page/page_total", 2}}},
        {"its detail offers it again", As::Member, "deal", "", {{"data_id", "52"}}, {{"/is_my_fx", 0}, {"/is_fx", 2}}},
        {"added from the market",
         As::Member,
         "uc_fx",
         "add_user_fx_deal",
         {{"deal_id", "57"}},
         {{"/status", 1}, {"/info", "已加入我的分销"}}},
        {"first among the member's goods, on sale and unsold",
         As::Member,
         "uc_fx",
         "my_fx",
         {{"page", "1"}},
         {{"/item/0/id", 57},
          {"/item/0/name", "日式料理双人餐"},
          {"/item/0/fx_salary_money", 12},
          {"/item/0/ud_is_effect", 1},
          {"/item/0/ud_type", 0},
          {"/item/0/sale_count", 0},
          {"/item/1/id", 51}}},
        {"gone from the market", As::Member, "uc_fx", "deal_fx", {{"page", "1"}}, {{"/item/1/id", 93}}},
        {"shown by the shop", As::Member, "uc_fx", "mall", {{"type", "0"}}, {{"/deal_list/0/id", 57}}},
        {"its detail offers to stop", As::Member, "deal", "", {{"data_id", "57"}}, {{"/is_my_fx", 1}}},
        {"added twice",
         As::Member,
         "uc_fx",
         "add_user_fx_deal",
         {{"deal_id", "57"}},
         {{"/status", 0}, {"/info", "该商品已在您的分销中"}}},
        {"goods of no commission",
         As::Member,
         "uc_fx",
         "add_user_fx_deal",
         {{"deal_id", "61"}},
         {{"/status", 0}, {"/info", "该商品不能分销"}}},
        {"whose detail offers nothing", As::Member, "deal", "", {{"data_id", "61"}}, {{"/is_fx", 0}, {"/is_my_fx", 0}}},
        {"a guest's detail is the data's",
         As::Guest,
         "deal",
         "",
         {{"data_id", "51"}},
         {{"/is_fx", 2}, {"/is_my_fx", 0}}},
        // Another member's goods are their own.
        {"a new member sells nothing yet",
         As::Registered,
         "uc_fx",
         "my_fx",
         {{"page", "1"}},
         {{"/item", json::array()}, {"/page/page_total", 0}, {"/user_data/user_name", "新用户"}}},
        {"and sees the whole market",
         As::Registered,
         "uc_fx",
         "deal_fx",
         {{"page", "3"}},
         {{"/item/0/name", "自助午餐"}, {"/page/page_total", 3}}},
        {"cannot change the sample member's",
         As::Registered,
         "uc_fx",
         "do_is_effect",
         {{"deal_id", "51"}},
         {{"/status", 0}, {"/info", "该商品不在您的分销中"}}},
        {"adds for themself", As::Registered, "uc_fx", "add_user_fx_deal", {{"deal_id", "91"}}, {{"/status", 1}}},
        {"a shop of their own",
         As::Registered,
         "uc_fx",
         "mall",
         {{"type", "1"}},
         {{"/deal_list/0/id", 91}, {"/deal_list/1", nullptr}}},
        {"the sample member's still holds the rest",
         As::Member,
         "uc_fx",
         "mall",
         {{"type", "1"}},
         {{"/deal_list/0/id", 91}, {"/deal_list/1/id", 92}}},
        {"a guest is sent to sign in", As::Guest, "uc_fx", "my_fx", {{"page", "1"}}, {{"/user_login_status", 0}}},
    });
}

// Refusals leave the data set's background. An accepted upload gets a fresh address under
// html/pictures that both mall and my_fx report and that the routes serve. A second upload
// replaces the first address entirely.
TEST_F(SampleAffiliateGoodsTest, TheShopShowsTheBackgroundSent) {
    // Each picture is a leading byte run plus text; the checks below expect the first to be served
    // as image/png and the second as image/jpeg.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture one";
    const std::string jpeg = std::string("\xff\xd8\xff\xe0", 4) + "picture two";
    // One file part named as given, always with the file name image_head.jpg and a size set to its
    // content's length.
    auto picture = [](const char* part, const std::string& bytes) {
        RecordedFilePart file;
        file.name = part;
        file.fileName = "image_head.jpg";
        file.content = bytes;
        file.size = bytes.size();
        return std::vector<RecordedFilePart>{file};
    };
    // The shop background is user_data.fx_mall_bg of a mall reply, or empty when that reply lacks
    // it.
    auto background = [&](const json& keys) { return ask("uc_fx", "mall", keys)["user_data"].value("fx_mall_bg", ""); };
    const std::string dataBackground = std::string(kSampleOrigin) + "html/pictures/shop1.png";
    ASSERT_EQ(background(member()), dataBackground);

    // Refused, and nothing changes.
    struct Refusal {
        const char* what;
        bool guest;
        std::vector<RecordedFilePart> files;
        int loginStatus;
        const char* info;
    } refusals[] = {
        {"a guest", true, picture("file", png), 0, "请先登录"},
        {"no picture", false, {}, 1, "请选择图片"},
        {"another part", false, picture("image", png), 1, "请选择图片"},
        {"an empty file", false, picture("file", ""), 1, "请选择图片"},
        {"not a picture", false, picture("file", "GIF89a..."), 1, "图片格式不正确"},
    };
    // A guest is refused with sign-in status 0. A signed-in member is refused with status 1 when
    // there is no part named "file" or the part is empty. Content starting "GIF89a" gets a message
    // of its own.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        const json reply = ask("uc_fx", "upload_bg", r.guest ? json::object() : member(), r.files);
        EXPECT_EQ(reply.value("status", -1), 0);
        EXPECT_EQ(reply.value("user_login_status", -1), r.loginStatus);
        EXPECT_EQ(reply.value("info", ""), r.info);
    }
    EXPECT_EQ(background(member()), dataBackground);

    // Kept, and served where the shop and the member's goods name it.
    EXPECT_EQ(ask("uc_fx", "upload_bg", member(), picture("file", png)).value("status", 0), 1);
    const std::string first = background(member());
    // rfind at position 0 is a prefix test: the new address must sit under the sample origin's
    // html/pictures/.
    ASSERT_EQ(first.rfind(std::string(kSampleOrigin) + "html/pictures/", 0), 0u) << first;
    EXPECT_NE(first, dataBackground);
    EXPECT_EQ(ask("uc_fx", "my_fx", member())["user_data"].value("fx_mall_bg", ""), first);
    // Dropping the origin and keeping its leading slash gives the route path the sample server
    // looks up.
    const std::string firstPath = "/" + first.substr(std::string(kSampleOrigin).size());
    auto page = routes.page(firstPath);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, png);
    EXPECT_EQ(page->contentType, "image/png");

    // A second one has an address of its own; the first is no longer served.
    EXPECT_EQ(ask("uc_fx", "upload_bg", member(), picture("file", jpeg)).value("status", 0), 1);
    const std::string second = background(member());
    EXPECT_NE(second, first);
    page = routes.page("/" + second.substr(std::string(kSampleOrigin).size()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, jpeg);
    EXPECT_EQ(page->contentType, "image/jpeg");
    EXPECT_FALSE(routes.page(firstPath));

    // Another member's shop keeps the data's.
    EXPECT_EQ(background(signedIn(As::Registered, json::object())), dataBackground);
    // A guest's shop page has no member.
    EXPECT_TRUE(ask("uc_fx", "mall", json::object()).value("user_data", json::object()).is_null());
}

}  // namespace
}  // namespace norvi

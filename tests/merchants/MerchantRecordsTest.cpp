// The store detail records: which member each reply key fills, and the store's gallery rule.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/OtherMerchat.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantComment.h"
#include "merchants/MerchantDetailsImg.h"
#include "merchants/MerchantTuanGoods.h"
#include "merchants/OtherYouhui.h"
#include "social/GoodsComment.h"

namespace norvi {
namespace {

// describe() shows keys, so a table that pairs a key with the wrong member would still describe itself
// consistently. Each record is built once through its setters and once from a reply with every key holding a
// distinct value: equal describe() texts mean every key lands in the member its accessor reads.
TEST(MerchantRecordsTest, EveryKeyLandsInTheMemberItsAccessorReads) {
    // Checks the reply records behind the store detail. For each record, a pair of builders fills
    // it once through setters and once from a JSON reply with matching distinct values, then
    // compares their describe() texts, so a key read into the wrong member shows as a difference.
    // Pair holds the record's name for the failure message and the two builders. The second test
    // parses replies into Merchant and checks when hasPhotos is true.
    struct Pair {
        const char* name;
        std::function<std::string()> fromSetters;
        std::function<std::string()> fromReply;
    };
    // Each value carries its position in the list, as in name5, 13 and 21.jpg, so no two members
    // share a value and a swap of keys changes the text.
    const std::vector<Pair> pairs = {
        {"Merchant",
         [] {
             Merchant r;
             r.setPreview("preview1");
             r.setMerchant_id(2);
             r.setSupplier_id(3);
             r.setIs_verify(4);
             r.setName("name5");
             r.setBrief("brief6");
             r.setAddress("address7");
             r.setTel("tel8");
             r.setIs_auto_order(9);
             // The .5 values are exact in float, so a float set directly and a number parsed from
             // JSON hold the same value.
             r.setXpoint(10.5f);
             r.setYpoint(11.5f);
             r.setAvg_point(12.5f);
             r.setDistance(13);
             r.setShare_url("share_url14");
             // Each list from its own key: deals and goods are both TuanGoods, so they are told apart by id.
             auto deal = std::make_shared<TuanGoods>();
             deal->setGoods_id(15);
             r.setMa_tuan_list(std::vector{deal});
             auto goods = std::make_shared<TuanGoods>();
             goods->setGoods_id(16);
             r.setMa_good_list(std::vector{goods});
             auto comment = std::make_shared<GoodsComment>();
             comment->setComment_id("17");
             r.setMa_comment_list(std::vector{comment});
             auto outlet = std::make_shared<OtherMerchat>();
             outlet->setMerchant_id(18);
             r.setOther_supplier(std::vector{outlet});
             auto coupon = std::make_shared<HomeYouhui>();
             coupon->setYouhuiId("19");
             r.setMa_youhui_list(std::vector{coupon});
             auto further = std::make_shared<Merchant>();
             further->setJson({{"store_info", {{"id", 20}}}});  // as a reply gives it
             r.setList_merchant(std::vector{further});
             auto photo = std::make_shared<MerchantDetailsImg>();
             photo->setImage("21.jpg");
             r.setPhoto_gallery(std::vector{photo});
             return r.describe();
         },
         [] {
             Merchant r;
             // The store's own fields and store_images sit under store_info, while each list has
             // its own top-level key. tuan_list fills ma_tuan_list, deal_list fills ma_good_list,
             // dp_list fills the comments, other_supplier_location fills other_supplier and
             // youhui_list fills ma_youhui_list; id fills merchant_id.
             r.setJson({{"store_info",
                         {{"preview", "preview1"},
                          {"id", 2},
                          {"supplier_id", 3},
                          {"is_verify", 4},
                          {"name", "name5"},
                          {"brief", "brief6"},
                          {"address", "address7"},
                          {"tel", "tel8"},
                          {"is_auto_order", 9},
                          {"xpoint", 10.5},
                          {"ypoint", 11.5},
                          {"avg_point", 12.5},
                          {"distance", 13},
                          {"share_url", "share_url14"},
                          {"store_images", {{{"image", "21.jpg"}}}}}},
                        {"tuan_list", {{{"id", 15}}}},
                        {"deal_list", {{{"id", 16}}}},
                        {"dp_list", {{{"id", "17"}}}},
                        {"other_supplier_location", {{{"id", 18}}}},
                        {"youhui_list", {{{"id", "19"}}}},
                        {"list_merchant", {{{"store_info", {{"id", 20}}}}}}});
             return r.describe();
         }},
        {"OtherMerchat",
         [] {
             OtherMerchat r;
             r.setPreview("preview1");
             r.setMerchant_id(2);
             r.setIs_verify(3);
             r.setAvg_point(4.5f);
             r.setAddress("address5");
             r.setName("name6");
             r.setDistance(7.5f);
             r.setTel("tel8");
             r.setXpoint(9.5f);
             r.setYpoint(10.5f);
             return r.describe();
         },
         [] {
             OtherMerchat r;
             // OtherMerchat's reply is flat, with no store_info wrapper, and its id also fills
             // merchant_id.
             r.setJson({{"preview", "preview1"},
                        {"id", 2},
                        {"is_verify", 3},
                        {"avg_point", 4.5},
                        {"address", "address5"},
                        {"name", "name6"},
                        {"distance", 7.5},
                        {"tel", "tel8"},
                        {"xpoint", 9.5},
                        {"ypoint", 10.5}});
             return r.describe();
         }},
        {"MerchantDetailsImg",
         [] {
             MerchantDetailsImg r;
             r.setBrief("brief1");
             r.setImage("image2");
             return r.describe();
         },
         [] {
             MerchantDetailsImg r;
             r.setJson({{"brief", "brief1"}, {"image", "image2"}});
             return r.describe();
         }},
        {"OtherYouhui",
         [] {
             OtherYouhui r;
             r.setYouhui_id(1);
             r.setName("name2");
             r.setList_brief("list_brief3");
             r.setIcon("icon4");
             r.setDown_count(5);
             r.setBegin_time("begin_time6");
             return r.describe();
         },
         [] {
             OtherYouhui r;
             // OtherYouhui takes a numeric id, while HomeYouhui in the Merchant reply takes a
             // string one.
             r.setJson({{"id", 1},
                        {"name", "name2"},
                        {"list_brief", "list_brief3"},
                        {"icon", "icon4"},
                        {"down_count", 5},
                        {"begin_time", "begin_time6"}});
             return r.describe();
         }},
        {"MerchantComment",
         [] {
             MerchantComment r;
             r.setComment_id(1);
             r.setUser_name("user_name2");
             r.setContent("content3");
             r.setCreate_time("create_time4");
             r.setTime("time5");
             r.setPoint(6.5f);
             r.setAvg_price(7.5f);
             return r.describe();
         },
         [] {
             MerchantComment r;
             // MerchantComment takes a numeric id, while the GoodsComment entries of dp_list carry
             // string ids.
             r.setJson({{"id", 1},
                        {"user_name", "user_name2"},
                        {"content", "content3"},
                        {"create_time", "create_time4"},
                        {"time", "time5"},
                        {"point", 6.5},
                        {"avg_price", 7.5}});
             return r.describe();
         }},
        {"MerchantTuanGoods",
         [] {
             MerchantTuanGoods r;
             r.setGoods_id("id1");
             r.setName("name2");
             r.setSub_name("sub_name3");
             r.setOrigin_price(4.5f);
             r.setCurrent_price(5.5f);
             r.setDiscount(6.5f);
             r.setSave_price(7.5f);
             r.setImg("img8");
             return r.describe();
         },
         [] {
             MerchantTuanGoods r;
             // MerchantTuanGoods keeps its goods id as a string, unlike the numeric id TuanGoods
             // gets in the Merchant reply.
             r.setJson({{"id", "id1"},
                        {"name", "name2"},
                        {"sub_name", "sub_name3"},
                        {"origin_price", 4.5},
                        {"current_price", 5.5},
                        {"discount", 6.5},
                        {"save_price", 7.5},
                        {"img", "img8"}});
             return r.describe();
         }},
    };
    // The name marks which record's texts differed.
    for (const Pair& pair : pairs) EXPECT_EQ(pair.fromSetters(), pair.fromReply()) << pair.name;
}

// An unset gallery and an empty one both mean a store without photos.
TEST(MerchantRecordsTest, GalleryUnsetOrEmptyMeansNoPhotos) {
    // reply is the raw JSON text, and hasPhotos is the expected answer for it.
    const struct {
        const char* reply;
        bool hasPhotos;
    } cases[] = {
        {R"({})", false},
        {R"({"store_info": {"id": 1}})", false},
        {R"({"store_info": {"store_images": []}})", false},
        {R"({"store_info": {"store_images": ["x"]}})", false},
        {R"({"store_info": {"store_images": [{"image": "1.jpg"}]}})", true},
    };
    // Each case uses a fresh Merchant, so no earlier gallery remains. No store_info, no
    // store_images, an empty array and an array whose only entry is not an object all give no
    // photos; one object with an image gives photos.
    for (const auto& c : cases) {
        Merchant store;
        store.setJson(nlohmann::json::parse(c.reply));
        EXPECT_EQ(store.hasPhotos(), c.hasPhotos) << c.reply;
    }
}

}  // namespace
}  // namespace norvi

// The goods detail records and the comment record: which member each reply key fills.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/Goods.h"
#include "deals/GoodsAttrList.h"
#include "deals/GoodsOther.h"
#include "social/GoodsComment.h"

namespace norvi {
namespace {

// describe() shows keys, so a table that pairs a key with the wrong member would still describe itself
// consistently. Each record is built once through its setters and once from a reply with every key holding a
// distinct value: equal describe() texts mean every key lands in the member its accessor reads.
TEST(DetailRecordsTest, EveryKeyLandsInTheMemberItsAccessorReads) {
    // Each pair holds two builders of the same record type, one through setters and one through
    // setJson, plus a name for the failure message.
    struct Pair {
        const char* name;
        std::function<std::string()> fromSetters;
        std::function<std::string()> fromReply;
    };
    // Several reply keys differ from their setters' names: "id" fills goods_id, "icon" the image,
    // "description" goods_desc, "avg_point" point, "images" and "oimages" the galleries, and
    // "dp_count" message_count. A wrong entry in the key table would show up as a mismatch here.
    const std::vector<Pair> pairs = {
        {"Goods",
         [] {
             Goods r;
             r.setGoods_id("id1");
             r.setName("name2");
             r.setSub_name("sub_name3");
             r.setBrief("brief4");
             r.setShare_content("share_content5");
             r.setShare_url("share_url6");
             r.setCity_name("city_name7");
             r.setImage("icon8");
             r.setBuy_count(9);
             r.setTime_status(10);
             r.setBegin_time(11);
             r.setNow_time(12);
             r.setEnd_time(13);
             // The setter takes the price as the string "14.5" while the reply sends the number
             // 14.5, so equal texts require the reply's number to be described the same way as the
             // setter's string.
             r.setOri_price("14.5");
             r.setCur_price("15.5");
             // 16.5, 35.5 and 5.5 are exact in binary floating point, so a float setter and the
             // reply's double describe the same value.
             r.setDiscount(16.5f);
             r.setDistance(17);
             r.setOri_price_format("ori_price_format18");
             r.setCur_price_format("cur_price_format19");
             r.setAddress("address20");
             r.setNum_unit("num_unit21");
             r.setLimit_num(22);
             r.setHas_attr(23);
             r.setHas_mcod(24);
             r.setHas_cart(25);
             r.setChange_cart_request_server(26);
             r.setHas_delivery(27);
             r.setNotes("notes28");
             r.setGoods_desc("description29");
             r.setSaving_format("saving_format30");
             r.setSp_location_id("sp_location_id31");
             r.setSp_tel("sp_tel32");
             r.setSp_detail("sp_detail33");
             r.setPoint(35.5f);
             r.setBuy_type(36);
             r.setReturn_score_show(37);
             r.setGallery({"imagesa", "imagesb"});
             r.setBig_gallery({"oimagesa", "oimagesb"});
             r.setMessage_count(42);
             return r.describe();
         },
         [] {
             Goods r;
             r.setJson({{"id", "id1"},
                        {"name", "name2"},
                        {"sub_name", "sub_name3"},
                        {"brief", "brief4"},
                        {"share_content", "share_content5"},
                        {"share_url", "share_url6"},
                        {"city_name", "city_name7"},
                        {"icon", "icon8"},
                        {"buy_count", 9},
                        {"time_status", 10},
                        {"begin_time", 11},
                        {"now_time", 12},
                        {"end_time", 13},
                        {"origin_price", 14.5},
                        {"current_price", 15.5},
                        {"discount", 16.5},
                        {"distance", 17},
                        {"ori_price_format", "ori_price_format18"},
                        {"cur_price_format", "cur_price_format19"},
                        {"address", "address20"},
                        {"num_unit", "num_unit21"},
                        {"limit_num", 22},
                        {"has_attr", 23},
                        {"has_mcod", 24},
                        {"has_cart", 25},
                        {"change_cart_request_server", 26},
                        {"has_delivery", 27},
                        {"notes", "notes28"},
                        {"description", "description29"},
                        {"saving_format", "saving_format30"},
                        {"sp_location_id", "sp_location_id31"},
                        {"sp_tel", "sp_tel32"},
                        {"sp_detail", "sp_detail33"},
                        {"avg_point", 35.5},
                        {"buy_type", 36},
                        {"return_score_show", 37},
                        {"images", {"imagesa", "imagesb"}},
                        {"oimages", {"oimagesa", "oimagesb"}},
                        {"dp_count", 42}});
             return r.describe();
         }},
        {"GoodsAttrList",
         [] {
             GoodsAttrList r;
             // The reply's numeric price 3.5 must describe like the setter's string "3.5", as for
             // the goods prices.
             r.setAttr_list_id(1);
             r.setAttr_list_name("name2");
             r.setAttr_list_price("3.5");
             return r.describe();
         },
         [] {
             GoodsAttrList r;
             r.setJson({{"id", 1}, {"name", "name2"}, {"price", 3.5}});
             return r.describe();
         }},
        {"GoodsOther",
         [] {
             GoodsOther r;
             // The one-letter keys "k" and "v" fill type and name.
             r.setType(1);
             r.setIco("ico2");
             r.setName("v3");
             return r.describe();
         },
         [] {
             GoodsOther r;
             r.setJson({{"k", 1}, {"ico", "ico2"}, {"v", "v3"}});
             return r.describe();
         }},
        {"GoodsComment",
         [] {
             GoodsComment r;
             r.setComment_id("id1");
             r.setUser_name("user_name2");
             r.setContent("content3");
             // The reply's "create_time" fills create_time_format, and "data_id" fills goods_id.
             r.setCreate_time_format("create_time4");
             r.setPoint(5.5f);
             r.setTime("time6");
             r.setName("name7");
             r.setReply_content("reply_content8");
             r.setType("type9");
             r.setGoods_id(10);
             r.setImages({"imagesa", "imagesb"});
             r.setOimages({"oimagesa", "oimagesb"});
             return r.describe();
         },
         [] {
             GoodsComment r;
             r.setJson({{"id", "id1"},
                        {"user_name", "user_name2"},
                        {"content", "content3"},
                        {"create_time", "create_time4"},
                        {"point", 5.5},
                        {"time", "time6"},
                        {"name", "name7"},
                        {"reply_content", "reply_content8"},
                        {"type", "type9"},
                        {"data_id", 10},
                        {"images", {"imagesa", "imagesb"}},
                        {"oimages", {"oimagesa", "oimagesb"}}});
             return r.describe();
         }},
    };
    // The pair's name is streamed into the failure message so a mismatch shows which record broke.
    for (const Pair& pair : pairs) EXPECT_EQ(pair.fromSetters(), pair.fromReply()) << pair.name;
}

}  // namespace
}  // namespace norvi

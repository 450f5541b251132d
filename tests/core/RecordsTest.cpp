// Records filled from reply dictionaries, checked through their describe() text against the cases of
// tests/fixtures/records.json. A case names a record, gives one input ("input") or several applied in turn
// to the same record ("inputs"), and the describe() text expected afterwards.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "affiliate/DistributionMoneyLog.h"
#include "affiliate/DistributionRecommend.h"
#include "affiliate/DistributionShop.h"
#include "affiliate/MyDistribution.h"
#include "affiliate/WithdrawalsLog.h"
#include "core/Advs.h"
#include "core/City.h"
#include "core/RecordFields.h"
#include "core/SysConfig.h"
#include "deals/Coupon.h"
#include "deals/Event.h"
#include "deals/EventField.h"
#include "deals/Goods.h"
#include "deals/GoodsAttr.h"
#include "deals/GoodsAttrList.h"
#include "deals/GoodsCates.h"
#include "deals/GoodsOther.h"
#include "deals/GoodsSorting.h"
#include "deals/ListCate.h"
#include "deals/LuckDraw.h"
#include "deals/MyYouhuiList.h"
#include "deals/OtherMerchat.h"
#include "deals/Quan.h"
#include "deals/QuanChildItems.h"
#include "deals/QuanItems.h"
#include "deals/TuanBigCates.h"
#include "deals/TuanGoods2.h"
#include "deals/TuanSmallCates.h"
#include "deals/UserFrequented.h"
#include "deals/Youhui.h"
#include "deals/YouhuiComment.h"
#include "home/HomeEvent.h"
#include "home/HomeSupplier.h"
#include "home/HomeYhNotice.h"
#include "home/HomeYouhui.h"
#include "home/News.h"
#include "home/TuanGoods.h"
#include "home/TuanSearchCates.h"
#include "merchants/Brand.h"
#include "merchants/MapSearch.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantComment.h"
#include "merchants/MerchantDetailsImg.h"
#include "merchants/MerchantList.h"
#include "merchants/MerchantTuanGoods.h"
#include "merchants/OtherYouhui.h"
#include "orders/ConfirmOrderDeliveryWay.h"
#include "orders/ConfirmOrderFeeinfo.h"
#include "orders/ConfirmOrderGoods.h"
#include "orders/ConfirmOrderPayWay.h"
#include "orders/ConfirmOrderVoucher.h"
#include "orders/DeliveryAddr.h"
#include "orders/Order.h"
#include "orders/OrderGoods.h"
#include "orders/ShopCart.h"
#include "social/Collect.h"
#include "social/Comment.h"
#include "social/CommentList.h"
#include "social/FollowFans.h"
#include "social/GoodsComment.h"
#include "social/Msg.h"
#include "social/Share.h"
#include "social/ShareItem.h"
#include "social/Thumbs.h"
#include "social/UComment.h"
#include "social/User.h"
#include "widgets/Parse.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// A record with every kind of field the tables know, including those no landed record uses yet.
struct Sample {
    // Pairs each reply key with the member it fills. readFields and describeFields both walk this
    // one tuple, so describe() lists the keys in this order. A reply key absent from the tuple is
    // ignored, as the walk test below checks with "zz".
    static constexpr auto fields() {
        using R = Sample;
        return std::tuple{
            field("text", &R::text),     field("maybe", &R::maybe),         field("count", &R::count),
            field("big", &R::big),       field("price", &R::price),         field("exact", &R::exact),
            field("flag", &R::flag),     field("suppliers", &R::suppliers), field("goods", &R::goods),
            field("notice", &R::notice),
        };
    }
    // Each call reads the whole table again from dict. The walk test shows that a key the dict
    // lacks resets its member to empty or zero instead of keeping the earlier value; only lists
    // that may be unset keep theirs.
    void setJson(const json& dict) { readFields(*this, dict, fields()); }
    // Gives text of the form Sample{key=value, ...} in table order. The expected "describe"
    // strings of the cases are compared against it character for character.
    std::string describe() const { return describeFields("Sample", *this, fields()); }

    std::string text;
    // An optional text, beside the plain one above, so the cases can check how an unset value is
    // read and described apart from an empty one.
    std::optional<std::string> maybe;
    std::int32_t count = 0;
    std::int64_t big = 0;
    float price = 0;
    double exact = 0;
    bool flag = false;
    // Two of the list kinds the tables handle: elements held by value here, and elements held
    // through shared_ptr on the next line.
    std::vector<HomeSupplier> suppliers;
    std::vector<std::shared_ptr<TuanGoods>> goods;
    // A whole record held directly as a member, so a nested dictionary is read into it rather than
    // into a list.
    HomeYhNotice notice;
};

// The list kinds beyond plain record lists: texts, and lists that may be unset (kept when a reply lacks them).
struct Lists {
    // Three list shapes the Sample table lacks. Each one gets its own cases under the "Lists"
    // record name.
    static constexpr auto fields() {
        using R = Lists;
        return std::tuple{field("texts", &R::texts), field("kept", &R::kept), field("keptShared", &R::keptShared)};
    }
    void setJson(const json& dict) { readFields(*this, dict, fields()); }
    std::string describe() const { return describeFields("Lists", *this, fields()); }

    std::vector<std::string> texts;
    // Being optional, this list can be left unset. A later reply without the key keeps the
    // previous list, as the walk test below shows with its children, while the plain texts vector
    // does not.
    std::optional<std::vector<HomeSupplier>> kept;
    std::optional<std::vector<std::shared_ptr<HomeSupplier>>> keptShared;
};

// Truth and double readings, one value per case.
struct Reading {
    // Kept apart from Sample so that a case aimed at how one value reads as bool or double shows
    // nothing else in its describe() text.
    static constexpr auto fields() {
        using R = Reading;
        return std::tuple{field("flag", &R::flag), field("exact", &R::exact)};
    }
    void setJson(const json& dict) { readFields(*this, dict, fields()); }
    std::string describe() const { return describeFields("Reading", *this, fields()); }

    bool flag = false;
    double exact = 0;
};

using Fill = std::function<std::string(const std::vector<json>&)>;

template <typename T>
Fill filler(std::function<void(T&)> prepare = {}) {
    // prepare is captured by value, because the closure is stored in the static table and outlives
    // this call.
    return [prepare](const std::vector<json>& inputs) {
        // A fresh record for each case, so no case sees state that an earlier case left behind.
        T record;
        // Runs before any input, so whatever prepare sets is in place when the first setJson reads
        // the reply.
        if (prepare) prepare(record);
        // Inputs are applied in order to the same record. An "inputs" case can therefore check
        // what a second reply leaves of the first.
        for (const json& input : inputs) record.setJson(input);
        return record.describe();
    };
}

// A mailbox entry, read as an element of the named reply list.
Fill msgFiller(const char* msgType) {
    // Msg::setJson takes the name of the reply list as a second argument, so three table entries
    // bind one of the three list names each.
    return [msgType](const std::vector<json>& inputs) {
        Msg record;
        for (const json& input : inputs) record.setJson(input, msgType);
        return record.describe();
    };
}

// Maps each case's "record" name to a filler. A name with a slash reuses a type with something
// fixed first: a prepare step run before the inputs, or for Msg the reply list the entry belongs
// to.
const std::map<std::string, Fill>& records() {
    static const std::map<std::string, Fill> table = {
        {"Advs", filler<Advs>()},
        {"Advs/scanned", filler<Advs>([](Advs& a) { a.setFromType(1); })},
        {"City", filler<City>()},
        {"SysConfig", filler<SysConfig>()},
        {"TuanGoods", filler<TuanGoods>()},
        {"TuanSearchCates", filler<TuanSearchCates>()},
        {"TuanSmallCates", filler<TuanSmallCates>()},
        {"GoodsCates", filler<GoodsCates>()},
        {"QuanChildItems", filler<QuanChildItems>()},
        {"QuanItems", filler<QuanItems>()},
        {"GoodsSorting", filler<GoodsSorting>()},
        {"ListCate", filler<ListCate>()},
        {"TuanBigCates", filler<TuanBigCates>()},
        {"Quan", filler<Quan>()},
        {"TuanGoods2", filler<TuanGoods2>()},
        {"MerchantList", filler<MerchantList>()},
        {"MapSearch", filler<MapSearch>()},
        {"Brand", filler<Brand>()},
        {"Coupon", filler<Coupon>()},
        {"HomeEvent", filler<HomeEvent>()},
        {"HomeSupplier", filler<HomeSupplier>()},
        {"HomeYhNotice", filler<HomeYhNotice>()},
        {"HomeYouhui", filler<HomeYouhui>()},
        {"News", filler<News>()},
        {"MyDistribution", filler<MyDistribution>()},
        {"DistributionShop", filler<DistributionShop>()},
        {"WithdrawalsLog", filler<WithdrawalsLog>()},
        {"DistributionMoneyLog", filler<DistributionMoneyLog>()},
        {"DistributionRecommend", filler<DistributionRecommend>()},
        {"DeliveryAddr", filler<DeliveryAddr>()},
        {"ShopCart", filler<ShopCart>()},
        {"ConfirmOrderGoods", filler<ConfirmOrderGoods>()},
        {"ConfirmOrderPayWay", filler<ConfirmOrderPayWay>()},
        {"ConfirmOrderDeliveryWay", filler<ConfirmOrderDeliveryWay>()},
        {"ConfirmOrderFeeinfo", filler<ConfirmOrderFeeinfo>()},
        {"ConfirmOrderVoucher", filler<ConfirmOrderVoucher>()},
        {"Order", filler<Order>()},
        {"OrderGoods", filler<OrderGoods>()},
        {"CommentList", filler<CommentList>()},
        {"Parse", filler<Parse>()},
        {"Goods", filler<Goods>()},
        {"GoodsAttr", filler<GoodsAttr>()},
        {"GoodsAttrList", filler<GoodsAttrList>()},
        {"GoodsOther", filler<GoodsOther>()},
        {"GoodsComment", filler<GoodsComment>()},
        {"Event", filler<Event>()},
        {"EventField", filler<EventField>()},
        {"GoodsComment/replied", filler<GoodsComment>([](GoodsComment& c) { c.setReply_time("10:00"); })},
        {"Goods/ticked", filler<Goods>([](Goods& g) { g.setIsSelected(true); })},
        {"OtherMerchat", filler<OtherMerchat>()},
        {"Merchant", filler<Merchant>()},
        {"Youhui", filler<Youhui>()},
        {"YouhuiComment", filler<YouhuiComment>()},
        {"MerchantDetailsImg", filler<MerchantDetailsImg>()},
        {"OtherYouhui", filler<OtherYouhui>()},
        {"MerchantComment", filler<MerchantComment>()},
        {"MerchantTuanGoods", filler<MerchantTuanGoods>()},
        {"MyYouhuiList", filler<MyYouhuiList>()},
        {"LuckDraw", filler<LuckDraw>()},
        {"UserFrequented", filler<UserFrequented>()},
        {"Share", filler<Share>()},
        {"ShareItem", filler<ShareItem>()},
        {"Comment", filler<Comment>()},
        {"Collect", filler<Collect>()},
        {"Thumbs", filler<Thumbs>()},
        {"User", filler<User>()},
        {"FollowFans", filler<FollowFans>()},
        {"UComment", filler<UComment>()},
        {"Msg/sys_msgs", msgFiller(Msg::kSysMsgs)},
        {"Msg/sys_notices", msgFiller(Msg::kSysNotices)},
        {"Msg/msg_list", msgFiller(Msg::kMsgList)},
        {"Sample", filler<Sample>()},
        {"Lists", filler<Lists>()},
        {"Reading", filler<Reading>()},
    };
    // The table is a function-local static, built once on first call and kept until the program
    // ends, so the iterator the test gets from find stays valid.
    return table;
}

// Returns the cases as parsed JSON. Any failure comes back as a non-array value rather than an
// exception, and the test asserts on that.
json loadCases() {
    // The path is the directory macro plus the file name. Binary mode passes the bytes through
    // without newline translation, so non-ASCII keys and expected texts reach the parser
    // unchanged.
    std::ifstream in(std::string(NORVI_TEST_FIXTURES) + "/records.json", std::ios::binary);
    std::stringstream text;
    // If the file did not open, nothing is copied and the text stays empty. Parsing the empty text
    // then fails like any bad file.
    text << in.rdbuf();
    // With allow_exceptions set to false, nlohmann::json returns a discarded value on a parse
    // error instead of throwing. is_array() is false for that value.
    return json::parse(text.str(), nullptr, false);
}

TEST(RecordsTest, FillFromRepliesAsTheCasesSay) {
    const json cases = loadCases();
    // A missing file and a parse error both end here, before any case runs.
    ASSERT_TRUE(cases.is_array()) << "tests/fixtures/records.json is missing or does not parse";
    for (const json& c : cases) {
        // A case without a name is traced as "?", so its failures are still labelled.
        const std::string name = c.value("name", "?");
        // Every failure reported inside this loop iteration carries the case name.
        SCOPED_TRACE(name);
        // A missing record name reads as empty text, which no table entry has, so the next
        // assertion reports it.
        const std::string record = c.value("record", "");
        const auto fill = records().find(record);
        // ASSERT returns from the whole test, so an unknown record name stops every later case as
        // well.
        ASSERT_NE(fill, records().end()) << "unknown record " << record;
        std::vector<json> inputs;
        // "inputs" wins over "input" when a case has both. It must hold an array, since get
        // converts it to a vector.
        if (c.contains("inputs"))
            inputs = c["inputs"].get<std::vector<json>>();
        else
            inputs.push_back(c["input"]);
        // EXPECT keeps the loop going, so one wrong case does not hide the others. A case without
        // "describe" is compared with the empty string.
        EXPECT_EQ(fill->second(inputs), c.value("describe", "")) << "case: " << name;
    }
}

// describe() shows keys, so a table that pairs a key with the wrong member would still describe itself
// consistently. Each record here is built once through its setters and once from a reply with every key
// holding a distinct value: equal describe() texts mean every key lands in the member its accessor reads.
TEST(RecordsTest, EveryKeyLandsInTheMemberItsAccessorReads) {
    // One record type, built twice: once through its setters and once from a reply dictionary.
    struct Pair {
        const char* name;
        std::function<std::string()> fromSetters;
        std::function<std::string()> fromReply;
    };
    // In each pair the setter values and the reply values are the same and differ from one
    // another. If two keys fed swapped members, the two texts would differ at those keys.
    const std::vector<Pair> pairs = {
        {"Coupon",
         [] {
             Coupon r;
             // The reply key "sub_name" must land where setDealName writes. In the same way
             // "number", "password" and "confirm_time" feed CouponNum, CouponPw and UseTime.
             r.setDealName("a");
             r.setName("b");
             r.setCouponNum(1);
             r.setCouponSn("c");
             r.setCouponPw("d");
             r.setEndTime("e");
             r.setUseTime("f");
             r.setDealId(2);
             r.setOrder_id(3);
             r.setOrder_deal_id(4);
             r.setSupplier_id(5);
             r.setDealIcon("g");
             r.setSpName("h");
             r.setQrcode("i");
             r.setSpTel("j");
             r.setSpAddress("k");
             r.setLessTime(6);
             return r.describe();
         },
         [] {
             Coupon r;
             r.setJson({{"sub_name", "a"},
                        {"name", "b"},
                        {"number", 1},
                        {"couponSn", "c"},
                        {"password", "d"},
                        {"end_time", "e"},
                        {"confirm_time", "f"},
                        {"deal_id", 2},
                        {"order_id", 3},
                        {"order_deal_id", 4},
                        {"supplier_id", 5},
                        {"dealIcon", "g"},
                        {"spName", "h"},
                        {"qrcode", "i"},
                        {"spTel", "j"},
                        {"spAddress", "k"},
                        {"lessTime", 6}});
             return r.describe();
         }},
        {"HomeEvent",
         [] {
             HomeEvent r;
             r.setEventId("1");
             r.setEventIcon("i");
             r.setRestTime("r");
             // The reply's "sheng_time_format" must reach the member setRestTime fills, and "id"
             // arrives as text "1", matching setEventId("1").
             r.setEventName("n");
             r.setSubmit_begin_time_format("b");
             r.setSubmit_end_time_format("e");
             r.setDistance(2);
             r.setSubmit_count(3);
             r.setXpoint(4);
             r.setYpoint(5);
             r.setEvent_sn("s");
             return r.describe();
         },
         [] {
             HomeEvent r;
             r.setJson({{"id", "1"},
                        {"icon", "i"},
                        {"sheng_time_format", "r"},
                        {"name", "n"},
                        {"submit_begin_time_format", "b"},
                        {"submit_end_time_format", "e"},
                        {"distance", 2},
                        {"submit_count", 3},
                        {"xpoint", 4},
                        {"ypoint", 5},
                        {"event_sn", "s"}});
             return r.describe();
         }},
        {"HomeYouhui",
         [] {
             HomeYouhui r;
             r.setYouhuiId("1");
             r.setYouhuiImg("i");
             r.setYouhuiTitle("t");
             r.setDistance(2);
             r.setXpoint(3);
             r.setYpoint(4);
             // "list_brief" in the reply is the content, and "name" is the title, not a separate
             // name member.
             r.setContent("c");
             r.setApi_address("a");
             r.setBegin_time("b");
             r.setDown_count(5);
             r.setYouhui_type(6);
             return r.describe();
         },
         [] {
             HomeYouhui r;
             r.setJson({{"id", "1"},
                        {"icon", "i"},
                        {"name", "t"},
                        {"distance", 2},
                        {"xpoint", 3},
                        {"ypoint", 4},
                        {"list_brief", "c"},
                        {"api_address", "a"},
                        {"begin_time", "b"},
                        {"down_count", 5},
                        {"youhui_type", 6}});
             return r.describe();
         }},
        {"HomeSupplier",
         [] {
             HomeSupplier r;
             r.setSupplierId(1);
             r.setSupplierName("n");
             r.setSupplierPreview("p");
             return r.describe();
         },
         [] {
             HomeSupplier r;
             r.setJson({{"id", 1}, {"name", "n"}, {"preview", "p"}});
             return r.describe();
         }},
        {"Youhui",
         [] {
             Youhui r;
             r.setYouhui_id("1");
             r.setName("n");
             r.setIcon("i");
             r.setBegin_time("b");
             r.setEnd_time("e");
             r.setLast_time("l");
             r.setLast_time_format("lf");
             r.setExpire_day(2);
             r.setTotal_num(3);
             r.setIs_effect(4);
             r.setUser_count(5);
             r.setUser_limit(6);
             r.setScore_limit(7);
             r.setPoint_limit(8);
             r.setSupplier_info_name("s");
             // 4.5 is exact in float, so 4.5f here and the double 4.5 in the reply describe alike.
             r.setAvg_point(4.5f);
             r.setDescri("d");
             r.setUse_notice("u");
             r.setShare_url("w");
             // Empty lists on both sides: the reply's "other_supplier_location" and "dp_list" must
             // fill these two lists.
             r.setList_merchant(Youhui::Outlets{});
             r.setCommentArray(Youhui::Comments{});
             return r.describe();
         },
         [] {
             Youhui r;
             // All scalar keys sit under "youhui_info". The two lists sit at the top level beside
             // it.
             r.setJson({{"youhui_info",
                         {{"id", "1"},
                          {"name", "n"},
                          {"icon", "i"},
                          {"begin_time", "b"},
                          {"end_time", "e"},
                          {"last_time", "l"},
                          {"last_time_format", "lf"},
                          {"expire_day", 2},
                          {"total_num", 3},
                          {"is_effect", 4},
                          {"user_count", 5},
                          {"user_limit", 6},
                          {"score_limit", 7},
                          {"point_limit", 8},
                          {"supplier_info_name", "s"},
                          {"avg_point", 4.5},
                          {"description", "d"},
                          {"use_notice", "u"},
                          {"share_url", "w"}}},
                        {"other_supplier_location", json::array()},
                        {"dp_list", json::array()}});
             return r.describe();
         }},
        {"YouhuiComment",
         [] {
             YouhuiComment r;
             r.setYouhui_comment_id("1");
             r.setYh_id("y");
             r.setMerchant_id("m");
             r.setContent("c");
             r.setYouhui_title("t");
             r.setUser_name("u");
             r.setCreate_time_format("f");
             return r.describe();
         },
         [] {
             YouhuiComment r;
             r.setJson({{"id", "1"},
                        {"yh_id", "y"},
                        {"merchant_id", "m"},
                        {"content", "c"},
                        {"youhui_title", "t"},
                        {"user_name", "u"},
                        {"create_time", 99},
                        {"create_time_format", "f"}});
             return r.describe();
         }},
        {"HomeYhNotice",
         [] {
             HomeYhNotice r;
             r.setGoodsId(1);
             r.setIcon("i");
             r.setName("n");
             return r.describe();
         },
         [] {
             HomeYhNotice r;
             r.setJson({{"id", 1}, {"icon", "i"}, {"name", "n"}});
             return r.describe();
         }},
        {"TuanGoods",
         [] {
             TuanGoods r;
             r.setGoods_id(1);
             r.setDeal_id("d");
             r.setName("n");
             r.setSub_name("s");
             r.setDistance(2);
             r.setXpoint(4);
             r.setYpoint(5);
             r.setBrief("b");
             r.setIcon("i");
             r.setBuy_count(3);
             // Setters store the prices as text. Equal output requires the numbers 6 and 2.5 in
             // the reply to read into those members as "6" and "2.5".
             r.setOrigin_price("6");
             r.setCurrent_price("2.5");
             r.setAuto_order(7);
             r.setIs_today(8);
             r.setIs_hot(9);
             r.setDeal_score(10);
             return r.describe();
         },
         [] {
             TuanGoods r;
             r.setJson({{"id", 1},
                        {"cid", "d"},
                        {"name", "n"},
                        {"sub_name", "s"},
                        {"distance", 2},
                        {"xpoint", 4},
                        {"ypoint", 5},
                        {"brief", "b"},
                        {"icon", "i"},
                        {"buy_count", 3},
                        {"origin_price", 6},
                        {"current_price", 2.5},
                        {"auto_order", 7},
                        {"is_today", 8},
                        {"is_hot", 9},
                        {"deal_score", 10}});
             return r.describe();
         }},
        {"TuanSmallCates",
         [] {
             TuanSmallCates r;
             r.setBigcates_id(1);
             r.setSmallcates_id(2);
             r.setSmallcates_name("n");
             return r.describe();
         },
         [] {
             TuanSmallCates r;
             // "cate_id" feeds the big category id and "id" the small one, the reverse of what a
             // reader might pair by position.
             r.setJson({{"cate_id", 1}, {"id", 2}, {"name", "n"}});
             return r.describe();
         }},
        {"GoodsCates",
         [] {
             GoodsCates r;
             r.setCates_id(1);
             r.setCates_name("n");
             r.setIcon_img("i");
             TuanSmallCates sub;
             sub.setSmallcates_id(2);
             // A one-element list whose element has only its id set. On the reply side the
             // element's other keys are missing, so both sides leave the rest at its defaults.
             r.setBcate_type({sub});
             return r.describe();
         },
         [] {
             GoodsCates r;
             r.setJson({{"id", 1}, {"name", "n"}, {"icon_img", "i"}, {"bcate_type", {{{"id", 2}}}}});
             return r.describe();
         }},
        {"QuanChildItems",
         [] {
             QuanChildItems r;
             r.setSmallquan_id(1);
             r.setName("n");
             r.setCity_id(2);
             r.setSort(3);
             r.setBigquan_id(4);
             return r.describe();
         },
         [] {
             QuanChildItems r;
             // Here "pid" names the big area id.
             r.setJson({{"id", 1}, {"name", "n"}, {"city_id", 2}, {"sort", 3}, {"pid", 4}});
             return r.describe();
         }},
        {"QuanItems",
         [] {
             QuanItems r;
             r.setBigquan_id(1);
             r.setName("n");
             r.setCity_id(2);
             r.setSort(3);
             r.setPid(4);
             QuanChildItems sub;
             sub.setSmallquan_id(5);
             r.setQuan_sub({sub});
             return r.describe();
         },
         [] {
             QuanItems r;
             // In QuanItems, by contrast, "id" is the big area id and "pid" a member of its own.
             // The nested "quan_sub" element is read as a QuanChildItems.
             r.setJson(
                 {{"id", 1}, {"name", "n"}, {"city_id", 2}, {"sort", 3}, {"pid", 4}, {"quan_sub", {{{"id", 5}}}}});
             return r.describe();
         }},
        {"MerchantList",
         [] {
             MerchantList r;
             r.setPreview("p");
             r.setMerchantId(1);
             r.setIs_verify(2);
             r.setAvg_point(3.5f);
             r.setAddress("a");
             r.setName("n");
             r.setDistance(4);
             r.setComment_count(5);
             r.setXpoint(6);
             r.setYpoint(7);
             return r.describe();
         },
         [] {
             MerchantList r;
             r.setJson({{"preview", "p"},
                        {"id", 1},
                        {"is_verify", 2},
                        {"avg_point", 3.5},
                        {"address", "a"},
                        {"name", "n"},
                        {"distance", 4},
                        {"comment_count", 5},
                        {"xpoint", 6},
                        {"ypoint", 7}});
             return r.describe();
         }},
        {"TuanSearchCates",
         [] {
             TuanSearchCates r;
             r.setSmallcate_id(1);
             r.setSmallcate_name("n");
             r.setBigcate_id(2);
             return r.describe();
         },
         [] {
             TuanSearchCates r;
             r.setJson({{"id", 1}, {"name", "n"}, {"pid", 2}});
             return r.describe();
         }},
        {"CommentList",
         [] {
             CommentList r;
             r.setAvage(4.5f);
             r.setReadCount(9);
             r.setStart_1(1);
             r.setStart_2(2);
             r.setStart_3(3);
             r.setStart_4(4);
             r.setStart_5(5);
             return r.describe();
         },
         [] {
             CommentList r;
             // "buy_dp_avg", "message_count" and "star_1" to "star_5" feed avage, readCount and
             // Start_1 to Start_5.
             r.setJson({{"buy_dp_avg", 4.5},
                        {"message_count", 9},
                        {"star_1", 1},
                        {"star_2", 2},
                        {"star_3", 3},
                        {"star_4", 4},
                        {"star_5", 5}});
             return r.describe();
         }},
        {"Parse", [] { return Parse("k", "v", 1, 2).describe(); },
         [] {
             Parse r;
             r.setJson({{"key", "k"}, {"value", "v"}, {"width", 1}, {"height", 2}});
             return r.describe();
         }},
        {"City",
         [] {
             City r;
             r.setCity_id(1);
             r.setName("n");
             r.setPy("p");
             return r.describe();
         },
         [] {
             City r;
             r.setJson({{"id", 1}, {"name", "n"}, {"py", "p"}});
             return r.describe();
         }},
        {"News",
         [] {
             News r;
             r.setNewsId(std::int64_t{1});
             r.setTitle("t");
             r.setContent("c");
             return r.describe();
         },
         [] {
             News r;
             // "name" is the news title.
             r.setJson({{"id", 1}, {"name", "t"}, {"content", "c"}});
             return r.describe();
         }},
        {"MyYouhuiList",
         [] {
             MyYouhuiList r;
             r.setYh_id("1");
             r.setYh_title("t");
             r.setYh_logo("l");
             r.setYl_create_time_format("e");
             r.setYl_sn("s");
             r.setYh_content("c");
             r.setYh_info("i");
             r.setQrcode("q");
             return r.describe();
         },
         [] {
             MyYouhuiList r;
             // "icon" fills the logo and "expire_time" fills the member Yl_create_time_format
             // sets.
             r.setJson({{"id", "1"},
                        {"name", "t"},
                        {"icon", "l"},
                        {"expire_time", "e"},
                        {"youhui_sn", "s"},
                        {"content", "c"},
                        {"info", "i"},
                        {"qrcode", "q"}});
             return r.describe();
         }},
        {"UserFrequented",
         [] {
             UserFrequented r;
             r.setUser_frequented_id(1);
             r.setUid(2);
             r.setZoom_level(3);
             r.setTitle("t");
             r.setAddr("a");
             r.setXpoint(4);
             r.setYpoint(5);
             r.setLatitude_top(6);
             r.setLatitude_bottom(7);
             r.setLongitude_left(8);
             r.setLongitude_right(9);
             return r.describe();
         },
         [] {
             UserFrequented r;
             r.setJson({{"id", 1},
                        {"uid", 2},
                        {"zoom_level", 3},
                        {"title", "t"},
                        {"addr", "a"},
                        {"xpoint", 4},
                        {"ypoint", 5},
                        {"latitude_top", 6},
                        {"latitude_bottom", 7},
                        {"longitude_left", 8},
                        {"longitude_right", 9}});
             return r.describe();
         }},
        {"ConfirmOrderPayWay",
         [] {
             ConfirmOrderPayWay r;
             r.setPay_id(1);
             r.setPay_code("c");
             r.setPay_name("n");
             r.setPay_logo("l");
             return r.describe();
         },
         [] {
             ConfirmOrderPayWay r;
             r.setJson({{"id", 1}, {"code", "c"}, {"name", "n"}, {"logo", "l"}});
             return r.describe();
         }},
        {"ConfirmOrderDeliveryWay",
         [] {
             ConfirmOrderDeliveryWay r;
             r.setDelivery_id(1);
             r.setDelivery_name("n");
             r.setDelivery_desc("d");
             return r.describe();
         },
         [] {
             ConfirmOrderDeliveryWay r;
             // "description" fills the delivery description.
             r.setJson({{"id", 1}, {"name", "n"}, {"description", "d"}});
             return r.describe();
         }},
        {"ConfirmOrderFeeinfo",
         [] {
             ConfirmOrderFeeinfo r;
             r.setFeeinfo_name("n");
             r.setFeeinfo_value("v");
             return r.describe();
         },
         [] {
             ConfirmOrderFeeinfo r;
             r.setJson({{"name", "n"}, {"value", "v"}});
             return r.describe();
         }},
        {"ConfirmOrderVoucher",
         [] {
             ConfirmOrderVoucher r;
             r.setVoucher_sn("s");
             r.setVoucher_name("n");
             return r.describe();
         },
         [] {
             ConfirmOrderVoucher r;
             r.setJson({{"sn", "s"}, {"name", "n"}});
             return r.describe();
         }},
    };
    // Each mismatch is reported under the record's name, and the remaining pairs still run.
    for (const Pair& pair : pairs) EXPECT_EQ(pair.fromSetters(), pair.fromReply()) << pair.name;

    // The star counts are read from a reply, then looked up by star number. For example, stars = 3
    // must return the value of "star_3", which is 3.
    CommentList counts;
    counts.setJson({{"star_1", 1}, {"star_2", 2}, {"star_3", 3}, {"star_4", 4}, {"star_5", 5}});
    for (int stars = 1; stars <= 5; ++stars) EXPECT_EQ(counts.countForStars(stars), stars);
    // Star numbers outside 1 to 5 must give 0, checked just below and just above the range.
    EXPECT_EQ(counts.countForStars(0), 0);
    EXPECT_EQ(counts.countForStars(6), 0);
}

// setJson finds every key of a table in one walk over the dictionary beside the table's keys sorted: keys that
// sort apart from the table's order, one a prefix of another, upper case before lower, past ASCII, a key named
// twice, keys the table does not know, null values and a value that is not a dictionary.
struct WalkedRecord {
    // "twice" is named for two members. "own" comes through ownField, and the expected text shows
    // it is not filled from the reply. "children" is a list of this same type, read through this
    // same table.
    static constexpr auto fields() {
        using R = WalkedRecord;
        return std::tuple{field("b", &R::b),        field("a", &R::a),
                          field("ab", &R::ab),      field("Z", &R::upper),
                          field("é", &R::past),     field("twice", &R::first),
                          field("n", &R::n),        field("twice", &R::second),
                          ownField("own", &R::own), field("children", &R::children)};
    }
    void setJson(const json& dict) { readFields(*this, dict, fields()); }
    std::string describe() const { return describeFields("Walked", *this, fields()); }

    // Every text member starts empty, so a missing key shows as '' in the expected text.
    std::string b, a, ab, upper, past, first, second, own;
    // The default 7 never reaches describe() after a setJson. A null value and a missing key both
    // read as 0, in the parent and in the child alike.
    std::int32_t n = 7;
    // Optional, so it survives a reply that lacks "children", unlike the members above.
    std::optional<std::vector<WalkedRecord>> children;
};

TEST(RecordsTest, OneWalkFindsEveryKeyOfTheTable) {
    // A json object keeps its keys in byte order: "0", "Z", "a", "ab", "abc", "b", "children",
    // "n", "own", "twice", "zz", then "é" last, because its UTF-8 bytes sort above ASCII. The walk
    // thus meets keys in an order different from the table's.
    const json dict = {{"0", "x"},     {"a", "A"},     {"ab", "AB"},  {"abc", "x"},
                       {"b", 2},       {"Z", "upper"}, {"é", "past"}, {"twice", "both"},
                       {"n", nullptr}, {"own", "x"},   {"zz", "x"},   {"children", json::array({{{"a", "c"}}})}};
    WalkedRecord r;
    r.setJson(dict);
    // The child came from {"a": "c"} alone. Every other key is missing, so its texts are empty, n
    // is 0 rather than 7, and its unset list describes as null.
    const std::string child = "Walked{b='', a='c', ab='', Z='', é='', twice='', n=0, twice='', own='', children=null}";
    // The number 2 under "b" reads into text as '2'. Both "twice" members get "both". "0", "abc"
    // and "zz" are ignored, and "own" stays empty even though the reply holds it.
    EXPECT_EQ(r.describe(),
              "Walked{b='2', a='A', ab='AB', Z='upper', é='past', twice='both', n=0, twice='both', "
              "own='', children=[" +
                  child + "]}");
    // Read again from another dictionary with the same table: what it lacks is read as missing; the list that
    // may be unset stays.
    r.setJson({{"zz", 1}, {"ab", "x"}});
    // The same record read again: only "ab" is present, so every other member resets, while the
    // children list from the first reply stays.
    EXPECT_EQ(r.describe(),
              "Walked{b='', a='', ab='x', Z='', é='', twice='', n=0, twice='', own='', children=[" + child + "]}");
    // A reply that is not a dictionary reads every field as missing. The record is not left as the
    // previous reply made it: ab goes from "x" to empty, and n is 0.
    r.setJson(json::array({1, 2}));
    EXPECT_EQ(r.ab, "");
    EXPECT_EQ(r.n, 0);
}

}  // namespace
}  // namespace norvi

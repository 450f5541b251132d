/*
 * Tests how Advs and SysConfig fill themselves from server JSON through setJson. For Advs, where a
 * nested field is read from depends on the record's from-type and its type. For SysConfig, every
 * scalar is overwritten on each call, while a list changes only when the reply carries it as a
 * list.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Advs.h"
#include "core/SysConfig.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// An ordinary record reads data_id from the nested data object. After setFromType(1) it reads from
// params instead, so the same reply with only data yields 0.
TEST(AdvsTest, FillsFromDataOrParamsByOrigin) {
    json reply = {{"id", 5}, {"type", 21}, {"name", "n"}, {"data", {{"data_id", 88}}}};
    Advs a;
    a.setJson(reply);
    EXPECT_EQ(a.advs_id(), 5);
    EXPECT_EQ(a.type(), 21);
    EXPECT_EQ(a.data_id(), 88);

    json scanned = {{"id", 5}, {"type", 21}, {"params", {{"data_id", 88}}}};
    Advs fromScan;
    fromScan.setFromType(1);
    fromScan.setJson(scanned);
    EXPECT_EQ(fromScan.data_id(), 88);

    Advs scanWithData;
    scanWithData.setFromType(1);
    scanWithData.setJson(reply);
    EXPECT_EQ(scanWithData.data_id(), 0);
}

// Type 0 takes the url from data but leaves data_id at 0, even though data carries 9, and leaves
// the category unset. Type 11 takes cate_id and cate_name from data, and tid and qid from the top
// level.
TEST(AdvsTest, WebLinkAndListLink) {
    Advs web;
    web.setJson({{"type", 0}, {"name", "Page"}, {"data", {{"url", "http://x/y"}, {"data_id", 9}}}});
    EXPECT_EQ(web.url(), "http://x/y");
    EXPECT_EQ(web.name(), "Page");
    EXPECT_EQ(web.data_id(), 0);
    EXPECT_EQ(web.cate_id(), 0);
    EXPECT_FALSE(web.cate_name().has_value());

    Advs list;
    list.setJson({{"type", 11}, {"tid", 0}, {"qid", 7}, {"data", {{"cate_id", 3}, {"cate_name", "Food"}}}});
    EXPECT_EQ(list.cate_id(), 3);
    EXPECT_EQ(list.cate_name(), "Food");
    EXPECT_EQ(list.tid(), 0);
    EXPECT_EQ(list.qid(), 7);

    // A nested value that is not an object keeps what the record had.
    Advs kept;
    kept.setData_id(4);
    kept.setJson({{"type", 2}, {"data", "oops"}});
    EXPECT_EQ(kept.data_id(), 4);
}

// A fresh config has no lists. Scalars are converted: "1" becomes 1, "3.2" a float, and the number
// 12345 the text "12345". A missing about_info becomes "". A city without an id gets city_id 0.
TEST(SysConfigTest, ScalarsAndListsFollowTheReply) {
    SysConfig cfg;
    EXPECT_FALSE(cfg.city_list().has_value());
    EXPECT_FALSE(cfg.about_info().has_value());

    cfg.setJson({{"is_fx", "1"},
                 {"version", "3.2"},
                 {"kf_phone", 12345},
                 {"citylist", {{{"id", "12"}, {"name", "福州"}, {"py", "fuzhou"}}, {{"name", "无号"}}}},
                 {"start_page", {{{"type", 0}, {"img", "a.png"}, {"data", {{"url", "u"}}}}}}});
    EXPECT_EQ(cfg.is_fx(), 1);
    EXPECT_FLOAT_EQ(cfg.version(), 3.2f);
    EXPECT_EQ(cfg.kf_phone(), "12345");
    EXPECT_EQ(cfg.about_info(), "");
    ASSERT_EQ(cfg.city_list()->size(), 2u);
    EXPECT_EQ((*cfg.city_list())[0].city_id(), 12);
    EXPECT_EQ((*cfg.city_list())[0].name(), "福州");
    EXPECT_EQ((*cfg.city_list())[1].city_id(), 0);
    ASSERT_EQ(cfg.start_page()->size(), 1u);
    EXPECT_EQ((*cfg.start_page())[0].url(), "u");

    // A reply without the list keeps it; scalars are overwritten with 0 or "".
    cfg.setJson({{"citylist", nullptr}});
    EXPECT_EQ(cfg.city_list()->size(), 2u);
    EXPECT_EQ(cfg.is_fx(), 0);
    EXPECT_EQ(cfg.kf_phone(), "");

    // A present empty list empties it.
    cfg.setJson({{"citylist", json::array()}});
    EXPECT_TRUE(cfg.city_list()->empty());
    // start_page was absent from this reply, so it keeps its one entry.
    EXPECT_EQ(cfg.start_page()->size(), 1u);
}

}  // namespace
}  // namespace norvi

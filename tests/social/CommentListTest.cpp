/*
 * Feeds comment-summary replies into CommentList and checks the average, message count and
 * per-star counts it reads back. The values arrive as strings, numbers or null, and whole replies
 * may be empty objects, arrays, strings or null. Every such input must come out as a number or as
 * zero.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "social/CommentList.h"

namespace norvi {
namespace {

TEST(CommentListTest, ReadsSummaryFieldsWithTolerantTypes) {
    // The types are mixed on purpose: the average and star_1 are strings, star_3 is null, and an
    // unknown key is present that must be ignored.
    auto reply = nlohmann::json::parse(R"({"buy_dp_avg":"4.26","message_count":12,"star_1":"1","star_2":0,
        "star_3":null,"star_4":2,"star_5":9,"other":1})");
    CommentList list;
    list.setJson(reply);
    EXPECT_FLOAT_EQ(list.avage(), 4.26f);
    EXPECT_EQ(list.readCount(), 12);
    EXPECT_EQ(list.start_1(), 1);
    EXPECT_EQ(list.start_2(), 0);
    EXPECT_EQ(list.start_3(), 0);
    EXPECT_EQ(list.start_4(), 2);
    EXPECT_EQ(list.start_5(), 9);
    EXPECT_EQ(list.countForStars(5), 9);
    // Six is outside the one-to-five star range, so the lookup answers zero rather than reading a
    // star field.
    EXPECT_EQ(list.countForStars(6), 0);
}

TEST(CommentListTest, MissingKeysAndNonObjectsGiveZero) {
    // An empty object, an array, a bare string and null all lack every summary key, so each must
    // read as zero throughout.
    for (const char* text : {"{}", "[]", "\"x\"", "null"}) {
        CommentList list;
        list.setJson(nlohmann::json::parse(text));
        EXPECT_EQ(list.avage(), 0.0f) << text;
        EXPECT_EQ(list.readCount(), 0) << text;
        for (int s = 1; s <= 5; ++s) EXPECT_EQ(list.countForStars(s), 0) << text;
    }
}

}  // namespace
}  // namespace norvi

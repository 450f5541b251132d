// The sample server's coupon details: every coupon of the home page opens its own coupon, with more stores
// than the fold shows, both HTML texts and comments with photos; an unknown coupon gets the failure reply
// without a coupon, and the claim answers.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "core/ReadList.h"
#include "deals/Youhui.h"
#include "deals/YouhuiDetailController.h"
#include "home/HomeYouhui.h"
#include "social/GoodsComment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SampleCouponsTest : public ::testing::Test {
protected:
    SampleCouponsTest() {
        installSampleRoutes(routes, NORVI_SAMPLE_DATA_DIR, [] { return std::string("http://127.0.0.1:9/"); });
    }
    json ask(const std::string& act, json request) {
        RecordedRequest recorded;
        recorded.decoded = true;
        // The ctl is "index" only for the home page, meaning act "index" without a data_id; a
        // detail or any other act goes to "youhui". So ask("index", {}) asks ctl index, while
        // ask("index", {{"data_id", "71"}}) and ask("download_youhui", …) ask ctl youhui.
        recorded.ctl = act == "index" && !request.contains("data_id") ? "index" : "youhui";
        recorded.act = act;
        request["ctl"] = recorded.ctl;
        request["act"] = act;
        // The third argument false makes parse return a discarded value instead of throwing when
        // the reply text is not JSON.
        return json::parse(routes.reply(request, recorded).text, nullptr, false);
    }
    ProtocolRoutes routes;
};

TEST_F(SampleCouponsTest, EveryHomePageCouponOpensItsOwnCoupon) {
    const json index = ask("index", json::object());
    // Every coupon tile of the home page is opened below, so the set of ids checked comes from the
    // sample home reply.
    const auto tiles = readList<HomeYouhui>(index, "youhui_list");
    ASSERT_FALSE(tiles.empty());
    bool someCommentHasPhotos = false;
    for (const HomeYouhui& tile : tiles) {
        SCOPED_TRACE(tile.youhuiId());
        const json reply = ask("index", {{"data_id", tile.youhuiId()}});
        EXPECT_EQ(reply.value("act", ""), "index");
        ASSERT_TRUE(reply.contains("youhui_info"));
        Youhui coupon;
        coupon.setJson(reply);
        EXPECT_EQ(coupon.youhui_id(), tile.youhuiId());
        EXPECT_EQ(coupon.name(), tile.youhuiTitle());
        // The coupon must list more stores than the detail screen shows before its fold, so the
        // fold has something to open; a missing list counts as empty and fails.
        EXPECT_GT(coupon.list_merchant().value_or(Youhui::Outlets{}).size(), YouhuiDetailController::kBranchesFolded);
        EXPECT_FALSE(coupon.descri().value_or("").empty());
        // rfind(prefix, 0) == 0 holds only when the icon starts with the origin passed to
        // installSampleRoutes.
        EXPECT_EQ(coupon.icon().value_or("").rfind("http://127.0.0.1:9/", 0), 0u) << "pointed at the server";
        // Photos need to appear in some comment of some coupon, not in every one, so the flag only
        // collects across the loop.
        for (const auto& comment : coupon.commentArray().value_or(Youhui::Comments{}))
            someCommentHasPhotos = someCommentHasPhotos || !comment->oimages().empty();
    }
    EXPECT_TRUE(someCommentHasPhotos);
}

TEST_F(SampleCouponsTest, AnUnknownCouponGetsTheFailureAndTheClaimAnswers) {
    // An unknown number, a path-like name and a null id must each give the failure reply: no
    // youhui_info and a non-empty info text.
    for (const json& id : {json("9999"), json("../init"), json(nullptr)}) {
        SCOPED_TRACE(id.dump());
        const json reply = ask("index", {{"data_id", id}});
        EXPECT_FALSE(reply.contains("youhui_info"));
        EXPECT_FALSE(reply.value("info", "").empty());
    }
    // The claim asks act download_youhui, which ask sends under ctl youhui.
    const json claim = ask("download_youhui", {{"data_id", "71"}});
    EXPECT_EQ(claim.value("status", 0), 1);
    EXPECT_FALSE(claim.value("info", "").empty());
}

}  // namespace
}  // namespace norvi

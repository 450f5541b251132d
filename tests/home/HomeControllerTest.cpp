/*
 * Tests drive a HomeController through HomeFixture against a scripted test server, moving a test
 * clock with advance() and waiting on answered(n) until n requests have been answered. The first
 * load sends index, then 0.1 s after its reply version, then 0.1 s after that init; a pull sends
 * index and init only. Other tests cover how an index reply fills the thirteen table sections and
 * their heights at a width of 320, and how a stored copy of a reply is used when the server is
 * stopped. The rest cover the countdown timer and the tolerant JSON readers of the record types.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/Advs.h"
#include "core/City.h"
#include "core/GlobalVariables.h"
#include "home/HomeController.h"
#include "home/HomeEvent.h"
#include "home/HomeFixture.h"
#include "home/HomeSectionViews.h"
#include "home/HomeSupplier.h"
#include "home/HomeYhNotice.h"
#include "home/HomeYouhui.h"
#include "home/StartPageSaver.h"
#include "home/TuanGoods.h"
#include "home/TuanSearchCates.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/PictureServer.h"
#include "support/TestServer.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageView.h"

namespace norvi {
namespace {

using nlohmann::json;

// Returns n copies of sample, each with "id" set to its 1-based position, so items(3, s) gives ids
// 1, 2 and 3; an n of zero or less gives an empty array.
json items(int n, const json& sample) {
    json list = json::array();
    for (int i = 0; i < n; ++i) {
        json item = sample;
        item["id"] = i + 1;
        list.push_back(item);
    }
    return list;
}

// An index reply with every section filled.
json fullIndex() {
    // begin_time is exactly 86400 after now_time, so the countdown opens at one full day, shown as
    // 1天0时0分0秒.
    return {{"ctl", "index"},
            {"advs", items(3, {{"type", 0}, {"img", "http://127.0.0.1:9/a.png"}})},
            {"indexs", items(8, {{"type", 11}, {"name", "美食"}})},
            {"supplier_list", items(3, {{"name", "海港餐厅"}})},
            {"now_time", 1000},
            {"begin_time", 1000 + 86400},
            {"seckill", items(3, {{"name", "晚餐"}})},
            {"event_list", items(2, {{"name", "夜跑"}})},
            {"deal_list", items(4, {{"name", "火锅"}})},
            {"supplier_deal_list", items(4, {{"name", "耳机"}})},
            {"youhui_list", items(4, {{"name", "满减"}})},
            {"zt_html", "<p>冬日特惠</p>"}};
}

// The init reply in SetUp sends city_id 2, which picks the second entry, so the label and the last
// city come out as its name.
json cityList() { return json::array({{{"id", 1}, {"name", "苏州"}}, {{"id", 2}, {"name", "昆山"}}}); }

// Registers default replies for the three ctl values a load sends; a test replaces one by
// registering it again. The height helpers turn an empty optional into -1, so a missing height
// fails the comparison instead of throwing.
class HomeControllerTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        server.reply("index", "*", fullIndex());
        server.reply("version", "*", {{"ctl", "version"}, {"has_upgrade", 0}});
        server.reply("init", "*", {{"ctl", "init"}, {"city_id", 2}, {"citylist", cityList()}});
    }
    // The ctl of every recorded request in sending order, so a test can compare the whole sequence
    // at once.
    std::vector<std::string> ctls() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.ctl);
        return out;
    }
    int rows(int section) { return home->numberOfRowsInSection(*home->myTableView(), section); }
    double rowHeight(int section, int row = 0) {
        return home->heightForRowAtIndexPath(*home->myTableView(), IndexPath(section, row)).value_or(-1);
    }
    double headerHeight(int section) {
        return home->heightForHeaderInSection(*home->myTableView(), section).value_or(-1);
    }
    double footerHeight(int section) {
        return home->heightForFooterInSection(*home->myTableView(), section).value_or(-1);
    }
    std::string countdown() const { return home->sectionViews().countdownLabel()->text(); }
};

TEST_F(HomeControllerTest, FirstLoadSendsIndexVersionInitAndAPullSendsIndexInit) {
    open();
    answered(1);
    EXPECT_EQ(server.request(0).ctl, "index");
    // At 0.09 s the version request must not have gone out yet; the next 0.01 s crosses the 0.1 s
    // mark.
    advance(0.09);
    EXPECT_EQ(server.requestCount(), 1u) << "the upgrade check waits 0.1 s after the index reply";
    advance(0.01);
    answered(2);
    EXPECT_EQ(server.request(1).ctl, "version");
    EXPECT_EQ(server.request(1).act, "index");
    // The version request names the platform under dev_type, while the init request below uses
    // device_type.
    EXPECT_EQ(server.request(1).dict().value("dev_type", ""), "ios");
    advance(0.1);
    answered(3);
    EXPECT_EQ(server.request(2).dict().value("device_type", ""), "ios");
    // Two extra seconds show that nothing follows init on a first load.
    advance(2);
    EXPECT_EQ(ctls(), (std::vector<std::string>{"index", "version", "init"}));

    // The init reply: current city, its stored row, the label and the last chosen city; no start pages.
    EXPECT_EQ(app().curCityID(), 2);
    EXPECT_EQ(app().configText("city_id").value_or(""), "2");
    EXPECT_EQ(home->currCityLabel()->text(), "昆山");
    EXPECT_EQ(app().the_last_time_ity().value_or(""), "昆山");
    EXPECT_EQ(app().pageCount().value_or(""), "0");

    // A pull sends index again and, 0.1 s after its reply, init, with no second version request.
    home->myTableView()->pull();
    answered(4);
    advance(0.1);
    answered(5);
    advance(2);
    EXPECT_EQ(ctls(), (std::vector<std::string>{"index", "version", "init", "index", "init"}));
    EXPECT_FALSE(home->myTableView()->refreshControl()->isRefreshing());
}

// A pull before the 0.1 s upgrade check fires does not drop that check: the order is index, index,
// version, init, with one init only.
TEST_F(HomeControllerTest, PullBeforeTheUpgradeCheckLeftKeepsTheCheck) {
    open();
    answered(1);
    home->myTableView()->pull();
    answered(2);
    advance(0.1);
    answered(3);
    advance(0.1);
    answered(4);
    advance(1);
    EXPECT_EQ(ctls(), (std::vector<std::string>{"index", "index", "version", "init"}));
}

// An HTML 500 reply to version, with no stored copy, raises the connection-failure alert and stops
// the chain before init.
TEST_F(HomeControllerTest, FailedUpgradeCheckWithNothingCachedAlertsAndSendsNoInit) {
    server.hostile("version", "*", HostileReply::Kind::Html500);
    open();
    answered(1);
    advance(0.1);
    answered(2);
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "服务器连接失败");
    advance(2);
    EXPECT_EQ(ctls(), (std::vector<std::string>{"index", "version"}));
}

TEST_F(HomeControllerTest, IndexReplyFillsTheSectionsAndTheirHeights) {
    json reply = fullIndex();
    // A string where a list is expected gives an empty list rather than an error.
    reply["youhui_list"] = "";
    reply["deal_list"].push_back(7);  // not a dictionary: skipped
    server.reply("index", "*", reply);
    open();
    answered(1);

    EXPECT_EQ(home->advsList().size(), 3u);
    EXPECT_EQ(home->advImgUrlArray().size(), 3u);
    EXPECT_EQ(home->state().catesList.size(), 8u);
    EXPECT_EQ(home->state().supplierList.size(), 3u);
    // Three notices come from a reply whose seckill and supplier lists both hold three items.
    EXPECT_EQ(home->state().yhNoticeArray.size(), 3u);
    EXPECT_EQ(home->state().eventList.size(), 2u);
    EXPECT_EQ(home->state().goodsList.size(), 4u);
    EXPECT_EQ(home->state().shopGoodsList.size(), 4u);
    EXPECT_TRUE(home->state().youhuiList.empty());
    EXPECT_EQ(home->state().ztHtml, "<p>冬日特惠</p>");
    EXPECT_TRUE(home->refreshStateDict().empty()) << "the rows on screen took their fill-once flags";

    // Expected values at a table width of 320. Section 0 is 0.318 * 320 = 101.76 rounded through
    // float, which is why the cast is kept under a 1e-6 tolerance. Section 4 is (320 / 3 - 10) *
    // 0.60714 + 40 ≈ 98.69. Sections 7 and 9 put two items per row: 4 items give 2 rows of (160 -
    // 10) * 0.60714 + 80 ≈ 171.07. Section 11 has no rows because its list was emptied. Section 12
    // has no rows yet still reports a row height of 50.
    const double w = 320;
    struct Expect {
        int section, rows;
        double height, header, footer;
    };
    const Expect table[] = {
        {0, 1, static_cast<float>(0.318 * w), 0, 0},
        {1, 1, 0.5 * w, 0, 10},
        {2, 1, w / 3 * 0.85, 40, 10},
        {3, 1, 0, 0, 10},
        {4, 1, (w / 3 - 10) * 0.60714 + 40, 40, 10},
        {5, 2, 195, 40, 0},
        {6, 1, 50, 0, 0},
        {7, 2, (w / 2 - 10) * 0.60714 + 80, 40, 0},
        {8, 1, 50, 0, 0},
        {9, 2, (w / 2 - 10) * 0.60714 + 80, 40, 0},
        {10, 1, 50, 0, 0},
        {11, 0, 0, 0, 0},
        {12, 0, 50, 0, 0},
    };
    EXPECT_EQ(home->myTableView()->numberOfSections(), 13);
    for (const auto& e : table) {
        SCOPED_TRACE("section " + std::to_string(e.section));
        EXPECT_EQ(rows(e.section), e.rows);
        EXPECT_NEAR(rowHeight(e.section), e.height, 1e-6);
        EXPECT_EQ(headerHeight(e.section), e.header);
        EXPECT_EQ(footerHeight(e.section), e.footer);
    }
    EXPECT_EQ(rowHeight(5, 1), 205) << "the last event row is taller";

    // A coupon list given as an object is no list either; three deals still take two rows; four tiles
    // make a grid row of a quarter of the width.
    reply = fullIndex();
    // An object where a list is expected is also read as empty. Three deals still make two rows,
    // since rows are item pairs rounded up. Four category tiles shrink section 1 from half the
    // width (80 of 160 for eight tiles) to a quarter of it.
    reply["youhui_list"] = json::object({{"a", 1}});
    reply["deal_list"] = items(3, {{"name", "火锅"}});
    reply["indexs"] = items(4, {{"type", 11}});
    server.reply("index", "*", reply);
    home->myTableView()->pull();
    answered(2);
    EXPECT_TRUE(home->state().youhuiList.empty());
    EXPECT_EQ(rows(7), 2);
    EXPECT_EQ(rowHeight(1), 0.25 * w);
    // The supplier count is unchanged because the new reply still carries three suppliers.
    EXPECT_EQ(home->state().supplierList.size(), 3u);
}

TEST_F(HomeControllerTest, IndexReplyWithoutSectionsEmptiesThePageAndTheChainGoesOn) {
    // firstLoad uses requests 1 to 3, so the pull's index is request 4 and its init is request 5,
    // at index 4.
    firstLoad();
    ASSERT_FALSE(home->state().goodsList.empty());
    server.reply("index", "*", {{"ctl", "index"}});
    home->myTableView()->pull();
    answered(4);
    // Without any lists, sections 1 to 12 drop to zero rows; with no begin_time the countdown
    // shows the expired text and the notice timer is gone.
    for (int section = 1; section < 13; ++section) EXPECT_EQ(rows(section), 0) << "section " << section;
    EXPECT_EQ(rows(0), 1) << "the advert area stays when a reply brings no adverts";
    EXPECT_TRUE(home->advsList().empty());
    EXPECT_EQ(home->state().ztHtml, "");
    EXPECT_EQ(countdown(), "已过期");
    EXPECT_FALSE(home->yhNoticeTimer());
    advance(0.1);
    answered(5);
    EXPECT_EQ(server.request(4).ctl, "init");
}

TEST_F(HomeControllerTest, CachedIndexReplyThatComesWithAnErrorIsAppliedLikeAFreshOne) {
    open();
    answered(1);
    // A second home page on a stopped server gets the stored copy of the first page's index reply.
    server.stop();
    // settle() lets the second page receive the stored index reply; it is applied with no alert,
    // and the chain goes on.
    open();
    settle();
    EXPECT_EQ(home->state().goodsList.size(), 4u);
    EXPECT_EQ(home->state().yhNoticeArray.size(), 3u);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_FALSE(app().is_tip_update()) << "the chain went on to the upgrade check";
    advance(0.1);
    settle();
    ASSERT_TRUE(AlertView::topAlert()) << "the upgrade check has no stored copy";
    EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "服务器连接失败");
}

TEST_F(HomeControllerTest, CountdownTicksOncePerSecondAndStopsAtExpiry) {
    // 90061 = 86400 + 3600 + 60 + 1, so each field shows 1; zero and negative values both give the
    // expired text.
    EXPECT_EQ(HomeSectionViews::countdownText(86400), "距离开始:1天0时0分0秒");
    EXPECT_EQ(HomeSectionViews::countdownText(86399), "距离开始:23时59分59秒");
    EXPECT_EQ(HomeSectionViews::countdownText(90061), "距离开始:1天1时1分1秒");
    EXPECT_EQ(HomeSectionViews::countdownText(0), "已过期");
    EXPECT_EQ(HomeSectionViews::countdownText(-5), "已过期");

    // Shared with the handler, which may still run on the server's thread after this test's body ends.
    auto leftShared = std::make_shared<std::atomic<int>>(86400);
    // Writes through this reference reach the handler, which reads the value again for each index
    // request.
    auto& left = *leftShared;
    server.on("index", "*", [leftShared](const json&, const RecordedRequest&) {
        json reply = fullIndex();
        reply["begin_time"] = 1000 + leftShared->load();
        return reply;
    });
    firstLoad();  // 0.2 s of the clock
    EXPECT_EQ(countdown(), "距离开始:1天0时0分0秒");
    // The timer started at the index reply; 0.2 s plus 0.8 s is one second, so exactly one tick
    // has happened.
    advance(0.8);
    EXPECT_EQ(countdown(), "距离开始:23时59分59秒");

    // Three pulls while the sale is pending: still one tick per second.
    left = 100;
    // Requests 4 to 6 are three index replies, each resetting the time left to 100 s. The check
    // after them shows that the replies do not stack extra timers.
    for (std::size_t n = 4; n <= 6; ++n) {
        home->myTableView()->pull();
        answered(n);
    }
    EXPECT_EQ(countdown(), "距离开始:0时1分40秒");
    advance(1);
    EXPECT_EQ(countdown(), "距离开始:0时1分39秒");
    answered(7);  // the refresh's init
    advance(1);
    EXPECT_EQ(countdown(), "距离开始:0时1分38秒");

    // With one second left, a single tick reaches expiry, and the timer is released.
    left = 1;
    home->myTableView()->pull();
    answered(8);
    EXPECT_EQ(countdown(), "距离开始:0时0分1秒");
    advance(1);
    EXPECT_EQ(countdown(), "已过期");
    EXPECT_FALSE(home->yhNoticeTimer());
    // Lets the last pull's init be answered before the test ends.
    answered(9);
}

TEST_F(HomeControllerTest, RecordsReadTheirFieldsWithTheTolerantReaders) {
    // One dictionary fed to six record types. "id" is read as a number or as a string depending on
    // the type, and a null distance reads as 0. The double xpoint reads as float, the string pid
    // "9" reads as the number 9, and current_price stays a string.
    const json dict = {{"id", 57},          {"distance", nullptr}, {"xpoint", 118.123456},
                       {"name", "n"},       {"icon", "i"},         {"sheng_time_format", "剩余1天"},
                       {"list_brief", "b"}, {"pid", "9"},          {"current_price", "12.5"}};
    HomeSupplier supplier;
    supplier.setJson(dict);
    HomeYhNotice notice;
    notice.setJson(dict);
    HomeEvent event;
    event.setJson(dict);
    HomeYouhui youhui;
    youhui.setJson(dict);
    TuanGoods goods;
    goods.setJson(dict);
    TuanSearchCates cate;
    cate.setJson(dict);
    EXPECT_EQ(supplier.supplierId(), 57);
    EXPECT_EQ(notice.goodsId(), 57);
    EXPECT_EQ(event.eventId(), "57");
    EXPECT_EQ(youhui.youhuiId(), "57");
    EXPECT_EQ(event.distance(), 0.0f);
    EXPECT_EQ(youhui.distance(), 0.0f);
    EXPECT_EQ(youhui.xpoint(), 118.123456f);
    EXPECT_EQ(event.restTime(), "剩余1天");
    EXPECT_EQ(event.eventIcon(), "i");
    EXPECT_EQ(youhui.youhuiTitle(), "n");
    EXPECT_EQ(youhui.content(), "b");
    EXPECT_EQ(goods.goods_id(), 57);
    EXPECT_EQ(goods.current_price(), "12.5");
    EXPECT_EQ(cate.smallcate_id(), 57);
    EXPECT_EQ(cate.bigcate_id(), 9);
    EXPECT_EQ(cate.smallcate_name(), "n");

    HomeYouhui empty;
    // Missing keys give an empty string id and a zero count rather than failing.
    empty.setJson(json::object());
    EXPECT_EQ(empty.youhuiId(), "");
    EXPECT_EQ(empty.down_count(), 0);
}

}  // namespace
}  // namespace norvi

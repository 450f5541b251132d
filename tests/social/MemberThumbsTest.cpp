// The member's album and liked shares against the test server: titles for the member's own id and another's,
// the failures each tells, the empty picture, paging and the tap into the share detail with the whole list.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "social/MyLoveController.h"
#include "social/ShareDetailController.h"
#include "social/ThumbsWaterfall.h"
#include "social/WaterFlowController.h"
#include "support/ScreenFixture.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Builds one reply page in the shape both screens read: the page number, the page total, and n
// items whose share_id runs from first to first + n - 1. Each item has an empty img and a height
// of 200. For example, thumbsPage(2, 2, 11, 1) is page 2 of 2 holding share 11 alone.
json thumbsPage(int number, int total, int first, int n) {
    json items = json::array();
    for (int i = 0; i < n; ++i) items.push_back({{"share_id", first + i}, {"img", ""}, {"height", 200}});
    return {{"page", {{"page", number}, {"page_total", total}}}, {"item", items}};
}

// Returns the message of the last visible alert. When no alert is up, or the alert has no message,
// it returns an empty string, so "no alert" is checked as an empty expectation.
std::string thumbsAlert() {
    auto alerts = AlertView::visibleAlerts();
    return alerts.empty() ? "" : alerts.back()->message().value_or("");
}

// One row per screen under test. act is the server action the screen requests, the two titles are
// for the signed-in member's own id and for any other id, and make builds a fresh screen for each
// open.
struct ThumbsKind {
    std::string name, act, ownTitle, otherTitle;
    std::function<std::shared_ptr<MemberThumbsScreen>()> make;
    // Which failure alerts: no reply (album) or a reply without a list (likes).
    bool alertsNoReply;
};

// Both screens are driven by the same tests: the album through WaterFlowController and photolist,
// the likes through MyLoveController and favlist.
const ThumbsKind kThumbsKinds[] = {
    {"album", "photolist", "我的相册", "相册", [] { return std::make_shared<WaterFlowController>(); }, true},
    {"likes", "favlist", "我的喜欢", "喜欢", [] { return std::make_shared<MyLoveController>(); }, false},
};

class MemberThumbsTest : public ScreenFixture {
protected:
    // Alerts are dismissed before the fixture's own teardown, so an alert left by a failed
    // expectation cannot reach the next test.
    void TearDown() override {
        AlertView::dismissAllForTesting();
        ScreenFixture::TearDown();
    }
    // The uid is set before the screen is shown because the first load sends it. open then waits
    // for exactly one request past the count it saw, so callers can read the last request as this
    // screen's first load.
    std::shared_ptr<MemberThumbsScreen> open(const ThumbsKind& kind, int uid) {
        const std::size_t before = server.requestCount();
        auto screen = kind.make();
        screen->setUid(uid);
        nav = show(screen);
        answered(before + 1);
        return screen;
    }
};

TEST_F(MemberThumbsTest, TitlesAndRequestsForOwnAndOtherMembers) {
    signIn();  // member 7
    for (const ThumbsKind& kind : kThumbsKinds) {
        SCOPED_TRACE(kind.name);
        // The reply is registered before open, because open blocks until the screen's first
        // request has been answered.
        server.reply("", kind.act, thumbsPage(1, 1, 1, 1));
        auto own = open(kind, 7);
        EXPECT_EQ(own->navigationItem().title().value_or(""), kind.ownTitle);
        // The last request is the first load that open just waited for; every key arrives as a
        // string, uid and page included.
        const json sent = server.request(server.requestCount() - 1).dict();
        EXPECT_EQ(sent.value("act", ""), kind.act);
        EXPECT_EQ(sent.value("uid", ""), "7");
        EXPECT_EQ(sent.value("page", ""), "1");
        EXPECT_EQ(own->waterflowView()->contentInset().bottom, 70);
        // Not set: member 0, someone else's list.
        auto unset = open(kind, 0);
        EXPECT_EQ(unset->navigationItem().title().value_or(""), kind.otherTitle);
        // A uid of 0 is still sent, as "0", rather than being left out.
        EXPECT_EQ(server.request(server.requestCount() - 1).dict().value("uid", ""), "0");
    }
}

TEST_F(MemberThumbsTest, EachTellsItsOwnFailureAndShowsTheEmptyPicture) {
    for (const ThumbsKind& kind : kThumbsKinds) {
        SCOPED_TRACE(kind.name);
        // The Html500 reply gives no usable answer. Only the album alerts on this; the likes alert
        // is empty.
        server.hostile("", kind.act, HostileReply::Kind::Html500);
        auto screen = open(kind, 3);
        EXPECT_EQ(thumbsAlert(), kind.alertsNoReply ? "服务器访问失败" : "");
        EXPECT_FALSE(screen->waterfall()->emptyPicture()->isHidden());
        AlertView::dismissAllForTesting();

        // The hostile route is removed first, so the next pull is answered by the list-less reply
        // rather than by the 500.
        server.routes().clear();
        server.reply("", kind.act, json{{"item", nullptr}});
        const std::size_t before = server.requestCount();
        // A pull refreshes the list, and the test waits for that single extra request.
        screen->waterflowView()->pull();
        answered(before + 1);
        EXPECT_EQ(thumbsAlert(), kind.alertsNoReply ? "" : "服务器访问失败");
        EXPECT_FALSE(screen->waterfall()->emptyPicture()->isHidden());
        AlertView::dismissAllForTesting();

        // Thumbnails take the picture away.
        server.reply("", kind.act, thumbsPage(1, 1, 1, 2));
        screen->waterflowView()->pull();
        // The list fills only once the reply is handled; settle then lets the waterfall hide its
        // empty picture.
        EXPECT_TRUE(runUntil([&] { return screen->thumbs().size() == 2; }));
        settle();
        EXPECT_TRUE(screen->waterfall()->emptyPicture()->isHidden());
    }
}

TEST_F(MemberThumbsTest, PagesAndOpensTheDetailWithTheWholeList) {
    // Page 2 answers with share 11 alone, and any other page answers page 1 of 2 with shares 1 and
    // 2.
    server.on("", "photolist", [](const json& request, const RecordedRequest&) {
        return request.value("page", "") == "2" ? thumbsPage(2, 2, 11, 1) : thumbsPage(1, 2, 1, 2);
    });
    auto album = open(kThumbsKinds[0], 3);
    // Pulling up asks for page 2, and the count reaches 2 after the first load. This gives 2 + 1 =
    // 3 thumbs.
    album->waterflowView()->pullUp();
    answered(2);
    ASSERT_EQ(album->thumbs().size(), 3u);
    // Page 2 of 2 is the last page, so a second pull up sends nothing. The count stays at 2 and
    // the footer says this is the last page.
    album->waterflowView()->pullUp();
    settle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(album->waterfall()->thumbs().footer()->attributedTitle(), "已经是最后一页了");

    // Index 1 is the second thumb of page 1, share 2. The detail gets all three shares and starts
    // at that index.
    album->waterfall()->waterflowViewDidSelectAtIndex(*album->waterflowView(), 1);
    auto detail = std::dynamic_pointer_cast<ShareDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->share_id(), 2);
    EXPECT_EQ(detail->shareList().size(), 3u);
    EXPECT_EQ(detail->startWithIndex(), 1u);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
}

}  // namespace
}  // namespace norvi

// The three timeline screens against the test server: the member page's request, header rules, empty page,
// failure texts and openers; the friends' timeline and the mentions with their act checks, reuse ids and
// taps; the paging they share.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "social/AllShareController.h"
#include "social/AtmeController.h"
#include "social/AtmeDelegate.h"
#include "social/FollowFansController.h"
#include "social/MyController.h"
#include "social/MyLoveController.h"
#include "social/MyShareController.h"
#include "social/Share.h"
#include "social/ShareDetailController.h"
#include "social/StatusCell.h"
#include "social/StatusCellFrame.h"
#include "social/WaterFlowController.h"
#include "support/RunUntil.h"
#include "support/ScreenFixture.h"
#include "widgets/LoomImageButton.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Even ids are reposts of share id × 10, so the second row (id 2) opens share 20 from its reposted
// block.
json timelineShareJson(int id, int author = 5) {
    json share = {{"share_id", id},
                  {"user", {{"uid", author}, {"user_name", "lily"}, {"user_avatar", "http://127.0.0.1:9/a.png"}}},
                  {"content", "第" + std::to_string(id) + "条"},
                  {"time", "12-14"}};
    if (id % 2 == 0) {
        share["is_relay"] = 1;
        share["relay_share"] = {{"share_id", id * 10}, {"user_name", "tom"}, {"content", "原文"}};
    }
    return share;
}

json timelineItems(int first, int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back(timelineShareJson(first + i));
    return list;
}

// Echoes the act and sets "return" 1. Several tests remove or change these to see how a screen
// reacts.
json timelinePage(const std::string& act, int number, int total, json list) {
    return {
        {"act", act}, {"return", 1}, {"page", {{"page", number}, {"page_total", total}}}, {"item", std::move(list)}};
}

// The message of the most recent visible alert, or "" when none shows.
std::string timelineAlert() {
    auto alerts = AlertView::visibleAlerts();
    return alerts.empty() ? "" : alerts.back()->message().value_or("");
}

// Logs each delegate tap as "row", "icon" or "ret" with its id, in order, and reports every tap
// handled.
class Mentions : public AtmeDelegate {
public:
    bool allShareItemClick(std::int32_t id) override { return taps.push_back("row " + std::to_string(id)), true; }
    bool allShareIconClick(std::int32_t uid) override { return taps.push_back("icon " + std::to_string(uid)), true; }
    bool allShareRetClick(std::int32_t id) override { return taps.push_back("ret " + std::to_string(id)), true; }
    std::vector<std::string> taps;
};

class TimelineScreensTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A plain root, so every screen under test is pushed over it and can be popped back to it.
        base = std::make_shared<ViewController>();
        show(base);
    }
    void TearDown() override {
        // Alerts and screens are closed and the root dropped before the wait for pending image
        // loads.
        AlertView::dismissAllForTesting();
        closeAll();
        base.reset();
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        ScreenFixture::TearDown();
    }
    // Page n of the act answers the request for page n.
    void servePages(const std::string& act, std::map<std::string, json> pages) {
        // Looks the page up as text, with "1" when the request has none. A page not in the map
        // gets {"status", 0}.
        server.on("", act, [pages](const json& request, const RecordedRequest&) {
            const auto it = pages.find(request.value("page", std::string("1")));
            return it != pages.end() ? it->second : json{{"status", 0}};
        });
    }
    void open(const std::shared_ptr<ViewController>& screen) {
        // Counting first lets the open wait for exactly one more answered request, whatever came
        // before.
        const std::size_t before = server.requestCount();
        nav->pushViewController(screen, false);
        answered(before + 1);
    }
    std::shared_ptr<MyShareController> openMember(std::int64_t uid) {
        auto member = std::make_shared<MyShareController>();
        member->setUid(uid);
        open(member);
        return member;
    }
    static std::shared_ptr<StatusCell> row(TableView& table, int i) {
        // Rows live in section 0.
        return std::dynamic_pointer_cast<StatusCell>(table.cellForRowAtIndexPath({0, i}));
    }

    std::shared_ptr<ViewController> base;
};

TEST_F(TimelineScreensTest, TheMemberPageAsksForTheMemberAndFillsTheHeader) {
    json reply = timelinePage("u", 1, 1, timelineItems(1, 3));
    reply["home_user"] = {
        {"user_name", "lily"}, {"user_avatar", "http://127.0.0.1:9/a.png"}, {"fans", 12}, {"photos", 8}, {"favs", 3}};
    servePages("u", {{"1", reply}});
    signIn();
    auto member = openMember(5);
    const json sent = server.request(0).dict();
    EXPECT_EQ(sent.value("act", ""), "u");
    // The member's uid goes out as text.
    EXPECT_EQ(sent.value("uid", ""), "5");
    EXPECT_EQ(sent.value("page", ""), "1");
    // The "?" default makes the check fail if "act_2" is absent, so it must be sent and empty.
    EXPECT_EQ(sent.value("act_2", "?"), "");
    EXPECT_EQ(member->navigationItem().title(), "lily");
    EXPECT_EQ(member->userNameLabel()->text(), "lily");
    EXPECT_EQ(member->followLabel()->text(), "12");
    EXPECT_EQ(member->albumLabel()->text(), "8");
    EXPECT_EQ(member->collectLabel()->text(), "3");
    // Missing counts show 0.
    EXPECT_EQ(member->beCollectLabel()->text(), "0");
    EXPECT_EQ(member->mytableview()->tableHeaderView(), member->headView());
    EXPECT_EQ(member->mytableview()->numberOfRowsInSection(0), 3);
    // Heights come from the frames; every row is made anew.
    EXPECT_DOUBLE_EQ(member->mytableview()->rectForRowAtIndexPath({0, 1}).height(),
                     member->timeline().rows()[1]->cellHeight());
    // An empty reuse id means the member page builds each row anew.
    EXPECT_EQ(row(*member->mytableview(), 0)->reuseIdentifier(), "");
    // The test phone's screen is 568 points tall.
    EXPECT_EQ(member->mytableview()->contentInset().bottom, 70);
    closeAll();

    // The signed-in member's own page is "我".
    auto own = openMember(7);
    // 7 is the id signIn stores, so the page for the signed-in member shows "我".
    EXPECT_EQ(own->navigationItem().title(), "我");
}

TEST_F(TimelineScreensTest, AMemberWithoutSharesShowsTheEmptyPictureAndStillTheHeader) {
    // page_total is 0 although the reply has one item: zero rows, but the header is still filled
    // from home_user.
    json reply = timelinePage("u", 1, 0, json::array({timelineShareJson(1)}));
    reply["home_user"] = {{"user_name", "tom"}, {"fans", 2}};
    servePages("u", {{"1", reply}});
    // Opened from a screen without a bottom bar.
    auto member = std::make_shared<MyShareController>();
    member->setUid(6);
    // Without a bottom bar the inset is 40, where the page otherwise has 70.
    member->setIshide(true);
    open(member);
    EXPECT_EQ(member->mytableview()->contentInset().bottom, 40);
    EXPECT_EQ(member->mytableview()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(member->emptyImg()->isHidden());
    EXPECT_EQ(member->mytableview()->separatorStyle(), TableView::SeparatorStyle::None);
    EXPECT_EQ(member->navigationItem().title(), "tom");
    EXPECT_EQ(member->followLabel()->text(), "2");
    EXPECT_TRUE(timelineAlert().empty());
}

TEST_F(TimelineScreensTest, TheMemberPagesFailureTexts) {
    struct Case {
        const char* name;
        json reply;  // null: no reply at all
        const char* alert;
    };
    const Case cases[] = {
        {"no reply", nullptr, "服务器连接失败，请检查您的网络"},
        {"refused", {{"act", "u"}, {"return", 0}}, "获取失败，请稍后再试!"},
        {"another act", {{"act", "ufollow"}, {"return", 0}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the routes each round, so only this case's route answers.
        server.routes().clear();
        if (c.reply.is_null())
            server.hostile("", "u", HostileReply::Kind::Html500);
        else
            server.reply("", "u", c.reply);
        auto member = openMember(5);
        EXPECT_EQ(timelineAlert(), c.alert);
        EXPECT_EQ(member->mytableview()->numberOfRowsInSection(0), 0);
        EXPECT_FALSE(member->homeUser());
        // Every failure still ends the header's refresh.
        EXPECT_FALSE(member->timeline().pages().header()->isRefreshing());
        AlertView::dismissAllForTesting();
        closeAll();
    }
}

TEST_F(TimelineScreensTest, TheMemberPageOpensTheMembersScreens) {
    servePages("u", {{"1", timelinePage("u", 1, 1, timelineItems(1, 2))}});
    auto member = openMember(5);
    auto pushed = [this] { return nav->topViewController(); };
    auto back = [this] { nav->popViewControllerAnimated(false); };

    member->userAvasterBtn()->tap();
    auto profile = std::dynamic_pointer_cast<MyController>(pushed());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->uid(), 5);
    back();
    // The member page's follow entry opens type 1; the home's follow entry, by contrast, opens
    // type 0.
    member->followAction();
    auto fans = std::dynamic_pointer_cast<FollowFansController>(pushed());
    ASSERT_TRUE(fans);
    EXPECT_EQ(fans->uid(), 5);
    EXPECT_EQ(fans->type(), 1);
    back();
    member->headGotoAlbumAction();
    auto album = std::dynamic_pointer_cast<WaterFlowController>(pushed());
    ASSERT_TRUE(album);
    EXPECT_EQ(album->uid(), 5);
    back();
    member->headCollectDetailAction();
    auto liked = std::dynamic_pointer_cast<MyLoveController>(pushed());
    ASSERT_TRUE(liked);
    EXPECT_EQ(liked->uid(), 5);
    back();

    // A row's avatar: sign-in first while signed out, then the page's own member's profile.
    auto first = row(*member->mytableview(), 0);
    // Signed out at first, so the avatar opens sign-in with a back button.
    first->iconButton()->tap();
    auto login = std::dynamic_pointer_cast<LoginController>(pushed());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isShowBack());
    back();
    signIn();
    first->iconButton()->tap();
    ASSERT_TRUE(std::dynamic_pointer_cast<MyController>(pushed()));
    back();
    // The reposted block opens the reposted share.
    row(*member->mytableview(), 1)->retweetedButton()->tap();
    auto detail = std::dynamic_pointer_cast<ShareDetailController>(pushed());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->share_id(), 20);
    back();
    // A row tap opens nothing.
    member->mytableview()->tapRow({0, 0});
    EXPECT_EQ(pushed(), member);
}

TEST_F(TimelineScreensTest, TheTimelinesPageAndEmptyALastPageOnANewPull) {
    servePages("ufollow", {{"1", timelinePage("ufollow", 1, 2, timelineItems(1, 2))},
                           {"2", timelinePage("ufollow", 2, 2, timelineItems(3, 1))}});
    signIn();
    auto friends = std::make_shared<AllShareController>();
    open(friends);
    // The stored user id as it stands.
    EXPECT_EQ(server.request(0).dict().value("uid", ""), "7");
    EXPECT_EQ(friends->navigationItem().title(), "好友动态");
    auto& table = *friends->mytableview();
    table.pullUp();
    answered(2);
    EXPECT_EQ(server.request(1).dict().value("page", ""), "2");
    // 2 + 1 rows after page 2.
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    // The last page is in: a pull-up asks nothing and the footer goes.
    table.pullUp();
    settle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_TRUE(friends->timeline().pages().footer()->isHidden());

    // Page 1 again with items but no pages: an empty list, no message, the footer hidden.
    server.routes().clear();
    servePages("ufollow", {{"1", timelinePage("ufollow", 1, 0, timelineItems(1, 2))}});
    table.pull();
    answered(3);
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_TRUE(timelineAlert().empty());
    // The list is empty, yet the empty view stays hidden.
    EXPECT_TRUE(friends->emptyView()->isHidden());
    // Page 1 with pages but no items empties it too.
    server.routes().clear();
    servePages("ufollow", {{"1", {{"act", "ufollow"}, {"page", {{"page", 1}, {"page_total", 3}}}}}});
    table.pull();
    answered(4);
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    // A total of 3 keeps the footer showing even with no rows.
    EXPECT_FALSE(friends->timeline().pages().footer()->isHidden());
}

TEST_F(TimelineScreensTest, BothTimelinesCheckTheEchoedAct) {
    signIn();
    struct Case {
        const char* act;
        std::function<std::shared_ptr<ViewController>()> make;
        std::function<TableView&(ViewController&)> table;
    };
    const Case cases[] = {
        {"ufollow", [] { return std::make_shared<AllShareController>(); },
         [](ViewController& s) -> TableView& { return *static_cast<AllShareController&>(s).mytableview(); }},
        {"atmelist", [] { return std::make_shared<AtmeController>(); },
         [](ViewController& s) -> TableView& { return *static_cast<AtmeController&>(s).mytableview(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        server.routes().clear();
        // No return flag is read.
        json first = timelinePage(c.act, 1, 1, timelineItems(1, 2));
        // Leaves "return" out, and the rows are still shown.
        first.erase("return");
        servePages(c.act, {{"1", first}});
        auto screen = c.make();
        open(screen);
        EXPECT_EQ(c.table(*screen).numberOfRowsInSection(0), 2);
        server.routes().clear();
        // The reply is served under this act but echoes "sharelist", so it is rejected: an alert,
        // and the two rows stay.
        server.reply("", c.act, timelinePage("sharelist", 1, 1, timelineItems(5, 1)));
        const std::size_t before = server.requestCount();
        c.table(*screen).pull();
        answered(before + 1);
        EXPECT_EQ(timelineAlert(), "获取失败，请稍后再试!");
        EXPECT_EQ(c.table(*screen).numberOfRowsInSection(0), 2);
        AlertView::dismissAllForTesting();
        closeAll();
    }
}

TEST_F(TimelineScreensTest, FriendsTapsOpenScreensAndMentionsTapsGoToTheDelegate) {
    signIn();
    servePages("ufollow", {{"1", timelinePage("ufollow", 1, 1, timelineItems(1, 2))}});
    auto friends = std::make_shared<AllShareController>();
    open(friends);
    auto& table = *friends->mytableview();
    // The friends' rows use "stauscel"; the mentions' rows use "cell01".
    EXPECT_EQ(row(table, 0)->reuseIdentifier(), "stauscel");
    // Insets differ by screen: 30 here, 60 for the mentions.
    EXPECT_EQ(friends->mytableview()->contentInset().bottom, 30);
    table.tapRow({0, 0});
    auto detail = std::dynamic_pointer_cast<ShareDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->share_id(), 1);
    nav->popViewControllerAnimated(false);
    row(table, 1)->retweetedButton()->tap();
    detail = std::dynamic_pointer_cast<ShareDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->share_id(), 20);
    nav->popViewControllerAnimated(false);
    // The avatar opens the author's page, which uses no delegate.
    servePages("u", {{"1", timelinePage("u", 1, 1, timelineItems(1, 1))}});
    row(table, 0)->iconButton()->tap();
    auto author = std::dynamic_pointer_cast<MyShareController>(nav->topViewController());
    ASSERT_TRUE(author);
    EXPECT_EQ(author->uid(), 5);
    EXPECT_FALSE(author->isuseDelegate());
    // Lets the author page's request finish before the screens are closed.
    settle();
    closeAll();

    servePages("atmelist", {{"1", timelinePage("atmelist", 1, 1, timelineItems(1, 2))}});
    auto mentions = std::make_shared<AtmeController>();
    open(mentions);
    EXPECT_EQ(mentions->title(), "@我");
    EXPECT_EQ(mentions->mytableview()->contentInset().bottom, 60);
    auto& list = *mentions->mytableview();
    EXPECT_EQ(row(list, 1)->reuseIdentifier(), "cell01");
    // Nobody set the delegate: nothing opens.
    list.tapRow({0, 0});
    row(list, 0)->iconButton()->tap();
    row(list, 1)->retweetedButton()->tap();
    EXPECT_EQ(nav->topViewController(), mentions);
    auto taps = std::make_shared<Mentions>();
    mentions->setDelegate(taps);
    list.tapRow({0, 0});
    row(list, 0)->iconButton()->tap();
    row(list, 1)->retweetedButton()->tap();
    // Taps arrive in order with the row's share id 1, the author uid 5 and the reposted id 20.
    EXPECT_EQ(taps->taps, (std::vector<std::string>{"row 1", "icon 5", "ret 20"}));
}

}  // namespace
}  // namespace norvi

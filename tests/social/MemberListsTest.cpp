// The member lists against the test server: titles by type and whose list, pages of both lists, the follow
// button's rule and its toggle (signed in and out, a follow without a reply, a row drawn again after a follow),
// the recipient picker and the nearby rows.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "social/FollowFansCell.h"
#include "social/FollowFansController.h"
#include "social/FollowToggle.h"
#include "social/FriendController.h"
#include "social/MyShareController.h"
#include "social/NearbyUserCell.h"
#include "support/ScreenFixture.h"
#include "widgets/LoomImageButton.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Builds one member entry. fans equals uid, so the fans label can be checked from the uid: uid 30
// shows 30. The distance of 320 and the locate time feed the nearby row's distance label.
json memberJson(int uid, const std::string& name, int isFollow, int sex = 0) {
    return {{"uid", uid},
            {"user_name", name},
            {"user_avatar", ""},
            {"introduce", "intro " + name},
            {"fans", uid},
            {"is_follow", isFollow},
            {"sex", sex},
            {"distance", 320},
            {"locate_time_format", "5分钟前"}};
}

// Builds one list reply: page and page_total drive the paging, and item holds the members.
json membersPage(int number, int total, json items) {
    return {{"page", {{"page", number}, {"page_total", total}}}, {"item", std::move(items)}};
}

// Returns the message of the last visible alert, or empty text when no alert is visible.
std::string membersAlert() {
    auto alerts = AlertView::visibleAlerts();
    return alerts.empty() ? "" : alerts.back()->message().value_or("");
}

// Records each name the list hands back when it works as a recipient picker.
class FansPicker : public FollowFansDelegate {
public:
    void select_fans(const std::string& user_name) override { picked.push_back(user_name); }
    std::vector<std::string> picked;
};

class MemberListsTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The routes are set up in their own method, so a test can clear them and install them
        // again.
        setUpRoutes();
    }
    void setUpRoutes() {
        for (const char* act : {"followlist", "fanslist", "darens", "nearbyuser"}) {
            // All four list acts read the same page vector, and the handler ignores which act
            // asked.
            server.on("", act, [this](const json& request, const RecordedRequest&) {
                std::lock_guard<std::mutex> lock(mutex);
                // A request without a page field gives a null value. Page n answers with the n-th
                // stored reply, and anything else with an empty object.
                const int asked = intValue(request.value("page", json()));
                return asked >= 1 && asked <= static_cast<int>(pages.size()) ? pages[asked - 1] : json::object();
            });
        }
        // Every follow request succeeds unless a test replaces this route.
        server.reply("", "followuser", {{"status", 1}, {"return", 1}});
    }
    void TearDown() override {
        // Alerts left open would otherwise carry over into the next test's alert checks.
        AlertView::dismissAllForTesting();
        ScreenFixture::TearDown();
    }
    void setPages(std::vector<json> replies) {
        std::lock_guard<std::mutex> lock(mutex);
        pages = std::move(replies);
    }
    // The list of the type for the member, shown over a base screen so that it can be left.
    std::shared_ptr<FollowFansController> openList(int type, int uid) {
        // Counting the requests first lets openList be called repeatedly in one test: it waits for
        // exactly one more reply each time.
        const std::size_t before = server.requestCount();
        auto list = std::make_shared<FollowFansController>();
        list->setType(type);
        list->setUid(uid);
        // A plain base screen sits under the list so the list can be left. nav is replaced on
        // every call.
        nav = show(std::make_shared<ViewController>());
        nav->pushViewController(list, false);
        answered(before + 1);
        return list;
    }
    std::shared_ptr<FriendController> openNearby() {
        auto nearby = std::make_shared<FriendController>();
        show(nearby);
        answered(1);
        return nearby;
    }
    template <typename Cell>
    std::shared_ptr<Cell> cellAt(TableView& table, int row) {
        std::shared_ptr<Cell> cell;
        runUntil([&] {
            table.layoutIfNeeded();
            cell = std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath(IndexPath{0, row}));
            return cell != nullptr;
        });
        return cell;
    }
    // Filters the recorded requests down to the followuser ones, in the order they were sent.
    std::vector<json> followsSent() const {
        std::vector<json> sent;
        for (std::size_t i = 0; i < server.requestCount(); ++i) {
            const json dict = server.request(i).dict();
            if (dict.value("act", "") == "followuser") sent.push_back(dict);
        }
        return sent;
    }

    std::mutex mutex;
    std::vector<json> pages;
};

TEST_F(MemberListsTest, TitlesFollowTheTypeAndWhoseListItIs) {
    signIn();  // member 7
    struct Case {
        int type, uid;
        std::string act, title;
    };
    // Type 0 asks followlist, type 1 fanslist and type 2 darens. For types 0 and 1 the title
    // changes when uid is the signed-in member 7, while type 2 gets the same title for any uid,
    // including 0.
    const Case cases[] = {
        {0, 7, "followlist", "我关注的"}, {0, 8, "followlist", "关注"}, {1, 7, "fanslist", "我的粉丝"},
        {1, 8, "fanslist", "粉丝"},       {2, 7, "darens", "达人"},     {2, 0, "darens", "达人"},
    };
    setPages({membersPage(1, 1, json::array({memberJson(3, "a", 0)}))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " " + std::to_string(c.uid));
        auto list = openList(c.type, c.uid);
        EXPECT_EQ(list->navigationItem().title().value_or(""), c.title);
        // The newest request belongs to this list, since openList waits for one more reply every
        // time.
        const json sent = server.request(server.requestCount() - 1).dict();
        EXPECT_EQ(sent.value("act", ""), c.act);
        EXPECT_EQ(sent.value("uid", ""), std::to_string(c.uid));
        EXPECT_EQ(sent.value("page", ""), "1");
    }
    // Another type sets no title.
    auto other = openList(5, 7);
    EXPECT_FALSE(other->navigationItem().title().has_value());
}

TEST_F(MemberListsTest, FollowListPagesByTheReplysNumbersAndKeepsRowsOnAFailedReply) {
    setPages({membersPage(1, 2, json::array({memberJson(1, "a", 0), memberJson(2, "b", 1)})),
              membersPage(2, 2, json::array({memberJson(3, "c", 0)}))});
    auto list = openList(1, 9);
    EXPECT_EQ(list->userList().size(), 2u);
    // The empty picture stays hidden because the first page brought rows.
    EXPECT_TRUE(list->empty_img()->isHidden());
    list->tableView()->pullUp();
    answered(2);
    EXPECT_EQ(server.request(1).dict().value("page", ""), "2");
    ASSERT_EQ(list->userList().size(), 3u);
    EXPECT_EQ(list->userList()[2].user_name(), "c");
    // The last page is in: a pull-up asks nothing and says so.
    list->tableView()->pullUp();
    settle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(list->members().footer()->attributedTitle(), "已经是最后一页了");

    // A reply without a list says so and keeps the rows; one that never comes says nothing.
    setPages({json{{"page", {{"page", 1}, {"page_total", 1}}}}});
    list->tableView()->pull();
    answered(3);
    // A page 1 reply with no item list raises the failure alert, and the three loaded rows stay.
    EXPECT_EQ(membersAlert(), "服务器访问失败");
    EXPECT_EQ(list->userList().size(), 3u);
    AlertView::dismissAllForTesting();
    // An HTML 500 error to fanslist, unlike the reply without a list, raises no alert, and the
    // rows still stay.
    server.hostile("", "fanslist", HostileReply::Kind::Html500);
    list->tableView()->pull();
    answered(4);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(list->userList().size(), 3u);
}

TEST_F(MemberListsTest, FollowButtonShowsEachState) {
    struct Case {
        int isFollow;
        std::string title;
        const char* background;
    };
    // The tag stores the state. -1 marks the signed-in member's own row, which shares its
    // background with the followed state.
    const Case cases[] = {{0, "加关注", "ico_gz_a.png"}, {1, "取消关注", "ico_gz_c.png"}, {-1, "自己", "ico_gz_c.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Button button(Rect(0, 0, 70, 26));
        MemberRow::showFollow(button, c.isFollow);
        EXPECT_EQ(button.tag(), c.isFollow);
        EXPECT_EQ(button.currentTitle().value_or(""), c.title);
        EXPECT_EQ(button.currentBackgroundImage(), Image::named(c.background));
        EXPECT_EQ(button.titleLabel()->font(), Font::boldSystemFont(12));
    }
    // Another state keeps what the button showed.
    Button button(Rect(0, 0, 70, 26));
    MemberRow::showFollow(button, 1);
    // State 4 is none of 0, 1 or -1: the tag takes it, but the title stays as state 1 left it.
    MemberRow::showFollow(button, 4);
    EXPECT_EQ(button.tag(), 4);
    EXPECT_EQ(button.currentTitle().value_or(""), "取消关注");
}

TEST_F(MemberListsTest, FollowTogglesSignedInAndSendsOnItsOwnRequest) {
    signIn();
    // Member 7 is the signed-in member, so row 1 is their own row, with state -1.
    setPages({membersPage(1, 1, json::array({memberJson(12, "a", 0), memberJson(7, "me", -1)}))});
    auto list = openList(0, 9);
    auto row = cellAt<FollowFansCell>(*list->tableView(), 0);
    ASSERT_TRUE(row);
    // The tap changes the button at once, before any reply arrives.
    row->follow_btn()->tap();
    EXPECT_EQ(row->follow_btn()->currentTitle().value_or(""), "取消关注");
    // A second tap turns it back and sends the same request again; a reload right after ends neither follow,
    // nor do they end the reload.
    row->follow_btn()->tap();
    EXPECT_EQ(row->follow_btn()->currentTitle().value_or(""), "加关注");
    list->tableView()->pull();
    // Four replies are awaited: the first load, the two follows and the reload.
    answered(4);
    EXPECT_TRUE(runUntil([&] { return list->follows().followsInFlight() == 0; }));
    const auto sent = followsSent();
    ASSERT_EQ(sent.size(), 2u);
    // Both follows name member 12, the member of row 0.
    EXPECT_EQ(sent[0].value("uid", ""), "12");
    EXPECT_EQ(sent[1].value("uid", ""), "12");
    // After two toggles the stored state is back to 0, and the reloaded row shows the same.
    EXPECT_EQ(list->userList()[0].is_follow(), 0);
    EXPECT_EQ(cellAt<FollowFansCell>(*list->tableView(), 0)->follow_btn()->currentTitle().value_or(""), "加关注");

    // The member's own row: nothing happens.
    auto own = cellAt<FollowFansCell>(*list->tableView(), 1);
    own->follow_btn()->tap();
    settle();
    EXPECT_EQ(own->follow_btn()->currentTitle().value_or(""), "自己");
    EXPECT_EQ(followsSent().size(), 2u);
    EXPECT_EQ(nav->topViewController(), list);
}

TEST_F(MemberListsTest, FollowSignedOutOpensTheSignInScreenAndLeavesTheButton) {
    setPages({membersPage(1, 1, json::array({memberJson(12, "a", 0), memberJson(7, "me", -1)}))});
    auto list = openList(0, 9);
    // While signed out, a tap on the own row does nothing. A tap on another row opens the sign-in
    // screen, keeps its title and sends no follow.
    auto own = cellAt<FollowFansCell>(*list->tableView(), 1);
    own->follow_btn()->tap();
    EXPECT_EQ(nav->topViewController(), list);
    auto row = cellAt<FollowFansCell>(*list->tableView(), 0);
    row->follow_btn()->tap();
    EXPECT_EQ(row->follow_btn()->currentTitle().value_or(""), "加关注");
    EXPECT_TRUE(runUntil([&] { return nav->topViewController()->className() == "LoginController"; }));
    settle();
    EXPECT_TRUE(followsSent().empty());
}

TEST_F(MemberListsTest, FollowWithoutAReplyPutsTheButtonBackAndSaysSo) {
    signIn();
    setPages({membersPage(1, 1, json::array({memberJson(12, "a", 0)}))});
    // The follow route now fails with an HTML 500 error, while the list route still answers.
    server.hostile("", "followuser", HostileReply::Kind::Html500);
    auto nearby = openNearby();
    auto row = cellAt<NearbyUserCell>(*nearby->myTableView(), 0);
    row->follow_btn()->tap();
    // The title changes at once, before the failing reply comes back.
    EXPECT_EQ(row->follow_btn()->currentTitle().value_or(""), "取消关注");
    EXPECT_TRUE(runUntil([&] { return membersAlert() == "服务器访问失败"; }));
    // The row is fetched again after the failure. Its restored title and the stored is_follow of 0
    // both show the toggle was undone.
    row = cellAt<NearbyUserCell>(*nearby->myTableView(), 0);
    EXPECT_EQ(row->follow_btn()->currentTitle().value_or(""), "加关注");
    EXPECT_EQ(nearby->userList()[0].is_follow(), 0);
}

TEST_F(MemberListsTest, ARowDrawnAgainAfterAFollowShowsTheNewState) {
    signIn();
    setPages({membersPage(1, 1, json::array({memberJson(12, "a", 0), memberJson(15, "b", 1)}))});
    auto nearby = openNearby();
    // Two follows go out together: row 0 goes from 0 to 1, and row 1 from 1 to 0. answered(3)
    // covers the load and both follows.
    cellAt<NearbyUserCell>(*nearby->myTableView(), 0)->follow_btn()->tap();
    cellAt<NearbyUserCell>(*nearby->myTableView(), 1)->follow_btn()->tap();
    answered(3);
    EXPECT_TRUE(runUntil([&] { return nearby->follows().followsInFlight() == 0; }));
    EXPECT_EQ(nearby->userList()[0].is_follow(), 1);
    EXPECT_EQ(nearby->userList()[1].is_follow(), 0);
    // A reload redraws rows from the stored members, so the new states must already be written
    // back to userList.
    nearby->myTableView()->reloadData();
    EXPECT_EQ(cellAt<NearbyUserCell>(*nearby->myTableView(), 0)->follow_btn()->currentTitle().value_or(""), "取消关注");
    EXPECT_EQ(cellAt<NearbyUserCell>(*nearby->myTableView(), 1)->follow_btn()->currentTitle().value_or(""), "加关注");
}

TEST_F(MemberListsTest, NearbyAsksAtTheStoredPlaceAndMovesItsPageOnlyOnAnAcceptedReply) {
    setPages({membersPage(1, 2, json::array({memberJson(1, "a", 0), memberJson(2, "b", 0)})),
              membersPage(2, 2, json::array({memberJson(3, "c", 0)}))});
    auto nearby = openNearby();
    EXPECT_EQ(nearby->navigationItem().title().value_or(""), "附近会员");
    json sent = server.request(0).dict();
    EXPECT_EQ(sent.value("act", ""), "nearbyuser");
    // No place is stored yet, so both coordinates go out as 0 written with six decimals.
    EXPECT_EQ(sent.value("m_latitude", ""), "0.000000");
    EXPECT_EQ(sent.value("m_longitude", ""), "0.000000");
    EXPECT_EQ(sent.value("page", ""), "1");

    // A load-more that gets no reply says so, keeps the rows and is asked again.
    server.hostile("", "nearbyuser", HostileReply::Kind::Html500);
    nearby->myTableView()->pullUp();
    answered(2);
    EXPECT_EQ(membersAlert(), "服务器访问失败");
    EXPECT_EQ(nearby->userList().size(), 2u);
    // After the failed load-more, currentPage stays at 1, so the next pull-up asks for page 2
    // again.
    EXPECT_EQ(nearby->members().currentPage(), 1);
    AlertView::dismissAllForTesting();
    // Clearing the routes drops the failing one, and setUpRoutes installs the page and follow
    // routes again.
    server.routes().clear();
    setUpRoutes();
    nearby->myTableView()->pullUp();
    answered(3);
    EXPECT_EQ(server.request(2).dict().value("page", ""), "2");
    EXPECT_EQ(nearby->userList().size(), 3u);
    // The last page is in: the footer goes and a pull-up asks nothing.
    EXPECT_TRUE(nearby->members().footer()->isHidden());

    // After a stored place, a reload asks there; a first page without a list empties the list.
    GlobalVariables::sharedInstance().setLatitude(24.4798f);
    GlobalVariables::sharedInstance().setLongitude(118.0894f);
    // A first page with page_total 0 and no item list must empty the list and show the empty
    // picture.
    setPages({json{{"page", {{"page", 1}, {"page_total", 0}}}}});
    nearby->myTableView()->pull();
    answered(4);
    sent = server.request(3).dict();
    EXPECT_EQ(sent.value("m_latitude", ""), "24.479799");
    EXPECT_EQ(sent.value("m_longitude", ""), "118.089401");
    EXPECT_TRUE(nearby->userList().empty());
    EXPECT_FALSE(nearby->emptyImg()->isHidden());
}

TEST_F(MemberListsTest, NearbyRowsShowDistanceAndSexIcon) {
    struct Case {
        int sex;
        const char* icon;
        double distanceX;
    };
    // Sex 0 and 1 each have an icon, with the distance label at x 88. Any other value, 2 here,
    // shows no icon, and the label moves left to 70.
    const Case cases[] = {{0, "ico_sex_0.png", 88}, {1, "ico_sex_1.png", 88}, {2, nullptr, 70}};
    // One row is reused across the cases, so each fill must reset the icon and the label's place
    // left by the one before.
    NearbyUserCell row;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        FollowFans m;
        m.setJson(memberJson(12, "阿芳", 0, c.sex));
        row.setCellContent(m);
        EXPECT_EQ(row.userId(), "12");
        EXPECT_EQ(row.user_name()->text(), "阿芳");
        // The distance label joins the distance in metres and the locate time with a space.
        EXPECT_EQ(row.distance()->text(), "320米 5分钟前");
        EXPECT_EQ(row.introduce()->text(), "intro 阿芳");
        EXPECT_EQ(row.img_sex()->image(), c.icon ? Image::named(c.icon) : nullptr);
        EXPECT_DOUBLE_EQ(row.distance()->frame().x(), c.distanceX);
    }
    FollowFansCell fansRow;
    FollowFans m;
    m.setJson(memberJson(30, "老陈", 1));
    fansRow.setCellContent(m);
    // fans follows uid, so member 30 shows 30.
    EXPECT_EQ(fansRow.fans()->text(), "粉丝30人");
    EXPECT_EQ(fansRow.follow_btn()->currentTitle().value_or(""), "取消关注");
}

TEST_F(MemberListsTest, RowsAndAvatarsOpenTheMembersPage) {
    setPages({membersPage(1, 1, json::array({memberJson(12, "a", 0), memberJson(15, "b", 0)}))});
    auto nearby = openNearby();
    // A nearby row opens the member page of the row it was tapped on, here member 15, with
    // isuseDelegate off.
    nearby->myTableView()->tapRow(IndexPath{0, 1});
    auto page = std::dynamic_pointer_cast<MyShareController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->uid(), 15);
    EXPECT_FALSE(page->isuseDelegate());

    auto list = openList(1, 9);
    // In the fans list it is the avatar that opens the member page, and that page has ishide set.
    cellAt<FollowFansCell>(*list->tableView(), 0)->user_avatar()->tap();
    page = std::dynamic_pointer_cast<MyShareController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->uid(), 12);
    EXPECT_TRUE(page->ishide());
}

TEST_F(MemberListsTest, ThePickerHandsTheNameBackAndTheAvatarStillOpensThePage) {
    setPages({membersPage(1, 1, json::array({memberJson(12, "阿芳", 0), memberJson(15, "b", 0)}))});
    auto picker = std::make_shared<FansPicker>();
    auto list = std::make_shared<FollowFansController>();
    list->setType(1);
    // With a delegate set, the list works as a picker for a composer underneath it.
    list->setDelegate(picker);
    auto composer = std::make_shared<ViewController>();
    nav = show(composer);
    nav->pushViewController(list, false);
    answered(1);
    // Even in picker mode the avatar opens the member page instead of picking.
    cellAt<FollowFansCell>(*list->tableView(), 1)->user_avatar()->tap();
    EXPECT_EQ(nav->topViewController()->className(), "MyShareController");
    nav->popViewControllerAnimated(false);
    // Tapping a row hands that member's name to the delegate and returns to the composer.
    list->tableView()->tapRow(IndexPath{0, 0});
    EXPECT_EQ(picker->picked, std::vector<std::string>{"阿芳"});
    EXPECT_TRUE(runUntil([&] { return nav->topViewController() == composer; }));
}

}  // namespace
}  // namespace norvi

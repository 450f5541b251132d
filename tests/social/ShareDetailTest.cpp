// The share detail against the test server: the pager (titles, buttons, swipes, curls, the request pair per
// move), the replies' pages, silent and invalid replies, the guards of follow, like and reply, the share sheet,
// the linked screens, the height keys and letting go of the view under memory pressure.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/SysConfig.h"
#include "core/UMShare.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "home/NewsDetailController.h"
#include "platform/graphics/Image.h"
#include "platform/services/ShareService.h"
#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTransition.h"
#include "social/AddCommentController.h"
#include "social/MyShareController.h"
#include "social/ShareDetailController.h"
#include "social/ShareTitleCell.h"
#include "social/Thumbs.h"
#include "support/PictureServer.h"
#include "support/ReplyGate.h"
#include "support/ScreenFixture.h"
#include "widgets/NVGIFImageView.h"
#include "widgets/SectionTable.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Builds the share item the fake server returns by default: two comments, a like count of 1, no
// pictures and no likers. `update` replaces top-level keys with those in `extra`, so
// shareItem(100, {{"collect_count", 4}}) gives 4 likes while comment_count stays 2.
json shareItem(int id, json extra = json::object()) {
    json item = {{"share_id", id},
                 {"user_name", "author " + std::to_string(id)},
                 {"content", "share " + std::to_string(id)},
                 {"comment_count", 2},
                 {"collect_count", 1},
                 {"imgs", json::array()},
                 {"collects", json::array()}};
    // A key given in `extra` replaces the default as a whole; an "imgs" or "collects" array given
    // here is not merged with the default empty array.
    item.update(extra);
    return item;
}

// Builds one commentlist answer holding `n` replies with consecutive comment ids from `firstId`
// and user ids from 60. For example, repliesPage(2, 2, 3, 1) is page 2 of 2 holding reply 3 alone,
// and repliesPage(1, 1, 0, 0) is a single empty page.
json repliesPage(int page, int total, int firstId, int n) {
    json items = json::array();
    for (int i = 0; i < n; ++i)
        items.push_back({{"comment_id", firstId + i}, {"user_id", 60 + i}, {"content", "reply"}, {"user_name", "r"}});
    // The "page" object carries the current page and page_total, which tell the screen whether a
    // later page is left to ask for.
    return {{"act", "commentlist"}, {"return", 1}, {"page", {{"page", page}, {"page_total", total}}}, {"item", items}};
}

// Serves the detail screen from two maps that the handlers read when each request arrives. A test
// can therefore change an answer with setShare or setReplies between steps, and the change applies
// to the next matching request. Both maps are read and written under `mutex`.
class ShareDetailTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Transitions are logged globally; clearing the log here lets a test count only the curls
        // of its own moves.
        ViewTransition::resetForTesting();
        // Every share load is answered from `shareAnswer`, so later `setShare` calls take effect
        // without registering the handler again.
        server.on("", "share", [this](const json& request, const RecordedRequest&) { return shareAnswer(request); });
        server.on("", "commentlist", [this](const json& request, const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            // The request's fields arrive as strings (later checks compare "2" and "101"), so
            // `intValue` turns share_id and page into the int pair used as the map key.
            const auto key =
                std::make_pair(intValue(request.value("share_id", json())), intValue(request.value("page", json())));
            // Returns the page set for this share and page, if there is one.
            if (auto it = replyPages.find(key); it != replyPages.end()) return it->second;
            // An unset share or page gets page 1 of 1 with no items, so load-more has nothing
            // further to fetch.
            return repliesPage(1, 1, 0, 0);
        });
    }
    void TearDown() override {
        // An alert left open by one test would otherwise show up in the next test's `alertText`.
        AlertView::dismissAllForTesting();
        AlertQueue::shared().resetForTesting();
        ScreenFixture::TearDown();
    }
    // Looks up a reply set for the requested share_id; without one, it answers a default
    // `shareItem` for that id with return 1.
    json shareAnswer(const json& request) {
        std::lock_guard<std::mutex> lock(mutex);
        const int id = intValue(request.value("share_id", json()));
        if (auto it = shareReplies.find(id); it != shareReplies.end()) return it->second;
        return json{{"act", "share"}, {"return", 1}, {"item", shareItem(id)}};
    }
    // Follow and like ("act_2" given) wait at the gate, then get `toggled`; loads are answered at once.
    void holdToggles(const ReplyGate& gate, json toggled) {
        // `held` stands in for the normal handler of toggles only; the share handler registered in
        // SetUp is replaced for the rest of the test.
        auto held = gate.hold(std::move(toggled));
        server.on("", "share", [this, held](const json& request, const RecordedRequest& recorded) {
            // A load sends act_2 as an empty string, so only a follow or like (act_2 "follow" or
            // "collect") reaches the gate.
            return request.value("act_2", "").empty() ? shareAnswer(request) : held(request, recorded);
        });
    }
    void setShare(int id, json reply) {
        std::lock_guard<std::mutex> lock(mutex);
        // Replaces any earlier reply for this id; requests that were already answered keep their
        // old answer.
        shareReplies[id] = std::move(reply);
    }
    void setReplies(int id, int page, json reply) {
        std::lock_guard<std::mutex> lock(mutex);
        replyPages[{id, page}] = std::move(reply);
    }
    // Opened from a feed of `count` thumbnails 100, 101, … at `start`; with count 0, by the id 100 alone.
    // Waits for the share and its first replies.
    std::shared_ptr<ShareDetailController> open(int count = 0, int start = 0) {
        // Feed thumbnails carry only a share id, so the screen must still load the share itself
        // from the server.
        auto screen = std::make_shared<ShareDetailController>();
        std::vector<Thumbs> list;
        for (int i = 0; i < count; ++i) {
            Thumbs thumb;
            thumb.setShare_id(100 + i);
            list.push_back(thumb);
        }
        // The shown id is 100 + start; for example, open(3, 1) shows share 101 from a feed of 100,
        // 101 and 102.
        screen->setShare_id(100 + start);
        screen->setShareList(std::move(list));
        screen->setStartWithIndex(static_cast<std::uint64_t>(start));
        // Clearing first lets `sent()` from index 0 begin with this screen's own load pair.
        server.clearRequests();
        show(screen);
        // `answered(n)` waits for the nth request since the clear; later calls count on from here,
        // so a pull-up after opening waits with answered(3).
        answered(2);
        settle();
        return screen;
    }
    // The requests since the mark, as "act share_id act_2|page".
    std::vector<std::string> sent(std::size_t from = 0) const {
        std::vector<std::string> lines;
        const auto all = server.requests();
        for (std::size_t i = from; i < all.size(); ++i) {
            const json d = all[i].dict();
            const std::string act = d.value("act", "");
            lines.push_back(act + " " + d.value("share_id", "") + " " +
                            (act == "share" ? d.value("act_2", "?") : d.value("page", "?")));
        }
        return lines;
    }
    static void swipe(ShareDetailController& screen, GestureRecognizer::SwipeDirection direction) {
        // Fires every swipe recognizer on the screen's view that matches the direction; if none is
        // attached, nothing happens.
        for (const auto& g : screen.view()->gestureRecognizers())
            if (g->kind() == GestureRecognizer::Kind::Swipe && g->direction() == direction) g->fire();
    }
    std::shared_ptr<ViewController> top() const { return nav->topViewController(); }

    // Guards both maps against the handlers reading them while a test writes them.
    std::mutex mutex;
    // Whole share answers keyed by share_id.
    std::map<int, json> shareReplies;
    // Replies answers keyed by (share_id, page).
    std::map<std::pair<int, int>, json> replyPages;
};

TEST_F(ShareDetailTest, PagesThroughTheFeedAtBothEndsAndBetween) {
    // In the cases below, a left swipe acts as Next and a right swipe as Prev. For example, {2, 0,
    // SwipeLeft} moves from 100 to 101 with CurlUp.
    enum Move { None, Next, Prev, SwipeLeft, SwipeRight };
    const struct {
        int count, start;
        Move move;
        const char* title;
        bool prevOn, nextOn;
        int loaded;  // the share asked after the move, 0: none
        ViewTransition::Kind curl;
    } cases[] = {
        {5, 4, SwipeLeft, "5 of 5", true, false, 0, {}},
        {5, 4, SwipeRight, "4 of 5", true, true, 103, ViewTransition::Kind::CurlDown},
        {5, 0, Prev, "1 of 5", false, true, 0, {}},
        {5, 0, Next, "2 of 5", true, true, 101, ViewTransition::Kind::CurlUp},
        {5, 2, Next, "4 of 5", true, true, 103, ViewTransition::Kind::CurlUp},
        {2, 0, SwipeLeft, "2 of 2", true, false, 101, ViewTransition::Kind::CurlUp},
        {0, 0, SwipeLeft, "详情", false, false, 0, {}},
        {0, 0, SwipeRight, "详情", false, false, 0, {}},
    };
    // Edge cases: at the last of five, a left swipe stays put. At the first, Prev stays put with
    // prev disabled. Without a feed, the title is the fixed default and there are no pager
    // buttons.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " from " + std::to_string(c.start) + " move " + std::to_string(c.move));
        // Each case opens a new screen, and the transition log would otherwise keep the curls of
        // earlier cases.
        ViewTransition::resetForTesting();
        auto screen = open(c.count, c.start);
        const std::string first = std::to_string(100 + c.start);
        // Opening sends exactly the pair: the share at `start`, then page 1 of its replies.
        EXPECT_EQ(sent(), (std::vector<std::string>{"share " + first + " ", "commentlist " + first + " 1"}));
        switch (c.move) {
            case Next:
                screen->next_page();
                break;
            case Prev:
                screen->priv_page();
                break;
            case SwipeLeft:
                swipe(*screen, GestureRecognizer::SwipeDirection::Left);
                break;
            case SwipeRight:
                swipe(*screen, GestureRecognizer::SwipeDirection::Right);
                break;
            case None:
                break;
        }
        settle();
        EXPECT_EQ(screen->title().value_or(""), c.title);
        // Pager buttons exist only when the screen was given a feed.
        EXPECT_EQ(static_cast<bool>(screen->prevButton()), c.count > 0);
        if (screen->prevButton()) {
            EXPECT_EQ(screen->prevButton()->isEnabled(), c.prevOn);
            EXPECT_EQ(screen->nextButton()->isEnabled(), c.nextOn);
        }
        // A move that goes nowhere sends nothing beyond the opening pair and plays no curl.
        if (c.loaded == 0) {
            EXPECT_EQ(server.requestCount(), 2u);
            EXPECT_TRUE(ViewTransition::log().empty());
            continue;
        }
        const std::string id = std::to_string(c.loaded);
        // `sent(2)` skips the opening pair and shows only what the move asked: the new share, then
        // its first replies page.
        EXPECT_EQ(sent(2), (std::vector<std::string>{"share " + id + " ", "commentlist " + id + " 1"}));
        EXPECT_EQ(screen->share_id(), c.loaded);
        ASSERT_EQ(ViewTransition::log().size(), 1u);
        EXPECT_EQ(ViewTransition::log().back().kind, c.curl);
        // Each page move plays a single curl lasting 0.7 seconds on the screen's own view.
        EXPECT_DOUBLE_EQ(ViewTransition::log().back().duration, 0.7);
        EXPECT_EQ(ViewTransition::log().back().view.lock(), screen->view());
        // The loaded share in the state, not just the requested id, must be the new one.
        ASSERT_TRUE(screen->state().share);
        EXPECT_EQ(screen->state().share->share_id(), c.loaded);
    }
}

TEST_F(ShareDetailTest, RepliesPageAndEveryFirstPageReplacesThoseOfTheShareBefore) {
    // Share 100 has page 1 with replies 1 and 2, and page 2 with reply 3 alone.
    setReplies(100, 1, repliesPage(1, 2, 1, 2));
    setReplies(100, 2, repliesPage(2, 2, 3, 1));
    auto screen = open(3, 0);
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->state().comments->rowCount(), 2u);
    // Section 3 holds the replies; section 0 is the title, 1 the pictures and 2 the likers, as the
    // height keys in a later test show.
    EXPECT_EQ(table.numberOfRowsInSection(3), 2);
    // Load-more only: no pull-down.
    EXPECT_FALSE(screen->state().comments->header());
    EXPECT_FALSE(table.refreshControl());

    // Pulling up asks for page 2; answered(3) counts it after the opening pair.
    table.pullUp();
    answered(3);
    settle();
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "2");
    EXPECT_EQ(table.numberOfRowsInSection(3), 3);
    // The last page is in: load-more asks nothing and says so.
    table.pullUp();
    settle();
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(screen->state().comments->footer()->attributedTitle(), "已经是最后一页");
    EXPECT_FALSE(screen->state().comments->footer()->isRefreshing());

    // The next share has an empty first page, the one after a page without its list: neither keeps a reply
    // of the share before, and the replies' heading stays.
    setReplies(102, 1, json{{"act", "commentlist"}, {"return", 1}, {"page", {{"page", 1}, {"page_total", 0}}}});
    for (int id : {101, 102}) {
        SCOPED_TRACE(id);
        screen->next_page();
        settle();
        // The last two requests are the new share and its page 1, asked on each move.
        EXPECT_EQ(sent(server.requestCount() - 2),
                  (std::vector<std::string>{"share " + std::to_string(id) + " ",
                                            "commentlist " + std::to_string(id) + " 1"}));
        EXPECT_EQ(table.numberOfRowsInSection(3), 0);
        EXPECT_FALSE(screen->state().comments->footer()->isRefreshing());
        // The replies section keeps its 20-point header even when it holds no rows.
        EXPECT_DOUBLE_EQ(table.rectForHeaderInSection(3).height(), 20);
    }
}

// The table fills its shown rows again at each reload (each page of replies): the title row already showing the
// share is left as it is (its text not laid out again, its emoticon not placed again), and shows the next share
// once that has come.
TEST_F(ShareDetailTest, TheTitleRowIsFilledOncePerShare) {
    // Both shares put an emoticon key into their content, with a parse_expres entry for that key,
    // so the title row places an NVGIFImageView inside its label.
    for (int id : {100, 101})
        setShare(id,
                 json{{"act", "share"},
                      {"return", 1},
                      {"item", shareItem(id, {{"content", "好[笑] " + std::to_string(id)},
                                              {"parse_expres", json::array({{{"key", "[笑]"}, {"value", ""}}})}})}});
    setReplies(100, 1, repliesPage(1, 2, 1, 2));
    setReplies(100, 2, repliesPage(2, 2, 3, 1));
    auto screen = open(2, 0);
    auto& table = *screen->tableView();
    // Section 0, row 0 is the title row; the cast yields null if the table shows no such cell.
    auto title = [&] { return std::dynamic_pointer_cast<ShareTitleCell>(table.cellForRowAtIndexPath({0, 0})); };
    // Returns the first NVGIFImageView among the label's subviews, or null.
    auto emoticon = [&]() -> std::shared_ptr<View> {
        auto row = title();
        if (!row) return nullptr;
        for (const auto& view : row->lbl_content()->subviews())
            if (std::dynamic_pointer_cast<NVGIFImageView>(view)) return view;
        return nullptr;
    };
    const auto placed = emoticon();
    ASSERT_TRUE(placed);

    // Page 2 of the replies reloads the table with one more row.
    table.pullUp();
    answered(3);
    settle();
    ASSERT_EQ(table.numberOfRowsInSection(3), 3);
    // The same view object after the reload shows that the title row was not filled again for the
    // same share.
    EXPECT_EQ(emoticon(), placed);

    // answered(5): the opening pair, page 2, then share 101 and its page 1.
    screen->next_page();
    answered(5);
    settle();
    ASSERT_TRUE(title());
    // The emoticon key no longer appears in the label text.
    EXPECT_EQ(title()->lbl_content()->text().string(), "好  101");
    EXPECT_TRUE(emoticon());
    // A different image view shows that the row was filled again for the new share.
    EXPECT_NE(emoticon(), placed);
}

TEST_F(ShareDetailTest, SilentInvalidAndMissingShareReplies) {
    const struct {
        const char* name;
        // The "no reply" case makes the share handler answer with an HTML 500 page instead of
        // JSON.
        json reply;  // null: the server breaks the reply
        const char* alert;
    } cases[] = {
        {"return 0", json{{"act", "share"}, {"return", 0}, {"item", shareItem(100)}}, ""},
        {"no item", json{{"act", "share"}, {"return", 1}}, "无效的id:100"},
        {"item not an object", json{{"act", "share"}, {"return", 1}, {"item", "x"}}, "无效的id:100"},
        {"no reply", nullptr, "服务器访问失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes over the setup of the case before it: a reply set for share 100, or the
        // broken handler for the last case.
        if (c.reply.is_null())
            server.hostile("", "share", HostileReply::Kind::Html500);
        else
            setShare(100, c.reply);
        // Opened by id alone, with no feed, so the only request expected is the share itself.
        auto screen = std::make_shared<ShareDetailController>();
        screen->setShare_id(100);
        server.clearRequests();
        show(screen);
        // Only one request is awaited, because a failed share load must not ask for replies.
        answered(1);
        settle();
        // No share, no replies asked, the overlay gone.
        EXPECT_FALSE(screen->state().share);
        EXPECT_EQ(server.requestCount(), 1u);
        auto hud = ProgressHUD::HUDForView(screen->view());
        EXPECT_FALSE(hud && hud->isShowing());
        // return 0 shows no alert. A missing item or an item that is not an object shows the
        // invalid-id alert naming the id. A broken reply shows the server-failure alert.
        EXPECT_EQ(alertText(), c.alert);
        dismissAlerts();
    }
}

TEST_F(ShareDetailTest, FollowLikeAndReplyGuardsThenTheToggleAnswersWithTheWholeShare) {
    enum Tap { Follow, Like, Reply };
    const struct {
        bool signedIn;
        int followState;
        Tap tap;
        const char* outcome;  // "sign-in", "sign-in, tab bar hidden", an alert, "composer" or the act_2 sent
    } cases[] = {
        {false, 0, Follow, "sign-in"},
        {false, 0, Like, "sign-in, tab bar hidden"},
        {false, 0, Reply, "sign-in, tab bar hidden"},
        {true, -1, Follow, "自己都不认识了?"},
        {true, -1, Like, "自己都不认识了?"},
        {true, -1, Reply, "composer"},
        {true, 0, Follow, "follow"},
        {true, 1, Like, "collect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.signedIn) + " " + std::to_string(c.followState) + " " + std::to_string(c.tap));
        // Signed-out cases clear the session id and the user info, so the guards see no user at
        // all.
        if (c.signedIn)
            signIn();
        else
            app().setSessionId("");
        if (!c.signedIn) app().setUserInfo("", "", "", "", "", "");
        // With is_follow_user -1, follow and like stop at an alert while reply still opens the
        // composer; 0 and 1 let follow and like through.
        setShare(100,
                 json{{"act", "share"}, {"return", 1}, {"item", shareItem(100, {{"is_follow_user", c.followState}})}});
        auto screen = open();
        switch (c.tap) {
            case Follow:
                screen->followAuthor();
                break;
            case Like:
                screen->CollectAction();
                break;
            case Reply:
                screen->addCommentAction();
                break;
        }
        settle();
        const std::string outcome = c.outcome;
        // `rfind(prefix, 0) == 0` tests whether the outcome starts with "sign-in".
        if (outcome.rfind("sign-in", 0) == 0) {
            auto login = std::dynamic_pointer_cast<LoginController>(top());
            ASSERT_TRUE(login);
            EXPECT_TRUE(login->isShowBack());
            // Follow pushes the login with the tab bar kept; like and reply hide it.
            EXPECT_EQ(login->hidesBottomBarWhenPushed(), outcome != "sign-in");
            // A guard that stops the tap sends nothing after the opening pair.
            EXPECT_EQ(server.requestCount(), 2u);
        } else if (outcome == "composer") {
            auto composer = std::dynamic_pointer_cast<AddCommentController>(top());
            ASSERT_TRUE(composer);
            EXPECT_EQ(composer->share_id(), 100);
            // The composer reports back to this screen through its delegate.
            EXPECT_EQ(composer->delegate().get(), static_cast<AddCommentDelegate*>(screen.get()));
        } else if (outcome == "follow" || outcome == "collect") {
            // A toggle that passes sends act_2 "follow" or "collect" for share 100, then asks for
            // replies page 1 again.
            EXPECT_EQ(sent(2), (std::vector<std::string>{"share 100 " + outcome, "commentlist 100 1"}));
            EXPECT_EQ(top(), screen);
        } else {
            EXPECT_EQ(alertText(), outcome);
            EXPECT_EQ(server.requestCount(), 2u);
            dismissAlerts();
        }
    }

    // The follow's answer replaces the share: the button and the bar follow the new state, and the title is
    // measured again for the new text.
    signIn();
    setShare(100, json{{"act", "share"}, {"return", 1}, {"item", shareItem(100)}});
    auto screen = open();
    // The title row's height is cached under key {0, 0}, measured for the short default content.
    const float shortTitle = screen->state().heightCache.at({0, 0});
    setShare(100, json{{"act", "share"},
                       {"return", 1},
                       {"item", shareItem(100, {{"is_follow_user", 1},
                                                {"is_collect_share", 1},
                                                {"collect_count", 4},
                                                {"content", std::string(600, 'x')}})}});
    screen->followAuthor();
    // answered(4): the opening pair, the follow, then the replies page 1 that follows it.
    answered(4);
    settle();
    // The counts come from the follow's answer (4 likes) and from the shareItem default (2
    // comments).
    EXPECT_EQ(screen->likesLabel()->text(), "4 喜欢");
    EXPECT_EQ(screen->commentsLabel()->text(), "2 评论");
    ASSERT_TRUE(screen->collectButton()->imageForState(ControlState::Normal));
    // The liked state shows ico_collect.png; a share that is not liked shows ico_collect0.png in a
    // later test.
    EXPECT_EQ(screen->collectButton()->imageForState(ControlState::Normal)->name(), "ico_collect.png");
    auto title = std::dynamic_pointer_cast<ShareTitleCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(title);
    // is_follow_user 1 turns the title row's button to the unfollow title.
    EXPECT_EQ(title->gz_btn()->titleForState(ControlState::Normal).value_or(""), ShareTitleCell::kUnfollowTitle);
    EXPECT_NE(screen->state().heightCache.at({0, 0}), shortTitle);
}

TEST_F(ShareDetailTest, ShareSheetTargetsKeysTextAndFirstPicture) {
    PictureServer pictures;
    // Only the first picture is served; the second picture's path has no content.
    pictures.serve("/first.png", solidPng(4, 4, 200, 0, 0));
    // QQ and Sina are on and WeChat is off; the app keys come from this config.
    app().sysCfg().setJson(
        json{{"api_qq", 1}, {"api_wx", 0}, {"api_sina", 1}, {"wx_app_key", "wx-cfg"}, {"qq_app_key", "qq-cfg"}});
    setShare(100,
             json{{"act", "share"},
                  {"return", 1},
                  {"item", shareItem(100, {{"share_content", "look"},
                                           {"share_ur", "http://s/100"},
                                           {"imgs", json::array({{{"id", 1}, {"img", pictures.url("/first.png")}},
                                                                 {{"id", 2}, {"img", pictures.url("/x.png")}}})}})}});
    auto screen = open(2, 0);
    // The sheet's image is fetched from the first picture's URL once the share loads.
    ASSERT_TRUE(runUntil([&] { return screen->uMShare()->shareImage() != nullptr; }));
    // The second picture is never fetched for the sheet.
    EXPECT_EQ(pictures.hits("/x.png"), 0u);
    EXPECT_EQ(ShareService::shared().weChat()->appId, "wx-cfg");
    // The WeChat link is the share's share_ur.
    EXPECT_EQ(ShareService::shared().weChat()->url, "http://s/100");
    EXPECT_EQ(ShareService::shared().qq()->appId, "qq-cfg");
    screen->ShareAction();
    ASSERT_TRUE(runUntil([] { return ShareService::shared().isSheetOpen(); }));
    const auto& sheet = ShareService::shared().sheets().back();
    EXPECT_EQ(sheet.text, "look");
    EXPECT_TRUE(sheet.image);
    // With WeChat off, the sheet lists QQ, Qzone and Sina, then SMS and email, in this order.
    EXPECT_EQ(sheet.platforms, (std::vector<std::string>{"qq", "qzone", "sina", "sms", "email"}));
    // Cancelling closes the sheet, so the next check starts with no sheet open.
    ShareService::shared().finishShare(ShareService::Outcome::Cancel);

    // A share without pictures leaves the sheet without one, never with the picture of the share before.
    screen->next_page();
    settle();
    EXPECT_EQ(screen->uMShare()->shareImage(), nullptr);
    EXPECT_EQ(ShareService::shared().weChat()->url, "");
    // Clears the config set above so that later tests do not see it.
    app().setSysCfg(nullptr);
}

TEST_F(ShareDetailTest, LinkedPicturesAvatarsAndPhotosOpenTheirScreens) {
    auto screen = open();
    const struct {
        const char* type;
        const char* id;
        std::function<bool(ViewController&)> opened;  // null: nothing opens
    } cases[] = {
        {"g", "http://shop/1",
         [](ViewController& v) {
             auto* page = dynamic_cast<NewsDetailController*>(&v);
             return page && page->url().value_or("") == "http://shop/1";
         }},
        {"shareevent", "41",
         [](ViewController& v) {
             auto* e = dynamic_cast<EventDetailController*>(&v);
             return e && e->event_id() == 41;
         }},
        {"sharefyouhui", "7",
         [](ViewController& v) {
             auto* y = dynamic_cast<YouhuiDetailController*>(&v);
             return y && y->youhuiId().value_or("") == "7";
         }},
        {"sharebyouhui", "8",
         [](ViewController& v) {
             auto* g = dynamic_cast<GoodsDetailController*>(&v);
             // Three linked types open the goods detail: sharebyouhui with type 2 and sharetuan
             // with type 0 hide the tab bar; sharegoods with type 1 keeps it.
             return g && g->goodId().value_or("") == "8" && g->type() == 2 && g->hidesBottomBarWhenPushed();
         }},
        {"sharetuan", "9",
         [](ViewController& v) {
             auto* g = dynamic_cast<GoodsDetailController*>(&v);
             return g && g->goodId().value_or("") == "9" && g->type() == 0 && g->hidesBottomBarWhenPushed();
         }},
        {"sharegoods", "10",
         [](ViewController& v) {
             auto* g = dynamic_cast<GoodsDetailController*>(&v);
             return g && g->goodId().value_or("") == "10" && g->type() == 1 && !g->hidesBottomBarWhenPushed();
         }},
        {"plain", "11", nullptr},
        {"g", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.id);
        // Opens the screen that matches the type, or nothing for an unknown type or an empty id.
        screen->openLinked(c.type, c.id);
        if (c.opened) {
            EXPECT_TRUE(c.opened(*top()));
            // Returns to the detail screen without animation so the next case starts from it.
            nav->popToViewController(screen, false);
        } else {
            EXPECT_EQ(top(), screen);
        }
    }
    // One of the cases that open nothing leaves this alert.
    EXPECT_EQ(alertText(), "购买连接不存在");
    dismissAlerts();

    // A member opens that member's share list with `ishide` set.
    screen->openMember(21);
    auto member = std::dynamic_pointer_cast<MyShareController>(top());
    ASSERT_TRUE(member);
    EXPECT_EQ(member->uid(), 21);
    EXPECT_TRUE(member->ishide());
    nav->popToViewController(screen, false);

    setShare(100, json{{"act", "share"},
                       {"return", 1},
                       {"item", shareItem(100, {{"imgs", json::array({{{"id", 1}, {"small_img", "a"}},
                                                                      {{"id", 2}, {"small_img", "b"}}})}})}});
    // Reloads the share with two pictures; answered(4) covers the reload and its replies page 1.
    screen->add_comment_done();
    answered(4);
    settle();
    // The index is zero-based: 1 opens the browser on the second picture, "b", out of two.
    screen->openPictures(1);
    auto browser = std::dynamic_pointer_cast<PhotoBrowser>(top());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->photoCount(), 2);
    EXPECT_EQ(browser->currentAddress(), "b");
}

TEST_F(ShareDetailTest, TheHeightKeysOfPicturesAndRepliesOutliveAShareReplyThoseOfTitleAndLikersDoNot) {
    setShare(100, json{{"act", "share"},
                       {"return", 1},
                       {"item",
                        shareItem(100, {{"imgs", json::array({{{"id", 501}, {"img_width", 600}, {"img_height", 900}}})},
                                        {"collects", json::array({{{"uid", 3}}})}})}});
    setReplies(100, 1, repliesPage(1, 1, 901, 1));
    auto screen = open();
    const auto& cache = screen->state().heightCache;
    using Key = ShareDetailState::RowKey;
    // Titles and likers use the fixed id 0; pictures are keyed by picture id (501) and replies by
    // comment id (901), so those keys follow the item rather than its position.
    for (const Key key : {Key{0, 0}, Key{1, 501}, Key{2, 0}, Key{3, 901}})
        EXPECT_EQ(cache.count(key), 1u) << key.section << "-" << key.id;
    // Kept as the numbers the rows answered, and given to the table as they are: the picture 156 x 234 from the
    // top 5, the row 10 below it.
    auto& table = *screen->tableView();
    // The 600 x 900 picture keeps its aspect ratio at width 156: 900 × 156 / 600 = 234, so the row
    // is 5 + 234 + 10 = 249.
    EXPECT_EQ(cache.at({1, 501}), 5 + 234 + 10);
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}).height(), cache.at({1, 501}));
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).height(), cache.at({3, 901}));

    // The same share answered again without likers: the likers' row falls to 0 and its heading goes.
    setShare(100,
             json{{"act", "share"},
                  {"return", 1},
                  {"item",
                   shareItem(100, {{"imgs", json::array({{{"id", 501}, {"img_width", 600}, {"img_height", 900}}})}})}});
    // A signed-in like passes the guards, and its answer replaces the share the same way a reload
    // would.
    signIn();
    screen->CollectAction();
    answered(4);
    settle();
    // With no likers, the likers' key is dropped, while the keys of the picture and the reply
    // outlive the new answer.
    EXPECT_EQ(cache.count({2, 0}), 0u);
    EXPECT_EQ(cache.count({1, 501}), 1u);
    EXPECT_EQ(cache.count({3, 901}), 1u);
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({2, 0}).height(), 0);
    EXPECT_DOUBLE_EQ(table.rectForHeaderInSection(2).height(), 0);
}

TEST_F(ShareDetailTest, AMemoryWarningOffScreenLetsGoOfTheViewWhichLoadsTheShareAgain) {
    auto screen = open(3, 1);
    // The screen is still the top one, so its view is kept.
    Application::shared().receiveMemoryWarning();
    EXPECT_TRUE(screen->isViewLoaded());  // on screen: kept

    // Pushing the member screen puts the detail off screen, so the next warning releases its view
    // and clears its state.
    screen->openMember(5);
    Application::shared().receiveMemoryWarning();
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_FALSE(screen->state().share);
    EXPECT_TRUE(screen->state().heightCache.empty());
    EXPECT_FALSE(screen->state().comments);

    server.clearRequests();
    // Popping back loads the view again, which loads the share at the kept index 1: share 101 and
    // its page 1.
    nav->popViewControllerAnimated(false);
    answered(2);
    settle();
    EXPECT_EQ(sent(), (std::vector<std::string>{"share 101 ", "commentlist 101 1"}));
    EXPECT_EQ(screen->title().value_or(""), "2 of 3");
    ASSERT_TRUE(screen->state().share);
}

// A follow or like of share 100 still out when the pager moves to 101: its answer (or its failure) comes once
// 101 is shown. The screen goes on showing 101 (its like icon, counts, follow button and replies); the
// toggle's own outcome is still told; the next like is about 101.
TEST_F(ShareDetailTest, AToggleStillOutWhenThePagerMovesLeavesTheNextShareAlone) {
    enum Tap { Follow, Like };
    const json toggled100{
        {"act", "share"},
        {"return", 1},
        {"item",
         shareItem(100, {{"is_collect_share", 1}, {"is_follow_user", 1}, {"collect_count", 9}, {"comment_count", 7}})}};
    const struct {
        const char* name;
        Tap tap;
        json answer;        // the toggle's answer; not an object: no reply
        const char* alert;  // what the toggle's outcome tells
    } cases[] = {
        {"like answered", Like, toggled100, ""},
        {"follow answered", Follow, toggled100, ""},
        {"like unanswered", Like, json::array(), "服务器访问失败"},
    };
    // Signed in, so that both follow and like pass their guards and reach the gate.
    signIn();
    setReplies(100, 1, repliesPage(1, 1, 1, 2));
    // Share 100 has two replies and share 101 has one, with comment id 11, so the reply count
    // tells which share's replies are shown.
    setReplies(101, 1, repliesPage(1, 1, 11, 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyGate gate;
        holdToggles(gate, c.answer);
        auto screen = open(3, 0);
        if (c.tap == Like)
            screen->CollectAction();
        else
            screen->followAuthor();
        // The toggle for share 100 is now held at the gate.
        ASSERT_TRUE(runUntil([&] { return gate.waiting() == 1; }));
        // Moves to 101 while the toggle is still held.
        screen->next_page();
        // Share 100, its replies, the toggle, share 101, its replies.
        ASSERT_TRUE(runUntil([&] {
            return server.requestCount() == 5 && screen->state().share && screen->state().comments->rowCount() == 1;
        }));
        // `sent(3)` skips share 100, its replies and the toggle.
        EXPECT_EQ(sent(3), (std::vector<std::string>{"share 101 ", "commentlist 101 1"}));
        // Releases the late answer for share 100, or, in the unanswered case, a reply that is not
        // an object.
        gate.open();
        settle();

        // An answered toggle shows no alert; the unanswered case shows the server-failure alert.
        EXPECT_EQ(alertText(), c.alert);
        dismissAlerts();
        EXPECT_EQ(screen->title().value_or(""), "2 of 3");
        ASSERT_TRUE(screen->state().share);
        EXPECT_EQ(screen->state().share->share_id(), 101);
        ASSERT_TRUE(screen->collectButton()->imageForState(ControlState::Normal));
        // Share 101 keeps its default values: not liked, 1 like, 2 comments, the follow title and
        // its single reply.
        EXPECT_EQ(screen->collectButton()->imageForState(ControlState::Normal)->name(), "ico_collect0.png");
        EXPECT_EQ(screen->likesLabel()->text(), "1 喜欢");
        EXPECT_EQ(screen->commentsLabel()->text(), "2 评论");
        auto title = std::dynamic_pointer_cast<ShareTitleCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->gz_btn()->titleForState(ControlState::Normal).value_or(""), ShareTitleCell::kFollowTitle);
        ASSERT_EQ(screen->state().comments->rowCount(), 1u);
        EXPECT_EQ(screen->state().comments->row(0)->comment_id(), 11);
        EXPECT_EQ(server.requestCount(), 5u) << "the late answer asks nothing for share 100";
        auto hud = ProgressHUD::HUDForView(screen->view());
        EXPECT_FALSE(hud && hud->isShowing());

        // The next like is about the share shown.
        screen->CollectAction();
        // answered(6) covers this like as the sixth request, read back as index 5.
        answered(6);
        const json like = server.request(5).dict();
        EXPECT_EQ(like.value("share_id", ""), "101");
        EXPECT_EQ(like.value("act_2", ""), "collect");
        dismissAlerts();
    }
}

// A like whose answer comes while a replies page is on its way: the page is still taken, and no page 1 takes
// its place.
TEST_F(ShareDetailTest, ALikeLeavesTheRepliesPageOnItsWay) {
    signIn();
    setReplies(100, 1, repliesPage(1, 2, 1, 2));
    ReplyGate gate;
    // The replies page 2 waits at the gate; page 1 is answered at once from the map.
    auto heldPage = gate.hold(repliesPage(2, 2, 3, 1));
    server.on("", "commentlist", [this, heldPage](const json& request, const RecordedRequest& recorded) {
        // Page 2 goes to the gate; any other page is answered with page 1 of share 100.
        if (request.value("page", "") == "2") return heldPage(request, recorded);
        std::lock_guard<std::mutex> lock(mutex);
        return replyPages.at({100, 1});
    });
    auto screen = open(3, 0);
    ASSERT_EQ(screen->state().comments->rowCount(), 2u);
    screen->tableView()->pullUp();
    ASSERT_TRUE(runUntil([&] { return gate.waiting() == 1; }));
    // The like's answer raises the like count to 5, so the label shows when it has arrived.
    setShare(100, json{{"act", "share"}, {"return", 1}, {"item", shareItem(100, {{"collect_count", 5}})}});
    screen->CollectAction();
    // The like is answered while page 2 is still held.
    ASSERT_TRUE(runUntil([&] { return screen->likesLabel()->text() == "5 喜欢"; })) << "the like is answered";
    gate.open();
    settle();
    // Page 2 was asked before the like, and no page-1 request follows the like here, unlike the
    // follow in the guards test.
    EXPECT_EQ(sent(2), (std::vector<std::string>{"commentlist 100 2", "share 100 collect"}));
    ASSERT_EQ(screen->state().comments->rowCount(), 3u);
    EXPECT_EQ(screen->state().comments->row(2)->comment_id(), 3);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(3), 3);
    // The late page 2 is appended as reply 3, and the current page stays 2.
    EXPECT_EQ(screen->state().comments->currentPage(), 2);
}

// When the pager moves, the replies of the share before go at once: while the next share loads, and for good
// when its load fails (a pull-up then asks nothing of the share that is not shown).
TEST_F(ShareDetailTest, MovingThePagerClearsTheRepliesOfTheShareBeforeAtOnce) {
    const struct {
        const char* name;
        bool loads;
    } cases[] = {{"the next share loads", true}, {"its load fails", false}};
    // Share 100's replies claim three pages, so a later page would exist if the old replies were
    // kept.
    setReplies(100, 1, repliesPage(1, 3, 1, 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyGate gate;
        auto heldLoad =
            gate.hold(c.loads ? json{{"act", "share"}, {"return", 1}, {"item", shareItem(101)}} : json::array());
        // Only share 101's load waits at the gate; other shares are answered at once.
        server.on("", "share", [this, heldLoad](const json& request, const RecordedRequest& recorded) {
            return request.value("share_id", "") == "101" ? heldLoad(request, recorded) : shareAnswer(request);
        });
        auto screen = open(3, 0);
        auto& table = *screen->tableView();
        ASSERT_EQ(table.numberOfRowsInSection(3), 2);
        screen->next_page();
        // The rows are cleared as soon as next_page returns, before any answer for 101.
        EXPECT_EQ(screen->state().comments->rowCount(), 0u);
        EXPECT_EQ(table.numberOfRowsInSection(3), 0);
        ASSERT_TRUE(runUntil([&] { return gate.waiting() == 1; }));
        EXPECT_EQ(table.numberOfRowsInSection(3), 0) << "while share 101 loads";
        gate.open();
        settle();
        EXPECT_EQ(table.numberOfRowsInSection(3), 0);
        EXPECT_EQ(alertText(), c.loads ? "" : "服务器访问失败");
        dismissAlerts();
        const std::size_t before = server.requestCount();
        table.pullUp();
        settle();
        // No request: after the move, nothing remains for load-more to continue, even though share
        // 100 had later pages.
        EXPECT_EQ(server.requestCount(), before) << "no later page of a share whose first page never came";
    }
}

}  // namespace
}  // namespace norvi

// The social home against the test server: the act-only "login" request, its roads for each `return` (counts,
// local sign-out with the server's text, no reply, a stored reply standing in), and its nine entries with the
// stored member id whatever the screen's uid holds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/AllShareController.h"
#include "social/AtmeController.h"
#include "social/FollowFansController.h"
#include "social/MyController.h"
#include "social/MyLoveController.h"
#include "social/MyMsgController.h"
#include "social/MyShareController.h"
#include "social/UCommentController.h"
#include "social/WaterFlowController.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SocialHomeTest : public ScreenFixture {
protected:
    // The home pushed over a plain root, as the share tab pushes it, opened for another member's id.
    std::shared_ptr<MyController> open() {
        // The uid 999 shows that the entries ignore it in favour of the stored member id.
        auto home = std::make_shared<MyController>();
        home->setUid(999);
        show(std::make_shared<ViewController>());
        // With the plain root below, the stack holds two screens. A sign-out pops back to one,
        // which the cases check.
        nav->pushViewController(home, false);
        // Loading the view sends the "login" request; each caller then waits for it with
        // answered().
        home->view();
        return home;
    }
    // The four counts as shown, "-" for a label the reply has not set.
    static std::string counts(const MyController& home) {
        // Fans, photos, loves, follows, in that order. "-" marks a label no reply touched, as
        // distinct from a count of 0.
        std::string out;
        for (const auto* label : {&home.fansLabal(), &home.photoLabel(), &home.loveLabel(), &home.followLabel()})
            out += (out.empty() ? "" : "/") + ((*label)->text().empty() ? std::string("-") : (*label)->text());
        return out;
    }
};

TEST_F(SocialHomeTest, ReturnOneShowsTheCountsAnyOtherSignsOutOnThePhone) {
    const struct {
        const char* name;
        json reply;
        const char* counts;  // "-" where a label was not set
        bool signedOut;      // user and session cleared, back at the root, the server's text told
    } cases[] = {
        {"numbers",
         {{"return", 1}, {"home_user", {{"fans", 12}, {"photos", 8}, {"favs", 23}, {"follows", 5}}}},
         "12/8/23/5",
         false},
        {"decimal texts and a null",
         {{"return", "1"}, {"home_user", {{"fans", "3"}, {"photos", nullptr}, {"favs", "40"}}}},
         "3/0/40/0",
         false},
        {"no home_user", {{"return", 1}}, "0/0/0/0", false},
        {"home_user not a dictionary", {{"return", 1}, {"home_user", json::array({1, 2})}}, "0/0/0/0", false},
        {"return 0", {{"return", 0}, {"info", "请先登录"}}, "-/-/-/-", true},
        {"no return", {{"info", "请先登录"}, {"home_user", {{"fans", 3}}}}, "-/-/-/-", true},
        {"return 2", {{"return", 2}, {"info", "请先登录"}}, "-/-/-/-", true},
    };
    // Requests are never cleared between cases, so the running total is what answered() waits for
    // and what indexes this case's request.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signs in again every round, since the sign-out cases clear the user id, the name and the
        // session.
        signIn();
        server.reply("", "login", c.reply);
        auto home = open();
        answered(++sent);
        EXPECT_EQ(counts(*home), c.counts);
        // Only the act: the envelope says who asks.
        const json dict = server.request(sent - 1).dict();
        EXPECT_EQ(dict.value("act", ""), "login");
        EXPECT_FALSE(dict.contains("ctl"));
        EXPECT_FALSE(dict.contains("uid"));
        // value_or("x") tells apart a cleared value "" from an absent one. A signed-out case must
        // hold "", not nothing.
        EXPECT_EQ(app().user_id().value_or("x"), c.signedOut ? "" : "7");
        EXPECT_EQ(app().user_name().value_or("x"), c.signedOut ? "" : "amy");
        EXPECT_EQ(app().session_id().value_or("x"), c.signedOut ? "" : "s1");
        EXPECT_EQ(nav->viewControllers().size(), c.signedOut ? 1u : 2u);
        EXPECT_EQ(alertText(), c.signedOut ? "请先登录" : "");
        dismissAlerts();
    }
}

TEST_F(SocialHomeTest, NoReplyAlertsAndAStoredReplyStandsInSilently) {
    signIn();
    // The server answers with an HTML 500, so no reply can be read.
    server.hostile("", "login", HostileReply::Kind::Html500);
    auto home = open();
    answered(1);
    EXPECT_EQ(alertText(), "服务器访问失败");
    EXPECT_EQ(counts(*home), "-/-/-/-");
    // A failed request keeps the member signed in and the home on top.
    EXPECT_EQ(app().user_id().value_or(""), "7");
    EXPECT_EQ(nav->topViewController(), home);
    dismissAlerts();

    // One answer stored, then the network fails: the stored counts, no message.
    server.server().clearRoutes();
    server.reply("", "login",
                 {{"return", 1}, {"home_user", {{"fans", 4}, {"photos", 3}, {"favs", 2}, {"follows", 1}}}});
    open();
    answered(2);
    // With the server stopped, the third open gets no answer, so settle() is used in place of
    // answered().
    server.stop();
    home = open();
    settle();
    EXPECT_EQ(counts(*home), "4/3/2/1");
    EXPECT_EQ(alertText(), "");
}

TEST_F(SocialHomeTest, EveryEntryOpensTheSignedInMembersListWhateverUidHolds) {
    signIn();
    // A reply with "return" 1 and no counts is enough to stay signed in while the entries are
    // tapped.
    server.reply("", "login", {{"return", 1}});
    const struct {
        void (MyController::*action)();
        const char* screen;
        std::function<std::string(ViewController&)> fields;
        const char* expected;
    } cases[] = {
        {&MyController::followAction, "FollowFansController",
         [](ViewController& s) {
             auto& f = dynamic_cast<FollowFansController&>(s);
             return std::to_string(f.uid()) + "/" + std::to_string(f.type());
         },
         "7/0"},
        {&MyController::fansAction, "FollowFansController",
         [](ViewController& s) {
             auto& f = dynamic_cast<FollowFansController&>(s);
             return std::to_string(f.uid()) + "/" + std::to_string(f.type());
         },
         "7/1"},
        {&MyController::loveAction, "MyLoveController",
         [](ViewController& s) { return std::to_string(dynamic_cast<MyLoveController&>(s).uid()); }, "0"},
        {&MyController::photoAction, "WaterFlowController",
         [](ViewController& s) { return std::to_string(dynamic_cast<WaterFlowController&>(s).uid()); }, "7"},
        {&MyController::attentionPeopleAction, "AllShareController",
         [](ViewController& s) { return s.nibName().value_or(""); }, "AllShareController"},
        {&MyController::myPublishAction, "MyShareController",
         [](ViewController& s) {
             auto& m = dynamic_cast<MyShareController&>(s);
             return std::to_string(m.uid()) + "/" + (m.isuseDelegate() ? "delegate" : "no delegate");
         },
         "7/no delegate"},
        {&MyController::commentAction, "UCommentController", [](ViewController& s) { return s.nibName().value_or(""); },
         "UCommentController"},
        {&MyController::atmeAction, "AtmeController", [](ViewController& s) { return s.nibName().value_or(""); },
         "AtmeController"},
        {&MyController::messageAction, "MyMsgController", [](ViewController& s) { return s.nibName().value_or(""); },
         "MyMsgController"},
    };
    auto home = open();
    answered(1);
    EXPECT_EQ(home->title().value_or(""), "amy");
    for (const auto& c : cases) {
        (home.get()->*c.action)();
        auto shown = nav->topViewController();
        ASSERT_NE(shown, home) << c.screen;
        EXPECT_EQ(shown->className(), c.screen);
        EXPECT_EQ(c.fields(*shown), c.expected) << c.screen;
        // Pops back to the home so that each entry is checked from the same stack.
        nav->popToViewController(home, false);
    }
    settle();
}

}  // namespace
}  // namespace norvi

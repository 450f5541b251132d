// The sample server's social layer follows what the client sends: tables of requests, in order, and the key
// fields of their replies (as JSON pointers), over one server's state: replies, likes and follows, members'
// pages, the follow lists, the conversations and the mailboxes, and each share's own share sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "SampleMessages.h"
#include "SampleSocial.h"
#include "orders/SampleStepsFixture.h"
#include "support/TempFolder.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SampleSocialTest : public SampleStepsFixture {
protected:
    // Steps run as Registered act as the member with this name. The message tests address that
    // member by it.
    SampleSocialTest() { registeredName = "新会员"; }
};

TEST_F(SampleSocialTest, RepliesShowInTheListsReadAfterwards) {
    // Steps run in order on one server. The new reply to share 100 pushes sample reply 901 to
    // second place and brings the share's count to 4, while share 104 keeps its own list. A reply
    // "回复 @阿杰:" to comment 502 shows among the comments on the member's shares, with the @name
    // parsed out. Comment 503 is deleted once, so page 2 starts at 504. Coupon 71 and event 41
    // each lead with their new reply, and event 42 is unchanged.
    run({
        {"a guest is sent to sign in",
         As::Guest,
         "",
         "addcomment",
         {{"share_id", "100"}, {"content", "好吃"}},
         {{"/user_login_status", 0}, {"/status", 0}}},
        {"a reply to a share",
         As::Member,
         "",
         "addcomment",
         {{"share_id", "100"}, {"parent_id", "0"}, {"content", "周末就去 #厦门美食#"}, {"is_relay", "1"}},
         {{"/user_login_status", 1}, {"/status", 1}}},
        {"comes first in its replies",
         As::Guest,
         "",
         "commentlist",
         {{"share_id", "100"}, {"page", "1"}},
         {{"/return", 1},
          {"/item/0/content", "周末就去 #厦门美食#"},
          {"/item/0/user_name", "norvi"},
          {"/item/0/user_id", 101},
          {"/item/0/parse_events/0/key", "厦门美食"},
          {"/item/1/comment_id", 901},
          {"/page/page_total", 2}}},
        {"and counts", As::Guest, "", "share", {{"share_id", "100"}, {"act_2", ""}}, {{"/item/comment_count", 4}}},
        {"another share of the feed keeps its own replies",
         As::Guest,
         "",
         "commentlist",
         {{"share_id", "104"}, {"page", "1"}},
         {{"/item/0/comment_id", 901}, {"/item/0/share_id", 104}}},
        {"an empty reply", As::Member, "", "addcomment", {{"share_id", "100"}, {"content", ""}}, {{"/status", 0}}},
        {"a share nobody has",
         As::Member,
         "",
         "addcomment",
         {{"share_id", "9999"}, {"content", "x"}},
         {{"/status", 0}, {"/user_login_status", 1}}},
        {"a reply to a comment on the member's shares",
         As::Member,
         "",
         "addcomment",
         {{"share_id", "101"}, {"parent_id", "502"}, {"content", "回复 @阿杰:同感"}},
         {{"/status", 1}}},
        {"is a comment on that share",
         As::Member,
         "",
         "ucommentlist",
         {{"page", "1"}},
         {{"/item/0/content", "回复 @阿杰:同感"},
          {"/item/0/uid", 101},
          {"/item/0/scontent", "老北京火锅，排队半小时也值得。"},
          {"/item/0/parse_user/0/key", "阿杰"},
          {"/item/1/comment_id", 501},
          {"/page/page_total", 2}}},
        {"and on the share's replies",
         As::Guest,
         "",
         "commentlist",
         {{"share_id", "101"}, {"page", "1"}},
         {{"/item/0/parent_id", 502}, {"/item/0/content", "回复 @阿杰:同感"}}},
        {"a comment deleted", As::Member, "", "delcomment", {{"id", "503"}}, {{"/return", 1}}},
        {"is gone from both pages",
         As::Member,
         "",
         "ucommentlist",
         {{"page", "2"}},
         {{"/item/0/comment_id", 504}, {"/item/1", nullptr}}},
        {"deleted once only", As::Member, "", "delcomment", {{"id", "503"}}, {{"/return", 0}}},
        {"a guest has no comments on them",
         As::Guest,
         "",
         "ucommentlist",
         {{"page", "1"}},
         {{"/item", json::array()}, {"/user_login_status", 0}}},
        {"a coupon's reply",
         As::Member,
         "",
         "save_youhui_comment",
         {{"yh_id", "71"}, {"content", "刚领了一张"}},
         {{"/status", 1}, {"/user_login_status", 1}}},
        {"comes first in the coupon's comments",
         As::Guest,
         "youhui",
         "index",
         {{"data_id", "71"}},
         {{"/dp_list/0/content", "刚领了一张"}, {"/dp_list/0/user_name", "norvi"}, {"/dp_list/1/id", 9710}}},
        {"a coupon the data lacks",
         As::Member,
         "",
         "save_youhui_comment",
         {{"yh_id", "9999"}, {"content", "x"}},
         {{"/status", 0}}},
        {"an event's reply",
         As::Member,
         "",
         "addeventcomment",
         {{"event_id", "41"}, {"content", "报名了"}},
         {{"/status", 1}}},
        {"comes first in the event's comments",
         As::Guest,
         "event",
         "index",
         {{"data_id", "41"}},
         {{"/dp_list/0/content", "报名了"}, {"/dp_list/1/id", 4101}}},
        {"another event's comments stay", As::Guest, "event", "index", {{"data_id", "42"}}, {{"/dp_list/0/id", 4201}}},
    });
}

TEST_F(SampleSocialTest, LikesAndFollowsTurnTheShareAndItsCounts) {
    // act_2 "collect" and "follow" each toggle, so a second call takes the like or follow back.
    // Share 100's count goes 2 → 3 → 2, and only the liking member sees is_collect_share 1.
    // Following author 107 shows on that author's share 122 but not on share 101. It adds a sixth
    // follow, and unfollowing brings the list back to five. On the member's own share 301,
    // is_follow_user is −1 and a like is refused. An unknown share still gives return 1, with no
    // item.
    run({
        {"a guest reads the share",
         As::Guest,
         "",
         "share",
         {{"share_id", "100"}, {"act_2", ""}},
         {{"/return", 1},
          {"/item/collect_count", 2},
          {"/item/is_collect_share", 0},
          {"/item/is_follow_user", 0},
          {"/item/user/uid", 107}}},
        {"a guest cannot like it",
         As::Guest,
         "",
         "share",
         {{"share_id", "100"}, {"act_2", "collect"}},
         {{"/return", 0}, {"/item", nullptr}}},
        {"a like",
         As::Member,
         "",
         "share",
         {{"share_id", "100"}, {"act_2", "collect"}},
         {{"/return", 1},
          {"/item/collect_count", 3},
          {"/item/is_collect_share", 1},
          {"/item/collects/0/user_name", "norvi"},
          {"/item/collects/2/user_name", "大卫"}}},
        {"stays on the share",
         As::Member,
         "",
         "share",
         {{"share_id", "100"}, {"act_2", ""}},
         {{"/item/collect_count", 3}, {"/item/is_collect_share", 1}}},
        {"is the member's only",
         As::Guest,
         "",
         "share",
         {{"share_id", "100"}, {"act_2", ""}},
         {{"/item/collect_count", 3}, {"/item/is_collect_share", 0}}},
        {"the next share of the feed is its own",
         As::Member,
         "",
         "share",
         {{"share_id", "101"}, {"act_2", ""}},
         {{"/item/share_id", 101}, {"/item/collect_count", 2}, {"/item/is_collect_share", 0}}},
        {"a like taken back",
         As::Member,
         "",
         "share",
         {{"share_id", "100"}, {"act_2", "collect"}},
         {{"/item/collect_count", 2}, {"/item/is_collect_share", 0}, {"/item/collects/0/user_name", "阿美"}}},
        {"following the author",
         As::Member,
         "",
         "share",
         {{"share_id", "100"}, {"act_2", "follow"}},
         {{"/item/is_follow_user", 1}}},
        {"shows on the author's other shares",
         As::Member,
         "",
         "share",
         {{"share_id", "122"}, {"act_2", ""}},
         {{"/item/is_follow_user", 1}, {"/item/user/uid", 107}}},
        {"not on another author's",
         As::Member,
         "",
         "share",
         {{"share_id", "101"}, {"act_2", ""}},
         {{"/item/is_follow_user", 0}}},
        {"and first among the follows",
         As::Member,
         "",
         "followlist",
         {{"uid", "101"}, {"page", "1"}},
         {{"/item/0/uid", 107}, {"/item/0/user_name", "小林"}, {"/item/0/is_follow", 1}, {"/item/5/uid", 109}}},
        {"in the social home's count", As::Member, "", "login", json::object(), {{"/home_user/follows", 6}}},
        {"and the author's fans", As::Guest, "", "u", {{"uid", "107"}, {"page", "1"}}, {{"/home_user/fans", 47}}},
        {"unfollowed",
         As::Member,
         "",
         "share",
         {{"share_id", "100"}, {"act_2", "follow"}},
         {{"/item/is_follow_user", 0}}},
        {"off the follows",
         As::Member,
         "",
         "followlist",
         {{"uid", "101"}, {"page", "1"}},
         {{"/item/0/uid", 12}, {"/item/5", nullptr}}},
        {"the member's own share",
         As::Member,
         "",
         "share",
         {{"share_id", "301"}, {"act_2", ""}},
         {{"/item/is_follow_user", -1}, {"/item/content", "周末的火锅[微笑]，和@lily: 一起吃的"}}},
        {"cannot be liked by the member",
         As::Member,
         "",
         "share",
         {{"share_id", "301"}, {"act_2", "collect"}},
         {{"/return", 0}}},
        {"a reposted share is its own",
         As::Guest,
         "",
         "share",
         {{"share_id", "280"}, {"act_2", ""}},
         {{"/item/content", "新开的咖啡馆"}, {"/item/user/user_name", "lily"}}},
        {"a like on a timeline share",
         As::Member,
         "",
         "share",
         {{"share_id", "401"}, {"act_2", "collect"}},
         {{"/item/collect_count", 10}}},
        {"shows on the timeline",
         As::Member,
         "",
         "ufollow",
         {{"page", "1"}},
         {{"/item/0/share_id", 401}, {"/item/0/collect_count", 10}, {"/item/0/is_collect_share", 1}}},
        {"a share nobody has",
         As::Guest,
         "",
         "share",
         {{"share_id", "9999"}, {"act_2", ""}},
         {{"/return", 1}, {"/item", nullptr}}},
    });
}

TEST_F(SampleSocialTest, MembersPagesAndFollowListsFollowTheState) {
    // A member's page shows three shares per page, so page 1 ends at 303 and page 2 holds 304 and
    // 305, giving page_total 2. Following fan 18 puts that fan first among the follows and raises
    // their fans to 6. Unfollowing 12 keeps 12 first among the fans, with is_follow 0. Following
    // oneself is refused, and darens marks the member's own row −1. The Registered member's follow
    // raises the sample member's fans from 12 to 13.
    run({
        {"the social home",
         As::Member,
         "",
         "login",
         json::object(),
         {{"/return", 1},
          {"/home_user/uid", 101},
          {"/home_user/fans", 12},
          {"/home_user/photos", 8},
          {"/home_user/favs", 23},
          {"/home_user/follows", 5}}},
        {"the member's page agrees",
         As::Member,
         "",
         "u",
         {{"uid", "101"}, {"page", "1"}, {"act_2", ""}},
         {{"/return", 1},
          {"/home_user/fans", 12},
          {"/home_user/photos", 8},
          {"/home_user/favs", 23},
          {"/home_user/follows", 5},
          {"/home_user/bfavs", 27},
          {"/item/0/share_id", 301},
          {"/item/2/share_id", 303},
          {"/page/page_total", 2}}},
        {"its second page",
         As::Member,
         "",
         "u",
         {{"uid", "101"}, {"page", "2"}},
         {{"/item/0/share_id", 304}, {"/item/1/share_id", 305}, {"/item/2", nullptr}}},
        {"another member's page",
         As::Guest,
         "",
         "u",
         {{"uid", "108"}, {"page", "1"}},
         {{"/home_user/user_name", "lily"},
          {"/item/0/share_id", 401},
          {"/item/1/share_id", 403},
          {"/item/2/share_id", 405}}},
        {"a member without shares",
         As::Guest,
         "",
         "u",
         {{"uid", "18"}, {"page", "1"}},
         {{"/return", 1}, {"/home_user/user_name", "海风"}, {"/item", json::array()}, {"/page/page_total", 0}}},
        {"a member nobody has", As::Guest, "", "u", {{"uid", "9999"}}, {{"/return", 0}}},
        {"a guest has no social home", As::Guest, "", "login", json::object(), {{"/return", 0}}},
        {"following a fan", As::Member, "", "followuser", {{"uid", "18"}}, {{"/return", 1}, {"/is_follow", 1}}},
        {"first among the follows",
         As::Member,
         "",
         "followlist",
         {{"uid", "101"}, {"page", "1"}},
         {{"/item/0/uid", 18}, {"/item/0/introduce", "喜欢拍照"}, {"/item/5/uid", 109}}},
        {"followed among the fans",
         As::Member,
         "",
         "fanslist",
         {{"uid", "101"}, {"page", "1"}},
         {{"/item/1/uid", 18}, {"/item/1/is_follow", 1}, {"/item/2/is_follow", 0}, {"/page/page_total", 2}}},
        {"one more fan of theirs", As::Guest, "", "u", {{"uid", "18"}}, {{"/home_user/fans", 6}}},
        {"unfollowing 阿芳", As::Member, "", "followuser", {{"uid", "12"}}, {{"/is_follow", 0}}},
        {"leaves the follows",
         As::Member,
         "",
         "followlist",
         {{"uid", "101"}, {"page", "1"}},
         {{"/item/0/uid", 18}, {"/item/1/uid", 15}, {"/item/5", nullptr}}},
        {"still a fan, no longer followed",
         As::Member,
         "",
         "fanslist",
         {{"uid", "101"}, {"page", "1"}},
         {{"/item/0/uid", 12}, {"/item/0/is_follow", 0}, {"/item/0/fans", 30}}},
        {"the fans' second page",
         As::Member,
         "",
         "fanslist",
         {{"uid", "101"}, {"page", "2"}},
         {{"/item/0/user_name", "小鱼"}, {"/item/1", nullptr}}},
        {"the member cannot follow themself", As::Member, "", "followuser", {{"uid", "101"}}, {{"/return", 0}}},
        {"nor a guest anyone", As::Guest, "", "followuser", {{"uid", "18"}}, {{"/return", 0}}},
        {"the experts as the member sees them",
         As::Member,
         "",
         "darens",
         json::object(),
         {{"/item/0/uid", 21},
          {"/item/0/is_follow", 1},
          {"/item/2/uid", 101},
          {"/item/2/is_follow", -1},
          {"/item/2/fans", 12}}},
        {"the members nearby as a guest sees them",
         As::Guest,
         "",
         "nearbyuser",
         {{"page", "1"}},
         {{"/item/0/fans", 30}, {"/item/2/fans", 12}}},
        {"a member registered now follows the sample member",
         As::Registered,
         "",
         "followuser",
         {{"uid", "101"}},
         {{"/is_follow", 1}}},
        {"who has one more fan", As::Guest, "", "u", {{"uid", "101"}}, {{"/home_user/fans", 13}}},
        {"the new member's social home",
         As::Registered,
         "",
         "login",
         json::object(),
         {{"/home_user/user_name", "新会员"}, {"/home_user/follows", 1}, {"/home_user/fans", 0}}},
    });
}

TEST_F(SampleSocialTest, EachConversationAndSystemMessageIsItsOwn) {
    // Conversation 41 shows two messages per page. Page 1 stops at index 1 and page 2 holds one
    // message, so it has three in all. Ids 31 and 32 are system messages answered with "msg"
    // rather than "msg_list". An unknown id and "../41" are both refused with status 0.
    run({
        {"a conversation",
         As::Member,
         "",
         "msgview",
         {{"mid", "41"}, {"page", "1"}},
         {{"/status", 1},
          {"/title", "与小王的私信"},
          {"/t_name", "小王"},
          {"/msg_list/0/content", "周末一起去吃老北京火锅吧[笑]"},
          {"/msg_list/2", nullptr},
          {"/page/page_total", 2}}},
        {"its second page",
         As::Member,
         "",
         "msgview",
         {{"mid", "41"}, {"page", "2"}},
         {{"/msg_list/0/content", "上次推荐的毛肚真新鲜"}, {"/msg_list/1", nullptr}}},
        {"another",
         As::Member,
         "",
         "msgview",
         {{"mid", "42"}, {"page", "1"}},
         {{"/title", "与阿美的私信"}, {"/msg_list/0/user_name", "阿美"}, {"/page/page_total", 1}}},
        {"a system message",
         As::Member,
         "",
         "msgview",
         {{"mid", "31"}},
         {{"/msg/message", "<h3>您的订单已发货</h3><p>订单 20261002001 已由商家发出，请留意查收。</p>"},
          {"/msg_list", nullptr}}},
        {"another system message",
         As::Member,
         "",
         "msgview",
         {{"mid", "32"}},
         {{"/title", "欢迎加入分享社区"},
          {"/msg/message", "<h3>欢迎加入分享社区</h3><p>晒出你的美食和好去处，和朋友们一起分享。</p>"}}},
        {"a message nobody has", As::Member, "", "msgview", {{"mid", "99"}}, {{"/status", 0}, {"/msg", nullptr}}},
        {"no path", As::Member, "", "msgview", {{"mid", "../41"}}, {{"/status", 0}}},
    });
}

// A message sent is kept: its conversation shows it where the conversation's order puts it, for both of its
// members, and each member's mailbox leads with that conversation, its count and its newest text.
TEST_F(SampleSocialTest, SentMessagesShowInTheConversationAndTheMailboxes) {
    // Only the side effect of signing in is wanted, and the keys returned are dropped. It brings
    // 新会员 in before a later step sends to that name, and an unknown receiver is refused.
    signedIn(As::Registered, json::object());  // a member the social layer has not met yet
    // Builds a sendmsg Step that must succeed. An empty mid leaves the server to pick the
    // conversation with the named receiver, or to open a new one.
    const auto send = [](const char* what, As as, const char* to, const char* mid, const char* text) {
        return Step{what,
                    as,
                    "",
                    "sendmsg",
                    {{"source", "iPhone客户端"}, {"message", text}, {"user_name", to}, {"mid", mid}},
                    {{"/return", 1}, {"/status", 1}}};
    };
    // Conversation 40 lists oldest first. After the answer it holds 5 messages at 2 per page,
    // split 2, 2 and 1, so the new one stands alone on page 3. The mailbox shows three
    // conversations per page and leads with the one written to last. A row's own side is named
    // "我". A first message to 新会员 opens conversation 44, which the receiver sees with no system
    // messages of the sample member's.
    run({
        send("an answer in the oldest-first conversation", As::Member, "小陈", "40", "周五见 @小陈"),
        {"comes last in it",
         As::Member,
         "",
         "msgview",
         {{"mid", "40"}, {"page", "3"}},
         {{"/msg_list/0/content", "周五见 @小陈"},
          {"/msg_list/0/uid", 101},
          {"/msg_list/0/user_name", "norvi"},
          {"/msg_list/0/parse_user/0/key", "小陈"},
          {"/msg_list/1", nullptr},
          {"/page/page_total", 3}}},
        {"the mailbox leads with it, counted",
         As::Member,
         "",
         "message",
         {{"page", "1"}},
         {{"/msg_list/0/mlid", 40},
          {"/msg_list/0/msg_count", 5},
          {"/msg_list/0/content", "周五见 @小陈"},
          {"/msg_list/0/user_name", "我"},
          {"/msg_list/0/tuser_name", "小陈"},
          {"/msg_list/1/mlid", 41},
          {"/msg_list/1/msg_count", 3},
          {"/msg_list/3", nullptr},
          {"/sys_msgs/0/mid", "31"},
          {"/sys_notices/0/id", "5"},
          {"/page/page_total", 2}}},
        {"the mailbox's second page holds the rest",
         As::Member,
         "",
         "message",
         {{"page", "2"}},
         {{"/msg_list/0/mlid", 43}, {"/msg_list/1", nullptr}, {"/sys_msgs/0/mid", "30"}}},
        send("a message from the write button, to a conversation that has one", As::Member, "小王", "", "好的"),
        {"comes first in the newest-first conversation",
         As::Member,
         "",
         "msgview",
         {{"mid", "41"}, {"page", "1"}},
         {{"/msg_list/0/content", "好的"}, {"/msg_list/1/content", "周末一起去吃老北京火锅吧[笑]"}}},
        {"which leads the mailbox now",
         As::Member,
         "",
         "message",
         {{"page", "1"}},
         {{"/msg_list/0/mlid", 41}, {"/msg_list/0/msg_count", 4}, {"/msg_list/1/mlid", 40}}},
        send("a first message to a member registered now", As::Member, "新会员", "", "欢迎加入"),
        {"opens a conversation in their mailbox, with no system messages of another",
         As::Registered,
         "",
         "message",
         {{"page", "1"}},
         {{"/msg_list/0/mlid", 44},
          {"/msg_list/0/user_name", "norvi"},
          {"/msg_list/0/tuser_name", "我"},
          {"/msg_list/0/content", "欢迎加入"},
          {"/msg_list/0/msg_count", 1},
          {"/msg_list/1", nullptr},
          {"/sys_msgs", json::array()},
          {"/sys_notices/0/id", "5"},
          {"/page/page_total", 1}}},
        {"which they read",
         As::Registered,
         "",
         "msgview",
         {{"mid", "44"}, {"page", "1"}},
         {{"/title", "与norvi的私信"}, {"/t_name", "norvi"}, {"/msg_list/0/content", "欢迎加入"}}},
        send("and answer", As::Registered, "norvi", "44", "谢谢"),
        {"in the sender's mailbox",
         As::Member,
         "",
         "message",
         {{"page", "1"}},
         {{"/msg_list/0/mlid", 44},
          {"/msg_list/0/user_name", "新会员"},
          {"/msg_list/0/tuser_name", "我"},
          {"/msg_list/0/content", "谢谢"},
          {"/msg_list/0/msg_count", 2}}},
        {"and conversation",
         As::Member,
         "",
         "msgview",
         {{"mid", "44"}, {"page", "1"}},
         {{"/title", "与新会员的私信"}, {"/msg_list/1/content", "谢谢"}, {"/msg_list/1/user_name", "新会员"}}},
        {"another member's conversation stays theirs",
         As::Registered,
         "",
         "msgview",
         {{"mid", "41"}, {"page", "1"}},
         {{"/status", 0}, {"/msg_list", nullptr}}},
        {"as it does for a guest", As::Guest, "", "msgview", {{"mid", "44"}}, {{"/status", 0}}},
    });
}

// What a real server refuses is refused with its reason, and nothing of it is kept.
TEST_F(SampleSocialTest, MessagesAreRefusedWithTheirReason) {
    // Builds a sendmsg Step that must be refused with both return and status 0 and the given
    // reason. It sends no "source" key.
    const auto refused = [](const char* what, As as, const char* to, const char* mid, const char* text,
                            const char* why) {
        return Step{what,
                    as,
                    "",
                    "sendmsg",
                    {{"message", text}, {"user_name", to}, {"mid", mid}},
                    {{"/return", 0}, {"/status", 0}, {"/info", why}}};
    };
    run({
        refused("a guest", As::Guest, "小王", "41", "你好", "请先登录"),
        refused("an empty message", As::Member, "小王", "41", "", "请输入私信内容"),
        refused("a blank message", As::Member, "小王", "41", " \n\u3000", "请输入私信内容"),
        refused("no receiver", As::Member, "", "", "你好", "请输入收信人"),
        refused("an unknown receiver", As::Member, "没有这个人", "", "你好", "收信人不存在"),
        refused("the sender themself", As::Member, "norvi", "", "你好", "不能给自己发私信"),
        refused("a system message's id", As::Member, "小王", "31", "你好", "信件不存在"),
        refused("a conversation nobody has", As::Member, "小王", "999", "你好", "信件不存在"),
        refused("no number", As::Member, "小王", "41a", "你好", "信件不存在"),
        refused("another member's conversation", As::Registered, "小王", "41", "你好", "信件不存在"),
        refused("a conversation with someone else", As::Member, "小陈", "41", "你好", "收信人不是这封信件的对方"),
        {"the mailbox is as it was",
         As::Member,
         "",
         "message",
         {{"page", "1"}},
         {{"/msg_list/0/mlid", 41},
          {"/msg_list/0/msg_count", 3},
          {"/msg_list/0/content", "周末一起去吃老北京火锅吧[笑]"},
          {"/msg_list/2/mlid", 43},
          {"/msg_list/2/msg_count", 1}}},
        {"and the conversation", As::Member, "", "msgview", {{"mid", "41"}}, {{"/page/page_total", 2}}},
        {"a guest has no mailbox",
         As::Guest,
         "",
         "message",
         {{"page", "1"}},
         {{"/user_login_status", 0}, {"/msg_list", nullptr}, {"/sys_msgs", nullptr}}},
    });
}

// Every share of the feeds answers its detail from its own record: its author, its text and the share sheet's
// text and link, and the picture the feed shows of it.
TEST_F(SampleSocialTest, EveryShareOffersItsOwnTextAndLink) {
    // Three feeds are read: pages 1 and 2 of the list, and the hot list. A share in two of them
    // would be counted twice but inserted once, so the final size check also requires every share
    // to appear in one feed only.
    std::set<std::string> texts;
    std::size_t shares = 0;
    for (const json& feed : {json{{"page", "1"}}, json{{"page", "2"}}, json{{"is_hot", "1"}}})
        for (const json& thumb : ask("", "sharelist", feed).value("item", json::array())) {
            const std::string id = std::to_string(thumb.value("share_id", 0));
            // A share with no item reads as an empty object. Its checks then fail on empty values
            // rather than throwing.
            const json share = ask("", "share", {{"share_id", id}, {"act_2", ""}}).value("item", json::object());
            SCOPED_TRACE(share.dump());
            ++shares;
            texts.insert(share.value("share_content", ""));
            EXPECT_EQ(share.value("share_ur", ""), std::string(kSampleOrigin) + "html/share/" + id + ".html");
            const std::string author = share.value("user", json::object()).value("user_name", "");
            EXPECT_FALSE(author.empty());
            // rfind at position 0 is a starts-with test. The sheet's text must begin with the
            // author's name and "的分享：".
            EXPECT_EQ(share.value("share_content", "").rfind(author + "的分享：", 0), 0U);
            ASSERT_FALSE(share.value("imgs", json::array()).empty());
            // The detail's first picture is the thumbnail the feed showed for the same share.
            EXPECT_EQ(share["imgs"][0].value("img", ""), thumb.value("img", ""));
        }
    EXPECT_GE(shares, 20U);
    // No two shares offer the same text.
    EXPECT_EQ(texts.size(), shares);
    // These fixed records pin one feed share, one timeline share and the timeline's own link to
    // exact values.
    run({
        {"the second share of the feed",
         As::Guest,
         "",
         "share",
         {{"share_id", "101"}, {"act_2", ""}},
         {{"/item/share_content", "阿美的分享：新开的椰子鸡，汤头清甜 #厦门美食#"},
          {"/item/share_ur", "http://127.0.0.1:9/html/share/101.html"},
          {"/item/user/uid", 22},
          {"/item/parse_events/0/key", "厦门美食"},
          {"/item/comment_count", 3}}},
        {"a share of a timeline",
         As::Guest,
         "",
         "share",
         {{"share_id", "301"}, {"act_2", ""}},
         {{"/item/share_content", "norvi的分享：周末的火锅[微笑]，和@lily: 一起吃的"},
          {"/item/share_ur", "http://127.0.0.1:9/html/share/301.html"}}},
        {"and on the timeline",
         As::Member,
         "",
         "ufollow",
         {{"page", "1"}},
         {{"/item/0/share_ur", "http://127.0.0.1:9/html/share/401.html"}}},
    });
}

// Every entry of the mailbox opens a message of its own: a conversation with the other party, a system message
// under the entry's title.
TEST_F(SampleSocialTest, EveryMailboxEntryOpensItsOwnMessage) {
    std::set<std::string> titles;
    for (const char* page : {"1", "2"}) {
        // Every request signs in anew as the sample member. Page 1 and page 2 of the mailbox are
        // each read once.
        const json mailbox = ask("", "message", signedIn(As::Member, {{"page", page}}));
        for (const json& entry : mailbox.value("msg_list", json::array())) {
            // When the row's "tuser_name" is "我", the member sent last, so the other party is in
            // "user_name". Otherwise the other party is in "tuser_name".
            const std::string party =
                entry.value("tuser_name", "") == "我" ? entry.value("user_name", "") : entry.value("tuser_name", "");
            const json view =
                ask("", "msgview", signedIn(As::Member, {{"mid", std::to_string(entry.value("mlid", 0))}}));
            SCOPED_TRACE(view.dump());
            EXPECT_EQ(view.value("t_name", ""), party);
            EXPECT_FALSE(view.value("msg_list", json::array()).empty());
            titles.insert(view.value("title", ""));
        }
        for (const json& entry : mailbox.value("sys_msgs", json::array())) {
            // System rows carry "mid" as text. The message opened must have the row's title and
            // contain that title in its body.
            const json view = ask("", "msgview", signedIn(As::Member, {{"mid", entry.value("mid", "")}}));
            SCOPED_TRACE(view.dump());
            EXPECT_EQ(view.value("title", ""), entry.value("title", ""));
            ASSERT_TRUE(view.contains("msg"));
            EXPECT_NE(view["msg"].value("message", "").find(entry.value("title", "")), std::string::npos);
        }
    }
    // Across both pages there are four conversation rows, each with a title of its own. System
    // messages do not add to this set.
    EXPECT_EQ(titles.size(), 4U);
}

// Every member the social replies show opens a page of the same member: an avatar leads where its name says.
TEST_F(SampleSocialTest, EveryMemberShownOpensTheirOwnPage) {
    // Pairs are kept in the order found, so repeats are allowed. Ids are read with get<long long>,
    // which throws if a row gives its id as text.
    std::vector<std::pair<long long, std::string>> shown;  // member id, name shown with it
    const auto collect = [&](const json& dict, const char* idKey) {
        // Only objects with both the id key and "user_name" are counted, so rows or members
        // missing either are skipped.
        if (dict.is_object() && dict.contains(idKey) && dict.contains("user_name"))
            shown.emplace_back(dict[idKey].get<long long>(), dict["user_name"].get<std::string>());
    };
    const auto member = [&](json keys) { return signedIn(As::Member, std::move(keys)); };
    const json share = ask("", "share", {{"share_id", "100"}, {"act_2", ""}});
    collect(share["item"]["user"], "uid");
    for (const json& liker : share["item"]["collects"]) collect(liker, "uid");
    // Returns the reply's "item" array, or an empty array when the reply has none.
    const auto items = [&](const char* act, const json& keys) {
        return ask("", act, keys).value("item", json::array());
    };
    for (const char* page : {"1", "2"}) {
        for (const json& reply : items("commentlist", {{"share_id", "100"}, {"page", page}})) collect(reply, "user_id");
        for (const json& comment : items("ucommentlist", member({{"page", page}}))) collect(comment, "uid");
        for (const char* act : {"fanslist", "nearbyuser"})
            for (const json& row : items(act, member({{"uid", "101"}, {"page", page}}))) collect(row, "uid");
        // Share lists carry the author under "user". A reposted share also carries its original
        // author under "relay_share".
        for (const char* act : {"u", "ufollow"})
            for (const json& item : items(act, {{"uid", "101"}, {"page", page}})) {
                collect(item["user"], "uid");
                if (item.contains("relay_share")) collect(item["relay_share"]["user"], "uid");
            }
    }
    // These two lists are read at their default page only.
    for (const char* act : {"followlist", "darens"})
        for (const json& row : items(act, member({{"uid", "101"}}))) collect(row, "uid");
    ASSERT_GT(shown.size(), 20U);
    for (const auto& [uid, name] : shown) {
        // Each id is asked for as a guest. Its page must exist and show the same name the reply
        // showed next to it.
        const json page = ask("", "u", {{"uid", std::to_string(uid)}, {"page", "1"}});
        EXPECT_EQ(page.value("return", 0), 1) << uid << " " << name;
        EXPECT_EQ(page["home_user"].value("user_name", ""), name) << uid;
    }
}

// A mailbox folder with a page that does not parse and a conversation without its file still answers: the
// conversation starts empty, takes a message and counts it.
TEST(SampleMessagesTest, ABrokenMailboxFolderStillKeepsMessages) {
    TempFolder data;
    // The "msgview" folder exists but holds no file for conversation 7.
    std::filesystem::create_directory(data.file("msgview"));
    std::ofstream(data.file("index_message.json"))
        << R"({"page": {"page": 1, "page_total": 2}, "msg_list": [{"mlid": 7, "uid": 1, "user_name": "我",)"
           R"( "tuid": 2, "tuser_name": "阿乙", "content": "在吗", "msg_count": 1}]})";
    // Page 2 of the mailbox is written as text that does not parse.
    std::ofstream(data.file("index_message.page2.json")) << "{not json";
    SampleMessages messages(data.path());
    // me has id 1 and other has id 2, matching the row's "uid" and "tuid".
    const SampleSocialViewer me{1, "甲", ""};
    const SampleSocialViewer other{2, "阿乙", ""};
    // The stored row says msg_count 1, but 0 is reported, so the count follows the conversation,
    // which has no file, rather than the stored number.
    EXPECT_EQ(messages.mailbox(me, 1)["msg_list"][0].value("msg_count", -1), 0);
    // A page that does not parse gives an empty list rather than failing.
    EXPECT_EQ(messages.mailbox(me, 2)["msg_list"], json::array());
    // Conversation 7 opens even with no file behind it.
    ASSERT_TRUE(messages.conversation(7, me, 1));
    // An empty string is what an accepted send returns here.
    EXPECT_EQ(messages.send(me, other, "阿乙", "7", "你好"), "");
    // In the receiver's mailbox the sender is named "甲" and the receiver's own side is "我". The
    // count is 1 after the one message.
    const json row = messages.mailbox(other, 1)["msg_list"][0];
    EXPECT_EQ(row.value("msg_count", 0), 1);
    EXPECT_EQ(row.value("user_name", ""), "甲");
    EXPECT_EQ(row.value("tuser_name", ""), "我");
    // The message sent is now the first message of conversation 7 as the receiver sees it.
    EXPECT_EQ((*messages.conversation(7, other, 1))["msg_list"][0].value("content", ""), "你好");
}

}  // namespace
}  // namespace norvi

#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "SampleMessages.h"

namespace norvi {

// Who asks: a signed-in member as the social layer shows them, or a guest (uid 0).
struct SampleSocialViewer {
    long long uid = 0;
    std::string name;
    std::string avatar;
    bool signedIn() const { return uid != 0; }
};

// One page of a list: `page` (from 1) of `all`, `size` to a page, as {"page": {"page", "page_total"}, KEY: […]}.
// An empty list has no pages (page_total 0).
nlohmann::json sampleListPage(const nlohmann::json& all, long long page, int size, const char* key = "item");
// The members a text mentions ("@name", up to a blank, a colon or the next mark) and its topics ("#topic#"), as
// the token lists of a reply or a message name them ([{"key": …}]).
nlohmann::json sampleMentions(const std::string& text);
nlohmann::json sampleTopics(const std::string& text);
// A reply file of the data folder and its later pages ("<stem>.json", "<stem>.page2.json", …), up to the first
// that is missing; a page that is no object reads as an empty one.
std::vector<nlohmann::json> sampleReplyPages(const std::string& dataDir, const std::string& stem);
// A share's or a message's time when the data writes it "MM-DD hh:mm"; "" for any other ("2小时前", "刚刚").
std::string sampleDatedTime(const nlohmann::json& item);

// The sample social layer's state for the life of one server: its members, whom each follows, the shares with
// their likers and replies, the comments on the signed-in member's shares, the replies on coupons and events, and
// the members' conversations (`messages`).
// Built from the data folder: "social/members.json" (each member's name, picture, introduction, counts and
// follows), the shares of the timelines ("index_share.json", "index_u*.json", "index_ufollow*.json",
// "index_atmelist.json", reposted shares included), the shares only the waterfalls show ("index_sharelist*.json",
// "index_photolist*.json", "index_favlist.json"), each from its record in "social/shares.json" (author, text,
// time) and its picture in the first waterfall that shows it, with the first share's counts, likers and replies
// ("index_commentlist*.json"), and "index_ucommentlist*.json". Every share offers its share sheet its own text
// (`share_content`, else "<author>的分享：<text>") and link (`share_ur`, else "/html/share/<id>.html").
// Counts a member's page shows come from the member's record; those that follows change (a member's fans and
// follows) and those that likes and replies change (a share's) move with them. Requests come on the server's
// threads: every use holds `mutex`.
class SampleSocial {
public:
    explicit SampleSocial(const std::string& dataDir);

    std::mutex mutex;
    const std::string dataDir;
    SampleMessages messages;

    // A signed-in member the data does not know (a member registered while the server runs) joins with no
    // counts, so the member's pages and follows work for them too.
    void join(const SampleSocialViewer& viewer);
    bool knows(long long uid) const { return members_.count(uid) != 0; }
    // The member of that name, as a viewer; nothing when the layer knows none.
    std::optional<SampleSocialViewer> memberNamed(const std::string& name) const;

    // The member as a member page's header and the social home show them (`home_user`); nothing for a member
    // the data does not know. `is_follow` is the viewer's.
    std::optional<nlohmann::json> homeUser(long long uid, const SampleSocialViewer& viewer) const;
    // A member row of the member lists: the member's record, the fan count and the viewer's `is_follow` (1
    // follows, 0 not, -1 the viewer; a guest's row keeps the one it has). A row of a member the data does not
    // know keeps what it has.
    nlohmann::json memberRow(nlohmann::json row, const SampleSocialViewer& viewer) const;
    // Whom a member follows, the latest first; a member's fans, by member id.
    std::vector<long long> follows(long long uid) const;
    std::vector<long long> fans(long long uid) const;
    // Follows the member, or stops following them; false for the viewer themself or a member the data does not
    // know.
    bool toggleFollow(const SampleSocialViewer& viewer, long long uid);

    // The share as the share detail reads it, for the viewer (`is_follow_user`, `is_collect_share`); nothing
    // for a share the data does not have.
    std::optional<nlohmann::json> share(long long shareId, const SampleSocialViewer& viewer);
    enum class Toggle { Done, NoShare, OwnShare };
    Toggle toggleLike(long long shareId, const SampleSocialViewer& viewer);
    Toggle toggleFollowAuthor(long long shareId, const SampleSocialViewer& viewer);
    // The shares of a member, the latest first (shares with the data's "MM-DD hh:mm" times by that time).
    nlohmann::json sharesBy(long long uid, const SampleSocialViewer& viewer) const;
    // Shares of a timeline reply (and the shares they repost) with the counts and states of now.
    void refreshShares(nlohmann::json& items, const SampleSocialViewer& viewer) const;

    // The replies of a share, the latest first.
    nlohmann::json replies(long long shareId) const;
    // A reply of the viewer to a share, or to a reply of it (`parentId`), or to a comment on the member's shares;
    // empty when stored, else why not.
    std::string addReply(const SampleSocialViewer& viewer, long long shareId, long long parentId,
                         const std::string& content);
    // The comments on the member's shares, the latest first.
    const nlohmann::json& commentsOnMe() const { return commentsOnMe_; }
    bool deleteCommentOnMe(long long commentId);

    // Replies on a coupon ("youhui") or an event ("event") that has a detail file; empty when stored, else why
    // not. `putDetailReplies` puts them, the latest first, before the detail's rated comments (`dp_list`).
    std::string addDetailReply(const std::string& kind, long long id, const SampleSocialViewer& viewer,
                               const std::string& content);
    void putDetailReplies(nlohmann::json& detail, const std::string& kind, long long id) const;

private:
    nlohmann::json* storedShare(long long shareId);
    const nlohmann::json* storedShare(long long shareId) const;
    void keepShare(const nlohmann::json& share);
    nlohmann::json forViewer(nlohmann::json share, const SampleSocialViewer& viewer) const;
    int fanCount(long long uid) const;

    std::map<long long, nlohmann::json> members_;
    std::map<long long, std::vector<long long>> follows_;  // the latest first
    std::map<long long, int> fansAtStart_;                 // the fans the data's follows give, per member
    std::map<long long, nlohmann::json> shares_;
    std::vector<long long> shareOrder_;  // the shares of the data, as they come
    // Shares only the waterfalls show: each with its picture there and its record of "social/shares.json".
    struct WaterfallShare {
        nlohmann::json picture;
        nlohmann::json record = nlohmann::json::object();
    };
    std::map<long long, WaterfallShare> waterfallShares_;
    nlohmann::json template_ = nlohmann::json::object();  // the first share, for what their records lack
    nlohmann::json templateReplies_ = nlohmann::json::array();
    std::map<long long, nlohmann::json> replies_;  // by share, the latest first
    nlohmann::json commentsOnMe_ = nlohmann::json::array();
    std::map<std::pair<std::string, long long>, nlohmann::json> detailReplies_;
    long long nextCommentId_ = 1001;
};

}  // namespace norvi

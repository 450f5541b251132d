/*
 * Keeps the sample server's social state in memory. The constructor reads the members, their
 * follows, the timeline shares (with their nested reposts and parents) and the waterfall-only
 * thumbnails from the data folder, and later calls read and change that state. A waterfall-only
 * share stays as a picture plus a record until the non-const storedShare builds a full share from
 * the first timeline share and caches it in shares_. forViewer sets the per-viewer flags on a
 * copy, while likes, follows and replies change the stored data. Fan counts are the record's
 * figure, moved by how far the follows have changed since loading.
 */
#include "SampleSocial.h"

#include <algorithm>
#include <cstdlib>

#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

namespace {

using json = nlohmann::json;

// An id as the data and the requests write it (57 or "57"); 0 for anything else.
long long socialId(const json& dict, const char* key) {
    if (!dict.is_object()) return 0;
    const auto it = dict.find(key);
    if (it == dict.end()) return 0;
    if (it->is_number_integer()) return it->get<long long>();
    // atoll reads the leading digits, so "57" and "57x" both give 57, and a string with no leading
    // number gives 0; a floating-point value such as 57.0 is not an integer and also gives 0.
    if (it->is_string()) return std::atoll(it->get_ref<const std::string&>().c_str());
    return 0;
}

// Counts are read the way ids are, so 3 and "3" both give 3, and a missing key gives 0.
int socialCount(const json& dict, const char* key) { return static_cast<int>(socialId(dict, key)); }

// The keys of a share's author: its "user" when that holds something, else its own (as the client reads them).
const json& authorKeys(const json& share) {
    const auto user = share.find("user");
    // Returns a reference into the share itself, so the share must outlive the result; an empty or
    // non-object "user" falls back to the top-level keys.
    return user != share.end() && user->is_object() && !user->empty() ? *user : share;
}

long long authorOf(const json& share) { return socialId(authorKeys(share), "uid"); }

// What a share offers its share sheet where its data says nothing: "<author>的分享：<text>" and its own page.
void fillShareSheet(json& share) {
    // Only empty fields are filled, so a share sheet written in the data wins; for example, share
    // 57 without a link gets kSamplePlaceholderOrigin followed by "html/share/57.html".
    if (sampleText(share, "share_content").empty())
        share["share_content"] = sampleText(authorKeys(share), "user_name") + "的分享：" + sampleText(share, "content");
    if (sampleText(share, "share_ur").empty())
        share["share_ur"] = std::string(kSamplePlaceholderOrigin) + "html/share/" +
                            std::to_string(socialId(share, "share_id")) + ".html";
}

// A share's nested shares (a repost's original, a reply's parent), when its flag says it carries them.
template <typename Visit>
void eachNested(json& share, Visit visit) {
    // The flag is read like a count, so 1 and "1" both count; a set flag with a missing,
    // non-object or empty nested share visits nothing.
    for (const auto& [flag, key] : {std::pair{"is_relay", "relay_share"}, std::pair{"is_parent", "parent_share"}}) {
        const auto nested = share.find(key);
        if (socialCount(share, flag) == 1 && nested != share.end() && nested->is_object() && !nested->empty())
            visit(*nested);
    }
}

// Where the data's "MM-DD hh:mm" times put a share among a member's shares; other times ("2小时前") are newer.
std::string timeKey(const json& share) {
    const std::string time = sampleDatedTime(share);
    // Undated times map to "~", which sorts above any string that starts with a digit, so the
    // descending sort in sharesBy puts them before every "MM-DD hh:mm" share.
    return time.empty() ? "~" : time;
}

// The items of a reply file and its later pages.
json itemsOf(const std::string& dataDir, const std::string& stem) {
    json all = json::array();
    // Each page's "item" may be one object or an array of them; any other value, or no "item" at
    // all, adds nothing.
    for (const json& file : sampleReplyPages(dataDir, stem)) {
        const auto item = file.find("item");
        if (item == file.end()) continue;
        if (item->is_object()) all.push_back(*item);
        if (item->is_array()) all.insert(all.end(), item->begin(), item->end());
    }
    return all;
}

}  // namespace

std::vector<json> sampleReplyPages(const std::string& dataDir, const std::string& stem) {
    std::vector<json> pages;
    // Page 1 is "<stem>.json" and page n is "<stem>.page<n>.json"; reading stops at the first
    // missing file, or after page 99.
    for (int page = 1; page < 100; ++page) {
        auto file =
            readSampleReplyFile(dataDir + "/" + stem + (page > 1 ? ".page" + std::to_string(page) : "") + ".json");
        if (!file) break;
        pages.push_back(file->is_object() ? std::move(*file) : json::object());
    }
    return pages;
}

std::string sampleDatedTime(const json& item) {
    const std::string time = sampleText(item, "time");
    // Only the shape is checked: "12-31 23:59" has 11 characters, with '-', ' ' and ':' at offsets
    // 2, 5 and 8. Digits are not checked, and no year is kept, so "01-02" sorts below "12-31".
    const bool dated = time.size() == 11 && time[2] == '-' && time[5] == ' ' && time[8] == ':';
    return dated ? time : std::string();
}

json sampleMentions(const std::string& text) {
    json out = json::array();
    // Each search resumes one past the last '@', so "@amy@bob" yields "amy" then "bob", while a
    // lone "@" or "@ " yields nothing.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && std::string(" :@#\n").find(text[end]) == std::string::npos &&
               text.compare(end, 3, "\xEF\xBC\x9A") != 0)  // a full-width colon
            ++end;
        if (end > at + 1) out.push_back({{"key", text.substr(at + 1, end - at - 1)}});
    }
    return out;
}

json sampleTopics(const std::string& text) {
    json out = json::array();
    // Marks pair up in order: "#a# #b#" gives a and b, and "#a#b#" gives only a because the search
    // resumes after the closing mark. "##" adds nothing, and a final unclosed mark is ignored.
    for (std::size_t at = text.find('#'); at != std::string::npos;) {
        const std::size_t end = text.find('#', at + 1);
        if (end == std::string::npos) break;
        if (end > at + 1) out.push_back({{"key", text.substr(at + 1, end - at - 1)}});
        at = text.find('#', end + 1);
    }
    return out;
}

json sampleListPage(const json& all, long long page, int size, const char* key) {
    const long long count = all.is_array() ? static_cast<long long>(all.size()) : 0;
    // Rounds up: 25 items at 10 to a page give page_total 3, and page 3 holds items 20 to 24.
    const long long total = (count + size - 1) / size;
    // A page below 1 becomes 1, and the clamped number is the one reported; a page past the last
    // yields an empty list.
    page = std::max(1LL, page);
    json items = json::array();
    for (long long i = (page - 1) * size; i < std::min(count, page * size); ++i) items.push_back(all[i]);
    return json{{"page", {{"page", page}, {"page_total", total}}}, {key, items}};
}

SampleSocial::SampleSocial(const std::string& dir) : dataDir(dir), messages(dir) {
    const auto directory = readSampleReplyFile(dataDir + "/social/members.json");
    // A missing members file reads as an empty object, so the layer then starts with no members.
    for (const json& member : sampleList(directory.value_or(json::object()), "members")) {
        const long long uid = socialId(member, "uid");
        // Uid 0 is the guest's id, so a member without a usable uid is skipped.
        if (uid == 0) continue;
        json record = member;
        // Follows live only in follows_, so the stored record keeps no list that could go stale;
        // follow ids written as strings are dropped.
        record.erase("follows");
        members_[uid] = record;
        auto& follows = follows_[uid];
        for (const json& followed : sampleList(member, "follows"))
            if (followed.is_number_integer()) follows.push_back(followed.get<long long>());
    }
    // This runs only after every member's follows are loaded, because fans() scans all of
    // follows_; counting inside the first loop would miss follows by members loaded later.
    for (const auto& [uid, member] : members_) fansAtStart_[uid] = static_cast<int>(fans(uid).size());

    // The order of these files sets shareOrder_, and its first share becomes the template for
    // waterfall shares.
    for (const char* stem : {"index_share", "index_u", "index_ufollow", "index_atmelist"})
        for (const json& share : itemsOf(dataDir, stem)) keepShare(share);
    if (!shareOrder_.empty()) {
        template_ = shares_[shareOrder_.front()];
        templateReplies_ = itemsOf(dataDir, "index_commentlist");
        // Only the first share gets the comment list's replies; templateReplies_ keeps them to
        // copy onto waterfall shares.
        replies_[shareOrder_.front()] = templateReplies_;
    }
    // A thumbnail whose share was already kept from a timeline is ignored, and emplace keeps the
    // first waterfall's picture when several show the same share.
    for (const char* stem : {"index_sharelist", "index_sharelist.hot", "index_photolist", "index_favlist"})
        for (const json& thumb : itemsOf(dataDir, stem))
            if (const long long id = socialId(thumb, "share_id"); id != 0 && !shares_.count(id))
                waterfallShares_.emplace(id, WaterfallShare{thumb});
    const auto records = readSampleReplyFile(dataDir + "/social/shares.json");
    // Records in "social/shares.json" apply only to waterfall shares; a record for a timeline
    // share or an unknown id is dropped.
    for (const json& record : sampleList(records.value_or(json::object()), "shares"))
        if (auto it = waterfallShares_.find(socialId(record, "share_id")); it != waterfallShares_.end())
            it->second.record = record;
    commentsOnMe_ = itemsOf(dataDir, "index_ucommentlist");
}

void SampleSocial::keepShare(const json& share) {
    const long long id = socialId(share, "share_id");
    if (id == 0 || !share.is_object()) return;
    // A repeated id keeps its first copy, but its nested shares are still walked, since a later
    // copy may carry nested shares the first did not.
    if (!shares_.count(id)) {
        json kept = share;
        // A "collects" array is guaranteed here so that toggleLike and forViewer can work on every
        // kept share.
        if (!kept.contains("collects") || !kept["collects"].is_array()) kept["collects"] = json::array();
        fillShareSheet(kept);
        shares_[id] = kept;
        shareOrder_.push_back(id);
    }
    // eachNested needs a mutable share, so the const argument is copied; nested shares land in
    // shareOrder_ after the share that holds them.
    json copy = share;
    eachNested(copy, [this](const json& nested) { keepShare(nested); });
}

void SampleSocial::join(const SampleSocialViewer& viewer) {
    // Guests and already-known members change nothing, so repeated calls for the same viewer have
    // no effect.
    if (!viewer.signedIn() || members_.count(viewer.uid)) return;
    members_[viewer.uid] = {{"uid", viewer.uid},
                            {"user_name", viewer.name},
                            {"user_avatar", viewer.avatar},
                            {"introduce", ""},
                            {"fans", 0}};
    // A record with 0 fans and a starting count of 0 make fanCount equal the live number of fans.
    fansAtStart_[viewer.uid] = 0;
}

// The map is walked in ascending uid order, so with duplicate names the lowest uid wins; an empty
// name matches nothing.
std::optional<SampleSocialViewer> SampleSocial::memberNamed(const std::string& name) const {
    for (const auto& [uid, record] : members_)
        if (!name.empty() && sampleText(record, "user_name") == name)
            return SampleSocialViewer{uid, name, sampleText(record, "user_avatar")};
    return std::nullopt;
}

std::vector<long long> SampleSocial::follows(long long uid) const {
    const auto it = follows_.find(uid);
    return it == follows_.end() ? std::vector<long long>() : it->second;
}

std::vector<long long> SampleSocial::fans(long long uid) const {
    // Scans every member's follow list, so the cost grows with the total number of stored follows.
    std::vector<long long> out;
    for (const auto& [member, followed] : follows_)
        if (std::find(followed.begin(), followed.end(), uid) != followed.end()) out.push_back(member);
    return out;
}

int SampleSocial::fanCount(long long uid) const {
    const auto member = members_.find(uid);
    if (member == members_.end()) return 0;
    const auto atStart = fansAtStart_.find(uid);
    // For example, a record saying 120 fans, with 3 fans from the data at load and 4 now, gives
    // 121; the result never drops below 0, and an unknown member has 0.
    const int change = static_cast<int>(fans(uid).size()) - (atStart == fansAtStart_.end() ? 0 : atStart->second);
    return std::max(0, socialCount(member->second, "fans") + change);
}

bool SampleSocial::toggleFollow(const SampleSocialViewer& viewer, long long uid) {
    // The viewer need not be a member; only the followed uid must be known.
    if (!viewer.signedIn() || uid == viewer.uid || !knows(uid)) return false;
    auto& followed = follows_[viewer.uid];
    // An existing follow is removed; a new one goes to the front, which keeps follows_ latest
    // first.
    const auto it = std::find(followed.begin(), followed.end(), uid);
    if (it != followed.end())
        followed.erase(it);
    else
        followed.insert(followed.begin(), uid);
    return true;
}

std::optional<json> SampleSocial::homeUser(long long uid, const SampleSocialViewer& viewer) const {
    const auto member = members_.find(uid);
    if (member == members_.end()) return std::nullopt;
    const json& record = member->second;
    // A guest has uid 0, which never gets a follows_ entry, so the guest's is_follow is 0.
    const auto mine = follows(viewer.uid);
    json user = {{"uid", uid},
                 {"user_name", sampleText(record, "user_name")},
                 {"user_avatar", sampleText(record, "user_avatar")},
                 {"is_follow", std::find(mine.begin(), mine.end(), uid) != mine.end() ? 1 : 0},
                 {"fans", fanCount(uid)},
                 {"follows", static_cast<int>(follows(uid).size())}};
    // These counts come straight from the record and do not move with likes, follows or replies.
    for (const char* count : {"goods", "photos", "collects", "favs", "bfavs"}) user[count] = socialCount(record, count);
    return user;
}

json SampleSocial::memberRow(json row, const SampleSocialViewer& viewer) const {
    const long long uid = socialId(row, "uid");
    const auto member = members_.find(uid);
    if (member == members_.end()) return row;
    // Missing fields are filled from the record and fields the row already has are kept, except
    // fans, which is always replaced by the live count.
    for (const char* key : {"user_name", "user_avatar", "introduce"})
        if (!row.contains(key)) row[key] = sampleText(member->second, key);
    for (const char* key : {"sex", "distance"})
        if (!row.contains(key)) row[key] = 0;
    if (!row.contains("locate_time_format")) row["locate_time_format"] = "";
    row["fans"] = fanCount(uid);
    // A guest follows no one: the data's rows stay as they are written.
    if (!viewer.signedIn() && row.contains("is_follow")) return row;
    const auto mine = follows(viewer.uid);
    // A signed-in viewer's own row gets -1; a guest's row without is_follow reaches this point and
    // gets 0.
    row["is_follow"] = viewer.signedIn() && uid == viewer.uid                   ? -1
                       : std::find(mine.begin(), mine.end(), uid) != mine.end() ? 1
                                                                                : 0;
    return row;
}

const json* SampleSocial::storedShare(long long shareId) const {
    // Sees only shares already in shares_, so const callers such as forViewer and refreshShares
    // miss a waterfall share the non-const overload has not yet built.
    const auto it = shares_.find(shareId);
    return it == shares_.end() ? nullptr : &it->second;
}

json* SampleSocial::storedShare(long long shareId) {
    if (auto it = shares_.find(shareId); it != shares_.end()) return &it->second;
    const auto waterfall = waterfallShares_.find(shareId);
    if (waterfall == waterfallShares_.end()) return nullptr;
    // A share of the waterfalls comes to life from its record and its picture there, with the first share's
    // counts, likers and replies; its author, text, pictures and share sheet are its own.
    const auto& [thumb, record] = waterfall->second;
    // The template's counts, likers and other fields form the base; the fields erased next belong
    // to the share itself and are rebuilt from its record and picture. If no timeline share was
    // loaded, template_ is an empty object.
    json share = template_;
    for (const char* own : {"share_content", "share_ur", "imgs", "parse_expres", "parse_user", "parse_events"})
        share.erase(own);
    share.update(record);
    share["share_id"] = shareId;
    // Without a uid in the record, the template's "user" stays, and with it the template's author.
    if (const long long uid = socialId(record, "uid"); uid != 0) {
        const auto member = members_.find(uid);
        const json none = json::object();
        // An author missing from members_ still gets a user object, with an empty name and
        // picture.
        const json& known = member == members_.end() ? none : member->second;
        share["user"] = {{"uid", uid},
                         {"user_name", sampleText(known, "user_name")},
                         {"user_avatar", sampleText(known, "user_avatar")}};
        // Dropping the top-level uid makes authorKeys read the author from "user".
        share.erase("uid");
    }
    const std::string content = sampleText(share, "content");
    if (!share.contains("parse_user")) share["parse_user"] = sampleMentions(content);
    if (!share.contains("parse_events")) share["parse_events"] = sampleTopics(content);
    if (!share.contains("parse_expres")) share["parse_expres"] = json::array();
    if (!share.contains("imgs")) {
        // The waterfall's picture, 150 points wide in the detail.
        const double width = sampleNumber(thumb, "width");
        const double height = sampleNumber(thumb, "height");
        // For example, a 300×450 thumbnail of share 57 gives one picture with id 571, width 150
        // and height 150*450/300 = 225; a width of 0 gives height 0.
        share["imgs"] = json::array({{{"share_id", shareId},
                                      {"id", shareId * 10 + 1},
                                      {"img_width", width},
                                      {"img_height", height},
                                      {"width", 150},
                                      {"height", width > 0 ? static_cast<int>(150 * height / width) : 0},
                                      {"data_id", 0},
                                      {"img", sampleText(thumb, "img")},
                                      {"type", ""},
                                      {"small_img", sampleText(thumb, "img")}}});
    }
    fillShareSheet(share);
    // replies() finds no entry yet and returns the template replies renumbered to this share;
    // storing them lets later replies add to that list.
    replies_[shareId] = replies(shareId);
    // The built share is cached in shares_, so later lookups take the first branch, but it is not
    // added to shareOrder_, so sharesBy never lists it.
    return &(shares_[shareId] = share);
}

json SampleSocial::forViewer(json share, const SampleSocialViewer& viewer) const {
    const long long author = authorOf(share);
    const auto mine = follows(viewer.uid);
    // 0 for a guest, -1 when the viewer wrote the share, and 1 when the viewer follows its author.
    share["is_follow_user"] = !viewer.signedIn()                                          ? 0
                              : author == viewer.uid                                      ? -1
                              : std::find(mine.begin(), mine.end(), author) != mine.end() ? 1
                                                                                          : 0;
    bool liked = false;
    for (const json& liker : sampleList(share, "collects")) liked = liked || socialId(liker, "uid") == viewer.uid;
    // A guest never counts as a liker, even when a liker with uid 0 is stored.
    share["is_collect_share"] = viewer.signedIn() && liked ? 1 : 0;
    // Each nested share is swapped for its stored version, rendered the same way and recursively,
    // so a repost shows its original's current counts; unknown nested ids stay as written.
    eachNested(share, [&](json& nested) {
        if (const json* stored = storedShare(socialId(nested, "share_id"))) nested = forViewer(*stored, viewer);
    });
    return share;
}

std::optional<json> SampleSocial::share(long long shareId, const SampleSocialViewer& viewer) {
    // This non-const lookup builds a waterfall share the first time it is viewed.
    const json* stored = storedShare(shareId);
    if (!stored) return std::nullopt;
    return forViewer(*stored, viewer);
}

SampleSocial::Toggle SampleSocial::toggleLike(long long shareId, const SampleSocialViewer& viewer) {
    json* share = storedShare(shareId);
    if (!share) return Toggle::NoShare;
    // A guest viewing a share with no author id also lands here, since both ids are 0.
    if (authorOf(*share) == viewer.uid) return Toggle::OwnShare;
    json& likers = (*share)["collects"];
    const auto mine = std::find_if(likers.begin(), likers.end(),
                                   [&](const json& liker) { return socialId(liker, "uid") == viewer.uid; });
    // A like moves collect_count by one and never takes it below 0; a new liker goes to the front
    // of collects.
    const int count = socialCount(*share, "collect_count");
    if (mine != likers.end()) {
        likers.erase(mine);
        (*share)["collect_count"] = std::max(0, count - 1);
    } else {
        likers.insert(likers.begin(),
                      json{{"uid", viewer.uid}, {"user_name", viewer.name}, {"user_avatar", viewer.avatar}});
        (*share)["collect_count"] = count + 1;
    }
    return Toggle::Done;
}

SampleSocial::Toggle SampleSocial::toggleFollowAuthor(long long shareId, const SampleSocialViewer& viewer) {
    const json* share = storedShare(shareId);
    if (!share) return Toggle::NoShare;
    const long long author = authorOf(*share);
    if (author == viewer.uid) return Toggle::OwnShare;
    // A false from toggleFollow (a guest viewer, or an author who is not a member) is reported as
    // NoShare.
    return toggleFollow(viewer, author) ? Toggle::Done : Toggle::NoShare;
}

json SampleSocial::sharesBy(long long uid, const SampleSocialViewer& viewer) const {
    // Walks shareOrder_, so stable_sort keeps the data's order among shares with equal time keys.
    std::vector<json> mine;
    for (long long id : shareOrder_)
        if (authorOf(shares_.at(id)) == uid) mine.push_back(forViewer(shares_.at(id), viewer));
    std::stable_sort(mine.begin(), mine.end(), [](const json& a, const json& b) { return timeKey(a) > timeKey(b); });
    return json(mine);
}

void SampleSocial::refreshShares(json& items, const SampleSocialViewer& viewer) const {
    if (!items.is_array()) return;
    // Items whose share is not stored keep their own data.
    for (json& item : items)
        if (const json* stored = storedShare(socialId(item, "share_id"))) item = forViewer(*stored, viewer);
}

json SampleSocial::replies(long long shareId) const {
    // A stored list wins; otherwise a waterfall share gets the template replies with its own
    // share_id, and any other id gets an empty array.
    if (const auto it = replies_.find(shareId); it != replies_.end()) return it->second;
    if (!waterfallShares_.count(shareId)) return json::array();
    json copies = templateReplies_;
    for (json& reply : copies)
        if (reply.is_object()) reply["share_id"] = shareId;
    return copies;
}

std::string SampleSocial::addReply(const SampleSocialViewer& viewer, long long shareId, long long parentId,
                                   const std::string& content) {
    if (content.empty()) return "请输入评论内容";
    const json* onMe = nullptr;
    // The scan does not stop at a match, so with duplicate comment ids the last one is used; a
    // parentId of 0 never matches.
    for (const json& comment : commentsOnMe_)
        if (parentId != 0 && socialId(comment, "comment_id") == parentId) onMe = &comment;
    // This lookup may build and cache a waterfall share as a side effect.
    json* share = storedShare(shareId);
    if (!share && !onMe) return "分享不存在";
    json shareReplies = replies(shareId);
    // The parent must be one of the share's replies, unless it is a comment on the member's
    // shares.
    if (parentId != 0 && !onMe && std::none_of(shareReplies.begin(), shareReplies.end(), [&](const json& reply) {
            return socialId(reply, "comment_id") == parentId;
        }))
        return "回复的评论不存在";

    // nextCommentId_ is shared with addDetailReply, so ids from both kinds never repeat within one
    // server run. The reply's uid holds the share's author and user_id holds the replier; with no
    // stored share, uid is the viewer's.
    json reply = {{"comment_id", nextCommentId_++},
                  {"share_id", shareId},
                  {"uid", share ? authorOf(*share) : viewer.uid},
                  {"user_id", viewer.uid},
                  {"parent_id", parentId},
                  {"content", content},
                  {"user_name", viewer.name},
                  {"user_avatar", viewer.avatar},
                  {"time", "刚刚"},
                  {"server_code", ""},
                  {"parse_expres", json::array()},
                  {"parse_user", sampleMentions(content)},
                  {"parse_events", sampleTopics(content)}};
    if (share) {
        // The reply goes to the front, so the list stays latest first, and comment_count rises by
        // one.
        shareReplies.insert(shareReplies.begin(), reply);
        replies_[shareId] = shareReplies;
        (*share)["comment_count"] = socialCount(*share, "comment_count") + 1;
    }
    if (onMe) {
        // An answer to a comment on the member's shares is one more comment on that share.
        json comment = reply;
        comment.erase("user_id");
        comment["uid"] = viewer.uid;
        // scontent is read through onMe before the insert, because inserting into commentsOnMe_
        // can move its elements and leave onMe dangling.
        comment["scontent"] = sampleText(*onMe, "scontent");
        commentsOnMe_.insert(commentsOnMe_.begin(), comment);
    }
    return {};
}

bool SampleSocial::deleteCommentOnMe(long long commentId) {
    const auto it = std::find_if(commentsOnMe_.begin(), commentsOnMe_.end(),
                                 [&](const json& comment) { return socialId(comment, "comment_id") == commentId; });
    if (it == commentsOnMe_.end()) return false;
    // The share id is read before erase, which invalidates the iterator.
    const long long shareId = socialId(*it, "share_id");
    commentsOnMe_.erase(it);
    // An answer given here is on its share's replies too.
    if (auto replies = replies_.find(shareId); replies != replies_.end()) {
        json& list = replies->second;
        const auto reply = std::find_if(list.begin(), list.end(),
                                        [&](const json& r) { return socialId(r, "comment_id") == commentId; });
        // comment_count is lowered, clamped at 0, only when the same comment id is among the
        // share's stored replies.
        if (reply != list.end()) {
            list.erase(reply);
            if (json* share = storedShare(shareId))
                (*share)["comment_count"] = std::max(0, socialCount(*share, "comment_count") - 1);
        }
    }
    return true;
}

std::string SampleSocial::addDetailReply(const std::string& kind, long long id, const SampleSocialViewer& viewer,
                                         const std::string& content) {
    const bool coupon = kind == "youhui";
    // Any kind other than "youhui" reads the event folder, but replies are stored under the kind
    // string as given.
    const std::string file = dataDir + (coupon ? "/youhui/" : "/event_index/") + std::to_string(id) + ".json";
    // A non-positive id counts as missing, and no file is read.
    const auto detail = id > 0 ? readSampleReplyFile(file) : std::nullopt;
    // The detail is checked before the content, so an unknown coupon or event is reported even for
    // empty text.
    if (!detail || !detail->contains(coupon ? "youhui_info" : "event_info"))
        return coupon ? "优惠券不存在" : "活动不存在";
    if (content.empty()) return "请输入评论内容";
    json& list = detailReplies_[{kind, id}];
    if (!list.is_array()) list = json::array();
    // The newest reply goes first, and its create_time is today's local date.
    list.insert(list.begin(), json{{"id", nextCommentId_++},
                                   {"user_name", viewer.name},
                                   {"content", content},
                                   {"point", 0},
                                   {"create_time", sampleLocalTime("%Y-%m-%d")},
                                   {"type", kind},
                                   {"data_id", id},
                                   {"images", json::array()},
                                   {"oimages", json::array()}});
    return {};
}

void SampleSocial::putDetailReplies(json& detail, const std::string& kind, long long id) const {
    const auto it = detailReplies_.find({kind, id});
    // With no stored replies, or a detail lacking its info object, the detail is left untouched.
    if (it == detailReplies_.end() || !detail.contains(kind == "youhui" ? "youhui_info" : "event_info")) return;
    json list = it->second;
    // The data's rated comments follow the stored replies.
    for (const json& rated : sampleList(detail, "dp_list")) list.push_back(rated);
    detail["dp_list"] = list;
}

}  // namespace norvi

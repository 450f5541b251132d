/*
 * Registers the social acts on ProtocolRoutes, all answered against one SampleSocial built from
 * the shop's data folder and shared by every handler. Each act goes through SocialRoutes::on,
 * which wraps its reply in answer. answer reads the viewer from the shop's signed-in account under
 * the shop's lock and releases it. It then takes the social lock, joins the viewer into the social
 * layer, refreshes their name and avatar from it, runs the reply and points the reply's addresses
 * at origin(). Member, share and message routes are installed in that order. The coupon and event
 * detail wrappers only take effect when those details' handlers are already registered.
 */
#include "SampleSocialRoutes.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "SampleShop.h"
#include "SampleSocial.h"

namespace norvi {

namespace {

using json = nlohmann::json;
using Social = std::shared_ptr<SampleSocial>;
using Shop = std::shared_ptr<SampleShop>;

// A number the request sends as text or as a number; 0 for anything else.
long long asked(const json& request, const char* key) {
    // Text longer than twelve characters or holding anything but digits gives 0, so atoll never
    // overflows and never sees a sign: "0042" gives 42, "-3" gives 0, "1e3" gives 0.
    const std::string text = sampleText(request, key);
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::atoll(text.c_str());
}

// A missing, bad or zero page becomes 1.
long long askedPage(const json& request) { return std::max(1LL, asked(request, "page")); }

const json kSignInFirst = {{"status", 0}, {"return", 0}, {"info", "请先登录"}, {"user_login_status", 0}};

// Answers a request for the member it is signed in as (a guest: uid 0), under the social state's lock.
template <typename Answer>
json answer(SampleShop& shop, SampleSocial& social, const std::string& origin, const json& request, Answer reply) {
    SampleSocialViewer viewer;
    {
        // The shop's lock is released at the end of this block, before the social lock is taken,
        // so answer never holds both at once.
        std::lock_guard lock(shop.mutex);
        if (const SampleShopAccount* account = shop.signedIn(request)) {
            // The account id is text; atoll turns it into the viewer's uid.
            viewer.uid = std::atoll(account->id().c_str());
            viewer.name = sampleText(account->record, "user_name");
            viewer.avatar = sampleText(account->record, "user_avatar");
        }
    }
    std::lock_guard lock(social.mutex);
    // The viewer is joined before homeUser is asked about them, on every request, guests included.
    social.join(viewer);
    // The member as the social layer knows them.
    if (const auto known = social.homeUser(viewer.uid, viewer); known && viewer.signedIn()) {
        viewer.name = sampleText(*known, "user_name");
        viewer.avatar = sampleText(*known, "user_avatar");
    }
    // The reply runs while the social lock is still held, so it sees and changes the state without
    // other requests interleaving.
    json out = reply(social, viewer);
    pointSampleAddresses(out, origin);
    return out;
}

// The social routes: each act-only request is answered for the member it is signed in as.
struct SocialRoutes {
    ProtocolRoutes& routes;
    Shop shop;
    Social social;
    std::function<std::string()> origin;

    // `reply(state, viewer, request)` answers the act.
    template <typename Reply>
    void on(const char* act, Reply reply) const {
        // The handler copies the shop and social pointers and the origin function, so the state
        // lives as long as the registered handlers do. The empty ctl string registers the act
        // alone.
        routes.on("", act,
                  [shop = shop, social = social, origin = origin, reply](const json& request, const RecordedRequest&) {
                      return answer(
                          *shop, *social, origin(), request,
                          [&](SampleSocial& s, const SampleSocialViewer& viewer) { return reply(s, viewer, request); });
                  });
    }
};

// The reply to a change: `why` empty when it was made.
json changeReply(const std::string& why, const char* done) {
    // An empty reason means success: changeReply("", "操作成功") gives status 1 with that info, and
    // changeReply("不能关注自己", "") gives status 0 with the reason. It is only used after a sign-in
    // check, hence user_login_status 1.
    const int status = why.empty() ? 1 : 0;
    return json{{"status", status}, {"return", status}, {"info", why.empty() ? done : why}, {"user_login_status", 1}};
}

// Page N of a reply file of the data folder ("index_<act>.pageN.json"), or its first page when it has no such page.
json filePage(const std::string& dataDir, const std::string& stem, long long page) {
    std::optional<json> reply;
    // Page 3 of "index_darens" tries "index_darens.page3.json" first, then "index_darens.json";
    // page 1 reads the plain file directly.
    if (page > 1) reply = readSampleReplyFile(dataDir + "/" + stem + ".page" + std::to_string(page) + ".json");
    if (!reply) reply = readSampleReplyFile(dataDir + "/" + stem + ".json");
    // An unreadable file or a file that is not a JSON object becomes a "bad fixture" reply.
    return reply && reply->is_object() ? *reply : json{{"status", 0}, {"info", "bad fixture"}};
}

json memberRows(const SampleSocial& social, const std::vector<long long>& uids, const SampleSocialViewer& viewer) {
    json rows = json::array();
    // Keeps the order of uids, building each row with memberRow from just the uid.
    for (long long uid : uids) rows.push_back(social.memberRow(json{{"uid", uid}}, viewer));
    return rows;
}

void installMemberRoutes(const SocialRoutes& social) {
    social.on("login", [](SampleSocial& s, const SampleSocialViewer& viewer, const json&) {
        if (!viewer.signedIn()) return kSignInFirst;
        return json{
            {"return", 1}, {"info", ""}, {"user_login_status", 1}, {"home_user", *s.homeUser(viewer.uid, viewer)}};
    });
    social.on("u", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        const long long uid = asked(request, "uid");
        const auto home = s.homeUser(uid, viewer);
        if (!home) return json{{"return", 0}, {"info", "会员不存在"}};
        // The member's shares are paged three per page.
        json reply = sampleListPage(s.sharesBy(uid, viewer), askedPage(request), 3);
        reply["return"] = 1;
        reply["home_user"] = *home;
        return reply;
    });
    social.on("followuser", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        if (!viewer.signedIn()) return kSignInFirst;
        const long long uid = asked(request, "uid");
        // A refused toggle is explained by comparing uids: asking for your own uid gives "不能关注自己",
        // anything else "会员不存在".
        if (!s.toggleFollow(viewer, uid)) return changeReply(uid == viewer.uid ? "不能关注自己" : "会员不存在", "");
        json reply = changeReply("", "操作成功");
        const auto mine = s.follows(viewer.uid);
        // is_follow is read back from the follow list after the toggle, so it reports the new
        // state.
        reply["is_follow"] = std::find(mine.begin(), mine.end(), uid) != mine.end() ? 1 : 0;
        return reply;
    });
    // Whom a member follows (the latest first) and who follows them; the member asked for, else the viewer.
    social.on("followlist", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        // A missing or bad uid (0) falls back to the viewer's own.
        const long long uid = asked(request, "uid") ? asked(request, "uid") : viewer.uid;
        // Follows are paged ten per page, fans three per page.
        json reply = sampleListPage(memberRows(s, s.follows(uid), viewer), askedPage(request), 10);
        reply["status"] = 1;
        return reply;
    });
    social.on("fanslist", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        const long long uid = asked(request, "uid") ? asked(request, "uid") : viewer.uid;
        json reply = sampleListPage(memberRows(s, s.fans(uid), viewer), askedPage(request), 3);
        reply["status"] = 1;
        return reply;
    });
    for (const char* act : {"darens", "nearbyuser"}) {
        social.on(act, [act](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
            // The rows come from "index_darens" or "index_nearbyuser" files and are each rebuilt
            // by memberRow for the viewer.
            json reply = filePage(s.dataDir, std::string("index_") + act, askedPage(request));
            if (reply.contains("item") && reply["item"].is_array())
                for (json& row : reply["item"]) row = s.memberRow(row, viewer);
            return reply;
        });
    }
}

void installShareRoutes(const SocialRoutes& social) {
    social.on("share", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        const long long id = asked(request, "share_id");
        const std::string change = sampleText(request, "act_2");
        // Any other act_2, or none, only answers the share.
        if (change == "collect" || change == "follow") {
            if (!viewer.signedIn()) return kSignInFirst;
            const auto done = change == "collect" ? s.toggleLike(id, viewer) : s.toggleFollowAuthor(id, viewer);
            // Only OwnShare is refused; every other toggle outcome falls through to answering the
            // share.
            if (done == SampleSocial::Toggle::OwnShare) return json{{"return", 0}, {"info", "自己都不认识了?"}};
        }
        json reply = {{"return", 1}, {"user_login_status", viewer.signedIn() ? 1 : 0}};
        // No share: the reply carries none, which the detail reports.
        if (auto share = s.share(id, viewer)) reply["item"] = *share;
        return reply;
    });
    social.on("commentlist", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        // A missing share_id asks for share 0's replies; two per page.
        json reply = sampleListPage(s.replies(asked(request, "share_id")), askedPage(request), 2);
        reply["return"] = 1;
        reply["user_login_status"] = viewer.signedIn() ? 1 : 0;
        return reply;
    });
    social.on("addcomment", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        if (!viewer.signedIn()) return kSignInFirst;
        return changeReply(
            s.addReply(viewer, asked(request, "share_id"), asked(request, "parent_id"), sampleText(request, "content")),
            "评论成功");
    });
    for (const auto& [act, kind, key] :
         {std::tuple{"save_youhui_comment", "youhui", "yh_id"}, std::tuple{"addeventcomment", "event", "event_id"}}) {
        // kind is copied into a string, while key stays a pointer to its literal.
        social.on(act, [kind = std::string(kind), key = key](SampleSocial& s, const SampleSocialViewer& viewer,
                                                             const json& request) {
            if (!viewer.signedIn()) return kSignInFirst;
            return changeReply(s.addDetailReply(kind, asked(request, key), viewer, sampleText(request, "content")),
                               "评论成功");
        });
    }
    social.on("ucommentlist", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        // A guest gets an empty page rather than a refusal.
        json reply = sampleListPage(viewer.signedIn() ? s.commentsOnMe() : json::array(), askedPage(request), 3);
        reply["user_login_status"] = viewer.signedIn() ? 1 : 0;
        return reply;
    });
    social.on("delcomment", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        if (!viewer.signedIn()) return kSignInFirst;
        return s.deleteCommentOnMe(asked(request, "id")) ? changeReply("", "删除成功") : changeReply("删除失败", "");
    });
    // The timelines from their files, their shares as they are now.
    for (const char* act : {"ufollow", "atmelist"}) {
        social.on(act, [act](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
            json reply = filePage(s.dataDir, std::string("index_") + act, askedPage(request));
            // The file's items are updated in place with the shares' current counts.
            if (reply.contains("item")) s.refreshShares(reply["item"], viewer);
            return reply;
        });
    }
    // The coupon's and the event's detail show the replies given to them first among their comments.
    for (const auto& [ctl, kind] : {std::pair{"youhui", "youhui"}, std::pair{"event", "event"}}) {
        // The detail handler is looked up at install time, so it must be registered before this
        // runs; without one, nothing is wrapped.
        const ProtocolRoutes::Handler detail = social.routes.handler(ctl, "index");
        if (!detail) continue;
        social.routes.on(ctl, "index",
                         [detail, state = social.social, kind = std::string(kind)](const json& request,
                                                                                   const RecordedRequest& recorded) {
                             // The wrapped handler answers first. Only after that is the social
                             // lock taken, and the stored replies for data_id are put into its
                             // reply. This path skips answer, so no viewer is built here.
                             json reply = detail(request, recorded);
                             std::lock_guard lock(state->mutex);
                             state->putDetailReplies(reply, kind, asked(request, "data_id"));
                             return reply;
                         });
    }
}

// A system message ("msg") of "msgview/<mid>.json", or a conversation file the mailbox does not name, paged.
json messageFileReply(const std::string& dataDir, long long mid, long long page) {
    const auto file =
        mid > 0 ? readSampleReplyFile(dataDir + "/msgview/" + std::to_string(mid) + ".json") : std::nullopt;
    if (!file || !file->is_object() || (!file->contains("msg_list") && !file->contains("msg")))
        return json{{"status", 0}, {"info", "信件不存在"}};
    json reply = {{"status", 1}, {"title", sampleText(*file, "title")}};
    // A file with "msg" is answered as a single system message even if it also has "msg_list".
    if (file->contains("msg")) {
        reply["msg"] = (*file)["msg"];
        return reply;
    }
    const long long given = asked(*file, "page_size");
    // page_size defaults to 10 when missing or 0 and is capped at 100: a page_size of "500" pages
    // 100 rows.
    const int size = given > 0 ? static_cast<int>(std::min(given, 100LL)) : 10;
    reply.update(sampleListPage((*file)["msg_list"], page, size, "msg_list"));
    reply["t_name"] = sampleText(*file, "t_name");
    return reply;
}

// The receiver a message names: a member of the social layer, else an account of the shop (a member registered
// while the server runs), who then joins the layer. Takes the shop's lock under the social one.
std::optional<SampleSocialViewer> receiverNamed(SampleShop& shop, SampleSocial& social, const std::string& name) {
    // Members the social layer knows come first; the shop is only asked for other names.
    if (auto member = social.memberNamed(name)) return member;
    SampleSocialViewer found;
    {
        std::lock_guard lock(shop.mutex);
        const SampleShopAccount* account = name.empty() ? nullptr : shop.named(name);
        // An empty name, or an account whose user_name is not exactly the name asked for, gives no
        // receiver.
        if (!account || sampleText(account->record, "user_name") != name) return std::nullopt;
        found = {std::atoll(account->id().c_str()), name, sampleText(account->record, "user_avatar")};
    }
    // Joining happens after the shop's lock is released; the caller already holds the social lock.
    social.join(found);
    return found;
}

void installMessageRoutes(const SocialRoutes& social) {
    social.on("message", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        if (!viewer.signedIn()) return kSignInFirst;
        json reply = s.messages.mailbox(viewer, askedPage(request));
        reply["user_login_status"] = 1;
        return reply;
    });
    social.on("msgview", [](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        const long long mid = asked(request, "mid");
        // Any mid that is not a known conversation is looked up as a message file.
        if (!s.messages.isConversation(mid)) return messageFileReply(s.dataDir, mid, askedPage(request));
        auto reply = s.messages.conversation(mid, viewer, askedPage(request));
        return reply ? *reply : json{{"status", 0}, {"info", "信件不存在"}};
    });
    // Captures the shop pointer, which receiverNamed needs to find members registered in the shop.
    social.on("sendmsg", [shop = social.shop](SampleSocial& s, const SampleSocialViewer& viewer, const json& request) {
        if (!viewer.signedIn()) return kSignInFirst;
        const std::string name = sampleText(request, "user_name");
        // The receiver may be empty; send gets the typed name and the conversation mid as text
        // alongside it.
        return changeReply(s.messages.send(viewer, receiverNamed(*shop, s, name), name, sampleText(request, "mid"),
                                           sampleText(request, "message")),
                           "发送成功");
    });
}

}  // namespace

void installSampleSocialRoutes(ProtocolRoutes& routes, const Shop& shop, std::function<std::string()> origin) {
    // Each call builds a fresh SampleSocial, shared by every handler installed below.
    const SocialRoutes social{routes, shop, std::make_shared<SampleSocial>(shop->dataDir), origin};
    installMemberRoutes(social);
    installShareRoutes(social);
    installMessageRoutes(social);
}

}  // namespace norvi

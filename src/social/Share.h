#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "social/Collect.h"
#include "social/ShareItem.h"
#include "widgets/Parse.h"

namespace norvi {

// One photo share: its author, text (emoticon codes, mentions and topics inline, with the token lists that
// mark them), counters, pictures, likers and, for a repost, the share it reposts.
//
// The author comes from a non-empty "user" dictionary when the reply has one, else from the share's own
// keys. A reposted or parent share is read only when its flag is 1 and its dictionary is non-empty; it
// follows the same rules, so it may nest again. The link for the share targets is sent as "share_ur".
class Share {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t share_id() const { return share_id_; }
    void setShare_id(std::int32_t v) { share_id_ = v; }
    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    // 1: the member signed in follows the author; -1: the author is that member; else not followed.
    std::int32_t is_follow_user() const { return is_follow_user_; }
    void setIs_follow_user(std::int32_t v) { is_follow_user_ = v; }
    std::int32_t is_collect() const { return is_collect_; }
    void setIs_collect(std::int32_t v) { is_collect_ = v; }
    std::int32_t collect_count() const { return collect_count_; }
    void setCollect_count(std::int32_t v) { collect_count_ = v; }
    std::int32_t comment_count() const { return comment_count_; }
    void setComment_count(std::int32_t v) { comment_count_ = v; }
    std::int32_t relay_count() const { return relay_count_; }
    void setRelay_count(std::int32_t v) { relay_count_ = v; }
    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    const std::string& user_avatar() const { return user_avatar_; }
    void setUser_avatar(std::string v) { user_avatar_ = std::move(v); }
    const std::string& content() const { return content_; }
    void setContent(std::string v) { content_ = std::move(v); }
    const std::string& time() const { return time_; }
    void setTime(std::string v) { time_ = std::move(v); }
    const std::string& url() const { return url_; }
    void setUrl(std::string v) { url_ = std::move(v); }
    const std::string& source() const { return source_; }
    void setSource(std::string v) { source_ = std::move(v); }
    const std::string& share_content() const { return share_content_; }
    void setShare_content(std::string v) { share_content_ = std::move(v); }
    const std::string& share_url() const { return share_url_; }
    void setShare_url(std::string v) { share_url_ = std::move(v); }
    // The pictures, in the reply's order (elements that are not dictionaries are left out).
    const std::vector<ShareItem>& imgslist() const { return imgslist_; }
    void setImgslist(std::vector<ShareItem> v) { imgslist_ = std::move(v); }
    const std::vector<Collect>& collectlist() const { return collectlist_; }
    void setCollectlist(std::vector<Collect> v) { collectlist_ = std::move(v); }
    const std::vector<Parse>& parse_expres() const { return parse_expres_; }
    void setParse_expres(std::vector<Parse> v) { parse_expres_ = std::move(v); }
    const std::vector<Parse>& parse_user() const { return parse_user_; }
    void setParse_user(std::vector<Parse> v) { parse_user_ = std::move(v); }
    const std::vector<Parse>& parse_events() const { return parse_events_; }
    void setParse_events(std::vector<Parse> v) { parse_events_ = std::move(v); }
    std::int32_t is_relay() const { return is_relay_; }
    void setIs_relay(std::int32_t v) { is_relay_ = v; }
    std::int32_t is_parent() const { return is_parent_; }
    void setIs_parent(std::int32_t v) { is_parent_ = v; }
    // Null unless the share reposts one.
    const std::shared_ptr<Share>& relay_share() const { return relay_share_; }
    void setRelay_share(std::shared_ptr<Share> v) { relay_share_ = std::move(v); }
    const std::shared_ptr<Share>& parent_share() const { return parent_share_; }
    void setParent_share(std::shared_ptr<Share> v) { parent_share_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t share_id_ = 0;
    std::int32_t uid_ = 0;
    std::int32_t is_follow_user_ = 0;
    std::int32_t is_collect_ = 0;
    std::int32_t collect_count_ = 0;
    std::int32_t comment_count_ = 0;
    std::int32_t relay_count_ = 0;
    std::string user_name_;
    std::string user_avatar_;
    std::string content_;
    std::string time_;
    std::string url_;
    std::string source_;
    std::string share_content_;
    std::string share_url_;
    std::vector<ShareItem> imgslist_;
    std::vector<Collect> collectlist_;
    std::vector<Parse> parse_expres_;
    std::vector<Parse> parse_user_;
    std::vector<Parse> parse_events_;
    std::int32_t is_relay_ = 0;
    std::int32_t is_parent_ = 0;
    std::shared_ptr<Share> relay_share_;
    std::shared_ptr<Share> parent_share_;
};

}  // namespace norvi

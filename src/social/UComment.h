#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "widgets/Parse.h"

namespace norvi {

// A comment another member left on one of the signed-in member's shares: the commenter, the comment with its
// markup tokens, and the text of the share it answers (`scontent`). Missing keys read as "" and 0.
class UComment {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t comment_id() const { return comment_id_; }
    void setComment_id(std::int32_t v) { comment_id_ = v; }
    std::int32_t share_id() const { return share_id_; }
    void setShare_id(std::int32_t v) { share_id_ = v; }
    // The commenter.
    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    std::int32_t parent_id() const { return parent_id_; }
    void setParent_id(std::int32_t v) { parent_id_ = v; }
    const std::string& content() const { return content_; }
    void setContent(std::string v) { content_ = std::move(v); }
    // The commented share's text.
    const std::string& scontent() const { return scontent_; }
    void setScontent(std::string v) { scontent_ = std::move(v); }
    const std::string& server_code() const { return server_code_; }
    void setServer_code(std::string v) { server_code_ = std::move(v); }
    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    const std::string& user_avatar() const { return user_avatar_; }
    void setUser_avatar(std::string v) { user_avatar_ = std::move(v); }
    // Shown as sent.
    const std::string& time() const { return time_; }
    void setTime(std::string v) { time_ = std::move(v); }
    const std::vector<Parse>& parse_expres() const { return parse_expres_; }
    void setParse_expres(std::vector<Parse> v) { parse_expres_ = std::move(v); }
    const std::vector<Parse>& parse_user() const { return parse_user_; }
    void setParse_user(std::vector<Parse> v) { parse_user_ = std::move(v); }
    const std::vector<Parse>& parse_events() const { return parse_events_; }
    void setParse_events(std::vector<Parse> v) { parse_events_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t comment_id_ = 0;
    std::int32_t share_id_ = 0;
    std::int32_t uid_ = 0;
    std::int32_t parent_id_ = 0;
    std::string content_;
    std::string scontent_;
    std::string server_code_;
    std::string user_name_;
    std::string user_avatar_;
    std::string time_;
    std::vector<Parse> parse_expres_;
    std::vector<Parse> parse_user_;
    std::vector<Parse> parse_events_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "widgets/Parse.h"

namespace norvi {

// One reply on a share: its author, its text with emoticon codes, mentions and topics inline, and the token
// lists that mark them. Every key is read from the reply's own dictionary.
class Comment {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t comment_id() const { return comment_id_; }
    void setComment_id(std::int32_t v) { comment_id_ = v; }
    std::int32_t share_id() const { return share_id_; }
    void setShare_id(std::int32_t v) { share_id_ = v; }
    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    // The author's member id (opens the author's page).
    std::int32_t user_id() const { return user_id_; }
    void setUser_id(std::int32_t v) { user_id_ = v; }
    std::int32_t parent_id() const { return parent_id_; }
    void setParent_id(std::int32_t v) { parent_id_ = v; }
    const std::string& content() const { return content_; }
    void setContent(std::string v) { content_ = std::move(v); }
    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    const std::string& server_code() const { return server_code_; }
    void setServer_code(std::string v) { server_code_ = std::move(v); }
    const std::string& user_avatar() const { return user_avatar_; }
    void setUser_avatar(std::string v) { user_avatar_ = std::move(v); }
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
    std::int32_t user_id_ = 0;
    std::int32_t parent_id_ = 0;
    std::string content_;
    std::string user_name_;
    std::string server_code_;
    std::string user_avatar_;
    std::string time_;
    std::vector<Parse> parse_expres_;
    std::vector<Parse> parse_user_;
    std::vector<Parse> parse_events_;
};

}  // namespace norvi

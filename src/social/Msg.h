#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "widgets/Parse.h"

namespace norvi {

// One mailbox entry, or one message of a conversation: a system message ("sys_msgs"), a site notice
// ("sys_notices") or a private conversation ("msg_list"), named after the reply list it came from. The list
// also says which key holds the entry's id: "mid", "id" or "mlid". Missing or null keys read as "" and 0.
class Msg {
public:
    static constexpr const char* kSysMsgs = "sys_msgs";
    static constexpr const char* kSysNotices = "sys_notices";
    static constexpr const char* kMsgList = "msg_list";

    // Fills every field from one element of the reply list `msgType`.
    void setJson(const nlohmann::json& dict, std::string_view msgType);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& msg_type() const { return msg_type_; }
    const std::string& title() const { return title_; }
    // The body with emoticon and mention markup; a notice's is HTML.
    const std::string& content() const { return content_; }
    const std::string& time() const { return time_; }
    // The sender.
    const std::string& user_name() const { return user_name_; }
    const std::string& user_avatar() const { return user_avatar_; }
    const std::string& msg_id() const { return msg_id_; }
    std::int32_t uid() const { return uid_; }
    std::int32_t status() const { return status_; }
    // Messages in the conversation.
    std::int32_t msg_count() const { return msg_count_; }
    // The other party.
    std::int32_t tuid() const { return tuid_; }
    const std::string& tuser_name() const { return tuser_name_; }
    const std::string& tuser_avatar() const { return tuser_avatar_; }
    const std::vector<Parse>& parse_expres() const { return parse_expres_; }
    const std::vector<Parse>& parse_user() const { return parse_user_; }
    const std::vector<Parse>& parse_events() const { return parse_events_; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string msg_type_;
    std::string title_;
    std::string content_;
    std::string time_;
    std::string user_name_;
    std::string user_avatar_;
    std::string msg_id_;
    std::int32_t uid_ = 0;
    std::int32_t status_ = 0;
    std::int32_t msg_count_ = 0;
    std::int32_t tuid_ = 0;
    std::string tuser_name_;
    std::string tuser_avatar_;
    std::vector<Parse> parse_expres_;
    std::vector<Parse> parse_user_;
    std::vector<Parse> parse_events_;
};

// The entries of a reply list as Msg records named after it; elements that are not dictionaries are skipped,
// a missing or null list gives none.
std::vector<std::shared_ptr<Msg>> readMsgList(const nlohmann::json& reply, const char* msgType);

}  // namespace norvi

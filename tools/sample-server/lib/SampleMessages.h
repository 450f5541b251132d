#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace norvi {

struct SampleSocialViewer;

// The members' private conversations and mailboxes for the life of one server. Built from the data folder's
// mailbox ("index_message.json" and its later pages, written for one member, whom its conversation rows call
// "我") and each of its conversations ("msgview/<mlid>.json"). A conversation keeps the order its file has: the
// newest message first when its first message is dated after its last, else last. The data's system messages are
// the mailbox member's; its notices are every member's. Used under the social layer's lock (SampleSocial.h).
class SampleMessages {
public:
    explicit SampleMessages(const std::string& dataDir);

    // Page `page` (from 1) of a member's mailbox, as {"page", "sys_msgs", "sys_notices", "msg_list"}: the system
    // messages and notices of the data's page, then the member's conversations, the one with the latest message
    // first, as many to a page as the data's first page holds. A row names the sender of the conversation's
    // latest message and the other member, the viewer as "我", with the count of its messages.
    nlohmann::json mailbox(const SampleSocialViewer& viewer, long long page) const;
    // A conversation's page as one of its two members reads it ({"title", "t_name", "page", "msg_list"}, the other
    // member named); nothing for anyone else, or for an id that is no conversation.
    std::optional<nlohmann::json> conversation(long long mid, const SampleSocialViewer& viewer, long long page) const;
    bool isConversation(long long mid) const;

    // Keeps a message of `from` to `to` (nothing: no member of that name): in the conversation `mid` names, which
    // must be theirs, or with no `mid` ("" or "0") in theirs, a new one when they have none. Empty when kept, else
    // why not: a blank text, no or an unknown receiver, the sender themself, a conversation that is not theirs.
    std::string send(const SampleSocialViewer& from, const std::optional<SampleSocialViewer>& to,
                     const std::string& toName, const std::string& mid, const std::string& text);

private:
    struct Party {
        long long uid = 0;
        std::string name;
        std::string avatar;
    };
    struct Conversation {
        long long id = 0;
        Party a, b;
        nlohmann::json messages = nlohmann::json::array();
        bool newestFirst = false;
        int pageSize = 10;
        nlohmann::json latest = nlohmann::json::object();  // the message its mailbox row shows
        const Party& other(long long uid) const { return a.uid == uid ? b : a; }
        bool has(long long uid) const { return uid != 0 && (a.uid == uid || b.uid == uid); }
    };

    Conversation* find(long long mid);
    const Conversation* find(long long mid) const;
    nlohmann::json row(const Conversation& conversation, long long viewer) const;

    std::vector<nlohmann::json> sysPages_;     // per data page: its system messages
    std::vector<nlohmann::json> noticePages_;  // per data page: its notices
    long long owner_ = 0;                      // whose mailbox the data is
    int rowsPerPage_ = 10;
    std::vector<Conversation> conversations_;  // the latest message's first
    long long nextId_ = 1;
};

}  // namespace norvi

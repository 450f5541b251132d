/*
 * Holds the private conversations in memory, loaded once from the data folder's mailbox pages and
 * the per-conversation files, then read and extended by requests. The constructor keeps each
 * page's system messages and notices, finds whose mailbox the data is from rows that call a member
 * "我", builds one Conversation per usable row with its messages, and sets the next id past every
 * loaded conversation id, file name and system message id. mailbox and conversation read that
 * state for one viewer, who sees themself as "我" in rows. send adds a message and moves its
 * conversation to the front, so conversations_ stays ordered by latest message.
 */
#include "SampleMessages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "SampleData.h"
#include "SampleShop.h"
#include "SampleSocial.h"

namespace norvi {

namespace {

using json = nlohmann::json;

// Reads the field through sampleNumber and truncates it to an integer; uid, tuid, mlid, mid and
// page_size all go through it.
long long idOf(const json& dict, const char* key) { return static_cast<long long>(sampleNumber(dict, key)); }

// Only blanks, ASCII or ideographic.
bool blank(const std::string& text) {
    // An ASCII blank advances one byte, the three-byte ideographic space advances three, and
    // anything else ends the scan with false. Empty text returns true, so an empty message counts
    // as blank.
    for (std::size_t at = 0; at < text.size();) {
        if (std::string(" \t\r\n").find(text[at]) != std::string::npos) {
            ++at;
        } else if (text.compare(at, 3, "\xE3\x80\x80") == 0) {
            at += 3;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

SampleMessages::SampleMessages(const std::string& dataDir) {
    std::vector<json> rows;
    for (const json& file : sampleReplyPages(dataDir, "index_message")) {
        sysPages_.push_back(sampleList(file, "sys_msgs"));
        noticePages_.push_back(sampleList(file, "sys_notices"));
        const json onPage = sampleList(file, "msg_list");
        // Only the first page's row count sets the mailbox page size; later, possibly shorter
        // pages don't change it, and an empty first page keeps the default 10.
        if (sysPages_.size() == 1 && !onPage.empty()) rowsPerPage_ = static_cast<int>(onPage.size());
        rows.insert(rows.end(), onPage.begin(), onPage.end());
    }
    long long lastId = 0;
    for (const json& row : rows) {
        // Both checks skip once owner_ is set, so the first row naming "我" decides the owner and
        // later rows cannot override it.
        if (owner_ == 0 && sampleText(row, "user_name") == "我") owner_ = idOf(row, "uid");
        if (owner_ == 0 && sampleText(row, "tuser_name") == "我") owner_ = idOf(row, "tuid");
    }
    for (const json& row : rows) {
        Conversation conversation;
        conversation.id = idOf(row, "mlid");
        conversation.a = {idOf(row, "uid"), sampleText(row, "user_name"), sampleText(row, "user_avatar")};
        conversation.b = {idOf(row, "tuid"), sampleText(row, "tuser_name"), sampleText(row, "tuser_avatar")};
        // Rows with no id, a missing member, or an id already loaded are dropped, so for a
        // duplicate mlid the first row wins.
        if (conversation.id <= 0 || conversation.a.uid == 0 || conversation.b.uid == 0 || find(conversation.id))
            continue;
        lastId = std::max(lastId, conversation.id);
        // A missing conversation file reads as an empty object, leaving no messages and the
        // default page size of 10.
        const auto file = readSampleReplyFile(dataDir + "/msgview/" + std::to_string(conversation.id) + ".json");
        const json empty = json::object();
        const json& written = file ? *file : empty;
        conversation.messages = sampleList(written, "msg_list");
        // A file's page size is capped at 100, so 250 becomes 100; a zero, negative or missing
        // size keeps 10.
        if (const long long size = idOf(written, "page_size"); size > 0)
            conversation.pageSize = static_cast<int>(std::min(size, 100LL));
        // The mailbox calls its member "我": the member's name is the one their messages carry.
        for (Party* party : {&conversation.a, &conversation.b}) {
            // A party called "我" is renamed from the first message carrying its uid; with no such
            // message its name stays empty.
            if (party->name != "我") continue;
            party->name.clear();
            for (const json& message : conversation.messages)
                if (idOf(message, "uid") == party->uid && party->name.empty())
                    party->name = sampleText(message, "user_name");
        }
        if (!conversation.messages.empty()) {
            const std::string first = sampleDatedTime(conversation.messages.front());
            const std::string last = sampleDatedTime(conversation.messages.back());
            // The dated times are compared as strings. Equal or empty dates leave the conversation
            // oldest-first, so send appends at the end.
            conversation.newestFirst = !first.empty() && !last.empty() && first > last;
        }
        // The row itself becomes the latest message; msg_count is dropped because row() recounts
        // it from the messages.
        conversation.latest = row;
        conversation.latest.erase("msg_count");
        conversations_.push_back(std::move(conversation));
    }
    // New conversations take ids no message of the data folder has.
    std::error_code error;
    // A missing or unreadable msgview folder sets error and ends the loop without throwing.
    for (std::filesystem::directory_iterator entry(dataDir + "/msgview", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string stem = entry->path().stem().string();
        // Only names of 1 to 11 digits count, which keeps atoll within range; "1234.json" raises
        // lastId to at least 1234 even if no row names it.
        if (!stem.empty() && stem.size() < 12 && stem.find_first_not_of("0123456789") == std::string::npos)
            lastId = std::max(lastId, std::atoll(stem.c_str()));
    }
    // System message ids share the same id space, so a new conversation never takes one of them.
    for (const json& page : sysPages_)
        for (const json& message : page) lastId = std::max(lastId, idOf(message, "mid"));
    nextId_ = lastId + 1;
}

// Linear search by id. The pointer is invalidated when send inserts into conversations_.
SampleMessages::Conversation* SampleMessages::find(long long mid) {
    const auto it = std::find_if(conversations_.begin(), conversations_.end(),
                                 [mid](const Conversation& c) { return c.id == mid; });
    return it == conversations_.end() ? nullptr : &*it;
}

const SampleMessages::Conversation* SampleMessages::find(long long mid) const {
    // The mutable search only reads, so casting away const here changes nothing.
    return const_cast<SampleMessages*>(this)->find(mid);
}

bool SampleMessages::isConversation(long long mid) const { return find(mid) != nullptr; }

// The sender is the party whose uid matches the latest message's uid, falling back to b when
// neither matches; the receiver is the other party.
json SampleMessages::row(const Conversation& conversation, long long viewer) const {
    const long long senderId = idOf(conversation.latest, "uid");
    const Party& sender = conversation.a.uid == senderId ? conversation.a : conversation.b;
    const Party& receiver = conversation.other(sender.uid);
    json out = conversation.latest;
    out["mlid"] = conversation.id;
    out["uid"] = sender.uid;
    // Names and avatars come from the parties rather than the stored message, so a member's
    // current name shows.
    out["user_name"] = sender.uid == viewer ? "我" : sender.name;
    out["user_avatar"] = sender.avatar;
    out["tuid"] = receiver.uid;
    out["tuser_name"] = receiver.uid == viewer ? "我" : receiver.name;
    out["tuser_avatar"] = receiver.avatar;
    out["msg_count"] = static_cast<int>(conversation.messages.size());
    return out;
}

json SampleMessages::mailbox(const SampleSocialViewer& viewer, long long page) const {
    json mine = json::array();
    for (const Conversation& conversation : conversations_)
        if (conversation.has(viewer.uid)) mine.push_back(row(conversation, viewer.uid));
    json reply = sampleListPage(mine, page, rowsPerPage_, "msg_list");
    const bool owner = viewer.uid == owner_;
    long long dataPages = 0;
    for (std::size_t i = 0; i < sysPages_.size(); ++i)
        if (!noticePages_[i].empty() || (owner && !sysPages_[i].empty())) dataPages = static_cast<long long>(i) + 1;
    // sampleListPage settles which page is shown; onData tells whether a data page of that number
    // exists to supply system messages and notices.
    const long long at = reply["page"]["page"].get<long long>();
    const bool onData = at <= static_cast<long long>(sysPages_.size());
    reply["sys_msgs"] = owner && onData ? sysPages_[at - 1] : json::array();
    reply["sys_notices"] = onData ? noticePages_[at - 1] : json::array();
    // The total is the larger of conversation pages and data pages, so a viewer with few
    // conversations can still page through to the notices.
    reply["page"]["page_total"] = std::max(reply["page"]["page_total"].get<long long>(), dataPages);
    reply["status"] = 1;
    return reply;
}

std::optional<json> SampleMessages::conversation(long long mid, const SampleSocialViewer& viewer,
                                                 long long page) const {
    const Conversation* conversation = find(mid);
    // Unknown ids and outsiders both get nothing, so a caller cannot tell one case from the other.
    if (!conversation || !conversation->has(viewer.uid)) return std::nullopt;
    const std::string other = conversation->other(viewer.uid).name;
    json reply = sampleListPage(conversation->messages, page, conversation->pageSize, "msg_list");
    reply["status"] = 1;
    reply["title"] = "与" + other + "的私信";
    reply["t_name"] = other;
    return reply;
}

std::string SampleMessages::send(const SampleSocialViewer& from, const std::optional<SampleSocialViewer>& to,
                                 const std::string& toName, const std::string& mid, const std::string& text) {
    // The checks run in this order: a blank text is reported before a missing name, and an unknown
    // receiver before sending to oneself.
    if (blank(text)) return "请输入私信内容";
    if (toName.empty()) return "请输入收信人";
    if (!to) return "收信人不存在";
    if (to->uid == from.uid) return "不能给自己发私信";
    Conversation* conversation = nullptr;
    if (!mid.empty() && mid != "0") {
        // A mid that is not 1 to 11 digits finds nothing and gets the same answer as a
        // conversation the sender is not in.
        const bool number = mid.size() < 12 && mid.find_first_not_of("0123456789") == std::string::npos;
        conversation = number ? find(std::atoll(mid.c_str())) : nullptr;
        if (!conversation || !conversation->has(from.uid)) return "信件不存在";
        if (!conversation->has(to->uid)) return "收信人不是这封信件的对方";
    } else {
        // With no mid, the first conversation the pair already shares is reused, so two members
        // keep a single conversation.
        const auto theirs = std::find_if(conversations_.begin(), conversations_.end(),
                                         [&](const Conversation& c) { return c.has(from.uid) && c.has(to->uid); });
        if (theirs != conversations_.end()) conversation = &*theirs;
    }
    if (!conversation) {
        Conversation fresh;
        // The id continues past every loaded id. Front placement fits because this conversation is
        // about to hold the latest message.
        fresh.id = nextId_++;
        fresh.a = {from.uid, from.name, from.avatar};
        fresh.b = {to->uid, to->name, to->avatar};
        conversations_.insert(conversations_.begin(), std::move(fresh));
        conversation = &conversations_.front();
    }
    // Each member as the social layer knows them now.
    for (Party* party : {&conversation->a, &conversation->b}) {
        // The party that is not the sender must be the receiver, since the conversation holds
        // both.
        const SampleSocialViewer& now = party->uid == from.uid ? from : *to;
        // An empty name or avatar from the social layer keeps what the conversation already had.
        if (!now.name.empty()) party->name = now.name;
        if (!now.avatar.empty()) party->avatar = now.avatar;
    }
    const json message = {{"mlid", conversation->id},
                          {"uid", from.uid},
                          {"user_name", from.name},
                          {"user_avatar", from.avatar},
                          {"content", text},
                          {"time", sampleLocalTime("%m-%d %H:%M")},
                          {"parse_expres", json::array()},
                          {"parse_user", sampleMentions(text)},
                          {"parse_events", sampleTopics(text)}};
    json& messages = conversation->messages;
    // Newest-first conversations take the message at the front and others at the end, matching
    // their file's order.
    messages.insert(conversation->newestFirst ? messages.begin() : messages.end(), message);
    conversation->latest = message;
    conversation->latest["status"] = 0;
    // The conversation with the latest message leads the mailbox.
    const auto at = conversations_.begin() + (conversation - conversations_.data());
    std::rotate(conversations_.begin(), at, at + 1);
    return {};
}

}  // namespace norvi

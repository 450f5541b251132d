/*
 * Reads mailbox entries from one of three reply lists. The list's name decides both msg_type and
 * the key that holds the id, so setJson must be given the name of the list the element came from.
 */
#include "social/Msg.h"

#include "core/RecordFields.h"

namespace norvi {

namespace {

// Which key holds the id in each reply list.
const char* msgIdKey(std::string_view msgType) {
    if (msgType == Msg::kSysMsgs) return "mid";
    if (msgType == Msg::kSysNotices) return "id";
    if (msgType == Msg::kMsgList) return "mlid";
    // Any other list name gives no key, and setJson then leaves msg_id empty.
    return nullptr;
}

}  // namespace

// msg_type and msg_id are ownFields, filled by setJson itself and not from same-named keys; the
// three parse lists are read through readParseList.
constexpr auto Msg::fields() {
    using R = Msg;
    return std::tuple{
        ownField("msg_type", &R::msg_type_),
        field("title", &R::title_),
        field("content", &R::content_),
        field("time", &R::time_),
        field("user_name", &R::user_name_),
        field("user_avatar", &R::user_avatar_),
        ownField("msg_id", &R::msg_id_),
        field("uid", &R::uid_),
        field("status", &R::status_),
        field("msg_count", &R::msg_count_),
        field("tuid", &R::tuid_),
        field("tuser_name", &R::tuser_name_),
        field("tuser_avatar", &R::tuser_avatar_),
        field("parse_expres", &R::parse_expres_, readParseList),
        field("parse_user", &R::parse_user_, readParseList),
        field("parse_events", &R::parse_events_, readParseList),
    };
}

void Msg::setJson(const nlohmann::json& dict, std::string_view msgType) {
    msg_type_ = std::string(msgType);
    readFields(*this, dict, fields());
    // The id is read after readFields, from the list's own key: "mid" for sys_msgs, "id" for
    // sys_notices, "mlid" for msg_list.
    const char* idKey = msgIdKey(msgType);
    msg_id_ = idKey ? toString(dict, idKey) : std::string();
}

std::string Msg::describe() const { return describeFields("Msg", *this, fields()); }

std::vector<std::shared_ptr<Msg>> readMsgList(const nlohmann::json& reply, const char* msgType) {
    std::vector<std::shared_ptr<Msg>> out;
    if (!reply.is_object()) return out;
    const auto it = reply.find(msgType);
    if (it == reply.end() || !it->is_array()) return out;
    for (const auto& element : *it) {
        // Non-dictionary elements are skipped, so a list holding one dictionary and the number 3
        // gives one Msg.
        if (!element.is_object()) continue;
        auto msg = std::make_shared<Msg>();
        msg->setJson(element, msgType);
        out.push_back(std::move(msg));
    }
    return out;
}

}  // namespace norvi

/*
 * Reads a Share from a reply dictionary through one field table that both setJson and describe
 * walk, so a field added to the table appears in both. Most fields read their own key directly.
 * The author's id, name and avatar go through authorOf. The two nested shares go through
 * readNestedShare, which builds a fresh Share and calls setJson on it, so nesting recurses.
 */
#include "social/Share.h"

#include "core/RecordFields.h"

namespace norvi {

namespace {

// A dictionary with at least one entry under the key, or nothing.
const nlohmann::json* nonEmptyObject(const nlohmann::json& dict, std::string_view key) {
    // A dictionary that is not an object, such as null or an array, yields nothing, and authorOf
    // then falls back to the dictionary itself.
    if (!dict.is_object()) return nullptr;
    const auto it = dict.find(key);
    // An empty "user" counts as absent: {"user":{}, "uid":5} reads uid 5 from the share's own
    // keys.
    return it != dict.end() && it->is_object() && !it->empty() ? &*it : nullptr;
}

// The author's keys live in a non-empty "user" dictionary when the reply has one, else beside the share's own.
const nlohmann::json& authorOf(const nlohmann::json& dict) {
    const nlohmann::json* user = nonEmptyObject(dict, "user");
    return user ? *user : dict;
}

void readAuthorId(const nlohmann::json& dict, std::string_view key, std::int32_t& value) {
    value = toInt(authorOf(dict), key);
}

void readAuthorText(const nlohmann::json& dict, std::string_view key, std::string& value) {
    value = toString(authorOf(dict), key);
}

// A nested share comes only with its flag at 1 ("relay_share" with "is_relay", "parent_share" with "is_parent").
void readNestedShare(const nlohmann::json& dict, std::string_view key, std::shared_ptr<Share>& value) {
    // Cleared first, so reading a reply into an existing Share drops a nested share that the new
    // reply lacks.
    value.reset();
    // Any key other than "relay_share" uses "is_parent"; only the table's two nested keys are
    // passed in here.
    const char* flag = key == "relay_share" ? "is_relay" : "is_parent";
    // For example, "is_relay" 0 together with a full "relay_share" dictionary still leaves
    // relay_share null.
    if (toInt(dict, flag) != 1) return;
    if (const nlohmann::json* nested = nonEmptyObject(dict, key)) {
        value = std::make_shared<Share>();
        value->setJson(*nested);
    }
}

}  // namespace

constexpr auto Share::fields() {
    using R = Share;
    return std::tuple{
        field("share_id", &R::share_id_),
        field("uid", &R::uid_, readAuthorId),
        field("is_follow_user", &R::is_follow_user_),
        field("is_collect_share", &R::is_collect_),
        field("collect_count", &R::collect_count_),
        field("comment_count", &R::comment_count_),
        field("relay_count", &R::relay_count_),
        field("user_name", &R::user_name_, readAuthorText),
        field("user_avatar", &R::user_avatar_, readAuthorText),
        field("content", &R::content_),
        field("time", &R::time_),
        field("url", &R::url_),
        field("source", &R::source_),
        field("share_content", &R::share_content_),
        field("share_ur", &R::share_url_),
        field("imgs", &R::imgslist_),
        field("collects", &R::collectlist_),
        field("parse_expres", &R::parse_expres_, readParseList),
        field("parse_user", &R::parse_user_, readParseList),
        field("parse_events", &R::parse_events_, readParseList),
        field("is_relay", &R::is_relay_),
        field("is_parent", &R::is_parent_),
        field("relay_share", &R::relay_share_, readNestedShare),
        field("parent_share", &R::parent_share_, readNestedShare),
    };
}

void Share::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string Share::describe() const { return describeFields("Share", *this, fields()); }

}  // namespace norvi

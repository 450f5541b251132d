/*
 * Binds each of the member row's nine fields to its JSON key in one table. Both reading a reply
 * object in setJson and the one-line text from describe come from that table, so a field added to
 * the table reaches both.
 */
#include "social/FollowFans.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto FollowFans::fields() {
    using R = FollowFans;
    return std::tuple{
        field("user_name", &R::user_name_),
        field("user_avatar", &R::user_avatar_),
        field("introduce", &R::introduce_),
        field("uid", &R::uid_),
        field("is_follow", &R::is_follow_),
        field("fans", &R::fans_),
        field("sex", &R::sex_),
        field("distance", &R::distance_),
        field("locate_time_format", &R::locate_time_format_),
    };
}

void FollowFans::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string FollowFans::describe() const { return describeFields("FollowFans", *this, fields()); }

}  // namespace norvi

/*
 * Reads a member from a JSON reply and describes it, both through one table that pairs each reply
 * key with its member.
 */
#include "social/User.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto User::fields() {
    using R = User;
    // A pair added here is read by setJson and shown by describe with no other change.
    return std::tuple{
        field("user_name", &R::user_name_),
        field("user_avatar", &R::user_avatar_),
        field("uid", &R::uid_),
        field("is_follow", &R::is_follow_),
        field("fans", &R::fans_),
        field("goods", &R::goods_),
        field("photos", &R::photos_),
        field("collects", &R::collects_),
        field("follows", &R::follows_),
        field("favs", &R::favs_),
        field("bfavs", &R::bfavs_),
    };
}

void User::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string User::describe() const { return describeFields("User", *this, fields()); }

}  // namespace norvi

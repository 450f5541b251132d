/*
 * Fills a liker's uid, name and avatar from its JSON dictionary and describes them, both driven by
 * the one field table that fields() returns.
 */
#include "social/Collect.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Collect::fields() {
    using R = Collect;
    return std::tuple{
        field("uid", &R::uid_),
        field("user_name", &R::user_name_),
        field("user_avatar", &R::user_avatar_),
    };
}

void Collect::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string Collect::describe() const { return describeFields("Collect", *this, fields()); }

}  // namespace norvi

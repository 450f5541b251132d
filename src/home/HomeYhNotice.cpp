/*
 * Maps the reply keys "id", "icon" and "name" to the notice's fields; setJson and describe both
 * walk this one table, so a field added here is read and described alike.
 */
#include "home/HomeYhNotice.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto HomeYhNotice::fields() {
    using R = HomeYhNotice;
    return std::tuple{
        field("id", &R::goodsId_),
        field("icon", &R::icon_),
        field("name", &R::name_),
    };
}

void HomeYhNotice::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string HomeYhNotice::describe() const { return describeFields("HomeYhNotice", *this, fields()); }

}  // namespace norvi

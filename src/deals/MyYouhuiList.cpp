/*
 * Maps the coupon's eight fields to their reply keys in one table. The same table reads a reply
 * into the object and describes it, so a key added here reaches both.
 */
#include "deals/MyYouhuiList.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto MyYouhuiList::fields() {
    using R = MyYouhuiList;
    return std::tuple{
        field("id", &R::yh_id_),        field("name", &R::yh_title_),
        field("icon", &R::yh_logo_),    field("expire_time", &R::yl_create_time_format_),
        field("youhui_sn", &R::yl_sn_), field("content", &R::yh_content_),
        field("info", &R::yh_info_),    field("qrcode", &R::qrcode_),
    };
}

void MyYouhuiList::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string MyYouhuiList::describe() const { return describeFields("MyYouhuiList", *this, fields()); }

}  // namespace norvi

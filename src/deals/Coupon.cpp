/*
 * Maps each server key of a voucher entry to the member it fills. setJson and describe both walk
 * this one table, so adding a field needs a member, accessors and one entry here.
 */
#include "deals/Coupon.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Coupon::fields() {
    using R = Coupon;
    // The keys are in the server's own spelling: "sub_name" fills dealName_, "number" fills
    // couponNum_, "confirm_time" fills useTime_.
    return std::tuple{
        field("sub_name", &R::dealName_),
        field("name", &R::name_),
        field("number", &R::couponNum_),
        field("couponSn", &R::couponSn_),
        field("password", &R::couponPw_),
        field("end_time", &R::endTime_),
        field("confirm_time", &R::useTime_),
        field("deal_id", &R::dealId_),
        field("order_id", &R::order_id_),
        field("order_deal_id", &R::order_deal_id_),
        field("supplier_id", &R::supplier_id_),
        field("dealIcon", &R::dealIcon_),
        field("spName", &R::spName_),
        field("qrcode", &R::qrcode_),
        field("spTel", &R::spTel_),
        field("spAddress", &R::spAddress_),
        field("lessTime", &R::lessTime_),
    };
}

void Coupon::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string Coupon::describe() const { return describeFields("Coupon", *this, fields()); }

}  // namespace norvi

/*
 * Maps the UnionPay record's members to the keys of its config dictionary, so one table drives
 * both reading and describing.
 */
#include "orders/UPpay.h"

#include "core/RecordFields.h"

namespace norvi {

// Each entry pairs a JSON key with a member. The same tuple feeds setJson and describe, so a new
// member needs only one entry here to be both read and printed. accessType is the only integer
// among the members.
constexpr auto UPpay::fields() {
    using R = UPpay;
    return std::tuple{
        field("accessType", &R::accessType_),
        field("bizType", &R::bizType_),
        field("certId", &R::certId_),
        field("encoding", &R::encoding_),
        field("merId", &R::merId_),
        field("orderId", &R::orderId_),
        field("reqReserved", &R::reqReserved_),
        field("respCode", &R::respCode_),
        field("respMsg", &R::respMsg_),
        field("signMethod", &R::signMethod_),
        field("tn", &R::tn_),
        field("txnSubType", &R::txnSubType_),
        field("txnTime", &R::txnTime_),
        field("txnType", &R::txnType_),
        field("version", &R::version_),
        field("signature", &R::signature_),
    };
}

void UPpay::setJson(const nlohmann::json& config) { readFields(*this, config, fields()); }

std::string UPpay::describe() const { return describeFields("UPpay", *this, fields()); }

}  // namespace norvi

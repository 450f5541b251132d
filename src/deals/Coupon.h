#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One group-buy voucher of the member's voucher list: what was bought, the serial number and password used
// in the shop, the address of its QR picture, its validity and the shop's contact data. The server mixes
// camel case and snake case in its keys; they are read as it sends them. Filled by setJson from one element
// of the list's `item`; a missing or null entry gives the empty text or 0.
class Coupon {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& dealName() const { return dealName_; }
    void setDealName(std::string v) { dealName_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    std::int32_t couponNum() const { return couponNum_; }
    void setCouponNum(std::int32_t v) { couponNum_ = v; }
    const std::string& couponSn() const { return couponSn_; }
    void setCouponSn(std::string v) { couponSn_ = std::move(v); }
    const std::string& couponPw() const { return couponPw_; }
    void setCouponPw(std::string v) { couponPw_ = std::move(v); }
    const std::string& endTime() const { return endTime_; }
    void setEndTime(std::string v) { endTime_ = std::move(v); }
    // Empty while the shop has not confirmed the voucher's use.
    const std::string& useTime() const { return useTime_; }
    void setUseTime(std::string v) { useTime_ = std::move(v); }
    std::int32_t dealId() const { return dealId_; }
    void setDealId(std::int32_t v) { dealId_ = v; }
    std::int32_t order_id() const { return order_id_; }
    void setOrder_id(std::int32_t v) { order_id_ = v; }
    std::int32_t order_deal_id() const { return order_deal_id_; }
    void setOrder_deal_id(std::int32_t v) { order_deal_id_ = v; }
    std::int32_t supplier_id() const { return supplier_id_; }
    void setSupplier_id(std::int32_t v) { supplier_id_ = v; }
    const std::string& dealIcon() const { return dealIcon_; }
    void setDealIcon(std::string v) { dealIcon_ = std::move(v); }
    const std::string& spName() const { return spName_; }
    void setSpName(std::string v) { spName_ = std::move(v); }
    // The address of the QR picture the server made for the voucher.
    const std::string& qrcode() const { return qrcode_; }
    void setQrcode(std::string v) { qrcode_ = std::move(v); }
    const std::string& spTel() const { return spTel_; }
    void setSpTel(std::string v) { spTel_ = std::move(v); }
    const std::string& spAddress() const { return spAddress_; }
    void setSpAddress(std::string v) { spAddress_ = std::move(v); }
    // Validity left; only its sign counts: above 0 the voucher is still valid.
    std::int32_t lessTime() const { return lessTime_; }
    void setLessTime(std::int32_t v) { lessTime_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string dealName_;
    std::string name_;
    std::int32_t couponNum_ = 0;
    std::string couponSn_;
    std::string couponPw_;
    std::string endTime_;
    std::string useTime_;
    std::int32_t dealId_ = 0;
    std::int32_t order_id_ = 0;
    std::int32_t order_deal_id_ = 0;
    std::int32_t supplier_id_ = 0;
    std::string dealIcon_;
    std::string spName_;
    std::string qrcode_;
    std::string spTel_;
    std::string spAddress_;
    std::int32_t lessTime_ = 0;
};

}  // namespace norvi

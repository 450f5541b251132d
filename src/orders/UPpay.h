#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The record of the UnionPay way ("Upacpapp"): the plug-in is handed the transaction number `tn`; the
// other values are kept as the server sent them.
class UPpay {
public:
    // Fills the record from the way's `config` dictionary (anything else leaves it empty).
    void setJson(const nlohmann::json& config);
    std::string describe() const;

    std::int32_t accessType() const { return accessType_; }
    const std::string& bizType() const { return bizType_; }
    const std::string& certId() const { return certId_; }
    const std::string& encoding() const { return encoding_; }
    const std::string& merId() const { return merId_; }
    const std::string& orderId() const { return orderId_; }
    const std::string& reqReserved() const { return reqReserved_; }
    const std::string& respCode() const { return respCode_; }
    const std::string& respMsg() const { return respMsg_; }
    const std::string& signMethod() const { return signMethod_; }
    const std::string& tn() const { return tn_; }
    const std::string& txnSubType() const { return txnSubType_; }
    const std::string& txnTime() const { return txnTime_; }
    const std::string& txnType() const { return txnType_; }
    const std::string& version() const { return version_; }
    const std::string& signature() const { return signature_; }

private:
    static constexpr auto fields();

    std::int32_t accessType_ = 0;
    std::string bizType_;
    std::string certId_;
    std::string encoding_;
    std::string merId_;
    std::string orderId_;
    std::string reqReserved_;
    std::string respCode_;
    std::string respMsg_;
    std::string signMethod_;
    std::string tn_;
    std::string txnSubType_;
    std::string txnTime_;
    std::string txnType_;
    std::string version_;
    std::string signature_;
};

}  // namespace norvi

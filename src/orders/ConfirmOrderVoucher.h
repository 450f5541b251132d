#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One voucher of the user that a checkout may use.
class ConfirmOrderVoucher {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // Sent back as `ecvsn` when the voucher is chosen.
    const std::string& voucher_sn() const { return voucher_sn_; }
    void setVoucher_sn(std::string v) { voucher_sn_ = std::move(v); }
    const std::string& voucher_name() const { return voucher_name_; }
    void setVoucher_name(std::string v) { voucher_name_ = std::move(v); }

private:
    static constexpr auto fields();

    std::string voucher_sn_;
    std::string voucher_name_;
};

}  // namespace norvi

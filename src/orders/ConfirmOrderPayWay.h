#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One payment way the server offers for a checkout.
class ConfirmOrderPayWay {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // Sent back as `payment` when the way is chosen.
    std::int32_t pay_id() const { return pay_id_; }
    void setPay_id(std::int32_t v) { pay_id_ = v; }
    const std::string& pay_code() const { return pay_code_; }
    void setPay_code(std::string v) { pay_code_ = std::move(v); }
    const std::string& pay_name() const { return pay_name_; }
    void setPay_name(std::string v) { pay_name_ = std::move(v); }
    // Address of the way's icon; empty: the row shows the name alone.
    const std::string& pay_logo() const { return pay_logo_; }
    void setPay_logo(std::string v) { pay_logo_ = std::move(v); }

private:
    static constexpr auto fields();

    std::int32_t pay_id_ = 0;
    std::string pay_code_;
    std::string pay_name_;
    std::string pay_logo_;
};

}  // namespace norvi

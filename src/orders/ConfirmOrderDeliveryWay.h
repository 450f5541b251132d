#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One delivery way the server offers for a checkout.
class ConfirmOrderDeliveryWay {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // Sent back as `delivery_id` when the way is chosen.
    std::int32_t delivery_id() const { return delivery_id_; }
    void setDelivery_id(std::int32_t v) { delivery_id_ = v; }
    const std::string& delivery_name() const { return delivery_name_; }
    void setDelivery_name(std::string v) { delivery_name_ = std::move(v); }
    const std::string& delivery_desc() const { return delivery_desc_; }
    void setDelivery_desc(std::string v) { delivery_desc_ = std::move(v); }

private:
    static constexpr auto fields();

    std::int32_t delivery_id_ = 0;
    std::string delivery_name_;
    std::string delivery_desc_;
};

}  // namespace norvi

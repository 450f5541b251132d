/*
 * Gives MerchantDetailsImg its field table, mapping the reply keys "brief" and "image" to its two
 * texts; setJson and describe both walk that table.
 */
#include "merchants/MerchantDetailsImg.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto MerchantDetailsImg::fields() {
    using R = MerchantDetailsImg;
    return std::tuple{
        field("brief", &R::brief_),
        field("image", &R::image_),
    };
}

void MerchantDetailsImg::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string MerchantDetailsImg::describe() const { return describeFields("MerchantDetailsImg", *this, fields()); }

}  // namespace norvi

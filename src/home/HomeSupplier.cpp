/*
 * Maps the reply keys "id", "name" and "preview" to the supplier's fields; setJson and describe
 * both walk this one table, so a field added here is read and described alike.
 */
#include "home/HomeSupplier.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto HomeSupplier::fields() {
    using R = HomeSupplier;
    return std::tuple{
        field("id", &R::supplierId_),
        field("name", &R::supplierName_),
        field("preview", &R::supplierPreview_),
    };
}

void HomeSupplier::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string HomeSupplier::describe() const { return describeFields("HomeSupplier", *this, fields()); }

}  // namespace norvi

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A recommended merchant of the home page.
// Texts are nothing and numbers 0 until setJson, which reads every field; a missing or null entry gives the
// empty text or 0.
class HomeSupplier {
public:
    void setJson(const nlohmann::json& dict);

    std::int32_t supplierId() const { return supplierId_; }
    void setSupplierId(std::int32_t v) { supplierId_ = v; }
    const std::optional<std::string>& supplierName() const { return supplierName_; }
    void setSupplierName(std::optional<std::string> v) { supplierName_ = std::move(v); }
    const std::optional<std::string>& supplierPreview() const { return supplierPreview_; }
    void setSupplierPreview(std::optional<std::string> v) { supplierPreview_ = std::move(v); }

private:
    std::int32_t supplierId_ = 0;
    std::optional<std::string> supplierName_;
    std::optional<std::string> supplierPreview_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A recommended merchant of the home page. Filled once by setJson from a reply dictionary;
// a missing or null entry gives the empty text or 0.
class HomeSupplier {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t supplierId() const { return supplierId_; }
    void setSupplierId(std::int32_t v) { supplierId_ = v; }
    const std::string& supplierName() const { return supplierName_; }
    void setSupplierName(std::string v) { supplierName_ = std::move(v); }
    const std::string& supplierPreview() const { return supplierPreview_; }
    void setSupplierPreview(std::string v) { supplierPreview_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t supplierId_ = 0;
    std::string supplierName_;
    std::string supplierPreview_;
};

}  // namespace norvi

#include "home/HomeSupplier.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

void HomeSupplier::setJson(const nlohmann::json& dict) {
    supplierId_ = toInt(dict, "id");
    supplierName_ = toString(dict, "name");
    supplierPreview_ = toString(dict, "preview");
}

}  // namespace norvi

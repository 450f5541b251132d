#include "merchants/MerchantList2Controller.h"

#include <nlohmann/json.hpp>

namespace norvi {

void MerchantList2Controller::autoOrder(const nlohmann::json&) {}

}  // namespace norvi

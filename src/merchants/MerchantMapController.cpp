#include "merchants/MerchantMapController.h"

#include "merchants/Merchant.h"

namespace norvi {

MerchantMapController::MerchantMapController() = default;
MerchantMapController::~MerchantMapController() = default;

}  // namespace norvi

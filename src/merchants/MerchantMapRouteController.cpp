#include "merchants/MerchantMapRouteController.h"

#include "merchants/Merchant.h"

namespace norvi {

MerchantMapRouteController::MerchantMapRouteController() = default;
MerchantMapRouteController::~MerchantMapRouteController() = default;

}  // namespace norvi

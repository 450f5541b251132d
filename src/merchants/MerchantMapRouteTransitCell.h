#pragma once

#include "merchants/MerchantMapRouteCell.h"

namespace norvi {

// A transit route's row: the lines it rides.
class MerchantMapRouteTransitCell : public MerchantMapRouteCell {
public:
    static constexpr const char* kReuseId = "MerchantMapRouteTransitCellIdentifier ";

    MerchantMapRouteTransitCell() : MerchantMapRouteCell(kReuseId) {}
    std::string className() const override { return "MerchantMapRouteTransitCell"; }

protected:
    std::optional<std::string> middleLine(const RouteLine& route) const override;
};

}  // namespace norvi

#pragma once

#include "merchants/MerchantMapRouteCell.h"

namespace norvi {

// A driving route's row: where its first step leads.
class MerchantMapRouteDrivingCell : public MerchantMapRouteCell {
public:
    static constexpr const char* kReuseId = "MerchantMapRouteDrivingCellIdentifier ";

    MerchantMapRouteDrivingCell() : MerchantMapRouteCell(kReuseId) {}
    std::string className() const override { return "MerchantMapRouteDrivingCell"; }

protected:
    std::optional<std::string> middleLine(const RouteLine& route) const override;
};

}  // namespace norvi

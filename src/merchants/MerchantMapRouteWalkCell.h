#pragma once

#include "merchants/MerchantMapRouteCell.h"

namespace norvi {

// A walking route's row: where its first step leads, with the narrower bar.
class MerchantMapRouteWalkCell : public MerchantMapRouteCell {
public:
    static constexpr const char* kReuseId = "MerchantMapRouteWalkCellIdentifier ";

    MerchantMapRouteWalkCell() : MerchantMapRouteCell(kReuseId) {}
    std::string className() const override { return "MerchantMapRouteWalkCell"; }

protected:
    std::optional<std::string> middleLine(const RouteLine& route) const override;
    RouteText::Bar bar() const override { return RouteText::Bar::Narrow; }
};

}  // namespace norvi

/*
 * Gives a walking route's row its middle line: the route's first instruction.
 */
#include "merchants/MerchantMapRouteWalkCell.h"

namespace norvi {

std::optional<std::string> MerchantMapRouteWalkCell::middleLine(const RouteLine& route) const {
    return RouteText::firstInstruction(route);
}

}  // namespace norvi

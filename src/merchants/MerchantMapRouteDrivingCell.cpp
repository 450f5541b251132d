/*
 * Gives a driving route's row its middle line: the route's first instruction.
 */
#include "merchants/MerchantMapRouteDrivingCell.h"

namespace norvi {

std::optional<std::string> MerchantMapRouteDrivingCell::middleLine(const RouteLine& route) const {
    return RouteText::firstInstruction(route);
}

}  // namespace norvi

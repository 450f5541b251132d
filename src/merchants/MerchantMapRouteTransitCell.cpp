/*
 * Gives a transit route's row its middle line: the titles of the vehicles it rides.
 */
#include "merchants/MerchantMapRouteTransitCell.h"

namespace norvi {

std::optional<std::string> MerchantMapRouteTransitCell::middleLine(const RouteLine& route) const {
    return RouteText::vehicleTitles(route);
}

}  // namespace norvi

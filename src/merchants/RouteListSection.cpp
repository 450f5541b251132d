/*
 * Feeds the route list table from a shared RouteListState: the row count and each row's route come
 * from state_->routes, the cell class from state_->routeType, and taps go to the openRoute
 * callback. The state is read again at every call, so a change to the routes or the mode shows the
 * next time the table asks. reuseId and makeCell must agree, since makeCell builds the class whose
 * kReuseId it is given.
 */
#include "merchants/RouteListSection.h"

#include <utility>

#include "merchants/MerchantMapRouteDrivingCell.h"
#include "merchants/MerchantMapRouteTransitCell.h"
#include "merchants/MerchantMapRouteWalkCell.h"
#include "merchants/RouteState.h"

namespace norvi {

RouteListSection::RouteListSection(std::shared_ptr<const RouteListState> state, std::function<void(int)> openRoute)
    : state_(std::move(state)), openRoute_(std::move(openRoute)) {}

int RouteListSection::rowCount() const { return static_cast<int>(state_->routes.size()); }

// Every row has the same height, whatever the mode.
double RouteListSection::rowHeight(int) { return MerchantMapRouteCell::kRowHeight; }

std::string RouteListSection::reuseId(int) const {
    const int mode = state_->routeType;
    if (mode == RouteType::kDriving) return MerchantMapRouteDrivingCell::kReuseId;
    if (mode == RouteType::kTransit) return MerchantMapRouteTransitCell::kReuseId;
    return MerchantMapRouteWalkCell::kReuseId;
}

std::shared_ptr<TableViewCell> RouteListSection::makeCell(int, const std::string& reuseId) {
    std::shared_ptr<TableViewCell> cell;
    if (reuseId == MerchantMapRouteDrivingCell::kReuseId) {
        cell = std::make_shared<MerchantMapRouteDrivingCell>();
    } else if (reuseId == MerchantMapRouteTransitCell::kReuseId) {
        cell = std::make_shared<MerchantMapRouteTransitCell>();
    } else {
        cell = std::make_shared<MerchantMapRouteWalkCell>();
    }
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void RouteListSection::fillCell(TableViewCell& cell, int row) {
    auto* routeCell = dynamic_cast<MerchantMapRouteCell*>(&cell);
    const auto& routes = state_->routes;
    // A cell that is not a MerchantMapRouteCell, or a row outside routes, is left as it is.
    if (!routeCell || row < 0 || row >= static_cast<int>(routes.size())) return;
    routeCell->setCellContent(routes[static_cast<std::size_t>(row)], row);
}

void RouteListSection::didSelectRow(int row) {
    // Without a callback a tap does nothing.
    if (openRoute_) openRoute_(row);
}

}  // namespace norvi

#include "merchants/RouteListSection.h"

#include "merchants/MerchantMapRouteController.h"
#include "merchants/MerchantMapRouteDrivingCell.h"
#include "merchants/MerchantMapRouteTransitCell.h"
#include "merchants/MerchantMapRouteWalkCell.h"

namespace norvi {

int RouteListSection::rowCount() const {
    auto s = screen();
    return s ? static_cast<int>(s->transitRouteArray().size()) : 0;
}

double RouteListSection::rowHeight(int) { return MerchantMapRouteCell::kRowHeight; }

std::string RouteListSection::reuseId(int) const {
    auto s = screen();
    const int mode = s ? s->routeType() : MerchantMapRouteController::kTransit;
    if (mode == MerchantMapRouteController::kDriving) return MerchantMapRouteDrivingCell::kReuseId;
    if (mode == MerchantMapRouteController::kTransit) return MerchantMapRouteTransitCell::kReuseId;
    return MerchantMapRouteWalkCell::kReuseId;
}

std::shared_ptr<TableViewCell> RouteListSection::newCell(int, const std::string& reuseId) {
    if (reuseId == MerchantMapRouteDrivingCell::kReuseId) return std::make_shared<MerchantMapRouteDrivingCell>();
    if (reuseId == MerchantMapRouteTransitCell::kReuseId) return std::make_shared<MerchantMapRouteTransitCell>();
    return std::make_shared<MerchantMapRouteWalkCell>();
}

void RouteListSection::fillCell(TableViewCell& cell, int row) {
    auto s = screen();
    auto* routeCell = dynamic_cast<MerchantMapRouteCell*>(&cell);
    if (!s || !routeCell || row < 0 || row >= static_cast<int>(s->transitRouteArray().size())) return;
    routeCell->setCellContent(s->transitRouteArray()[static_cast<std::size_t>(row)], row);
}

void RouteListSection::didSelectRow(int row) {
    if (auto s = screen()) s->openRoute(row);
}

}  // namespace norvi

#pragma once

#include <memory>
#include <string>

#include "widgets/ScreenSection.h"

namespace norvi {

class MerchantMapRouteController;

// The route list's one section: a row per route, drawn by the cell of the chosen mode (driving, transit, any
// other mode walking); a tap opens the route on its map.
class RouteListSection : public ScreenSection<MerchantMapRouteController> {
public:
    using ScreenSection::ScreenSection;

    int rowCount() const override;
    double rowHeight(int row) override;
    std::string reuseId(int row) const override;
    void fillCell(TableViewCell& cell, int row) override;
    void didSelectRow(int row) override;

protected:
    std::shared_ptr<TableViewCell> newCell(int row, const std::string& reuseId) override;
};

}  // namespace norvi

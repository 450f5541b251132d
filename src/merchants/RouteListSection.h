#pragma once

#include <functional>
#include <memory>
#include <string>

#include "widgets/Section.h"

namespace norvi {

struct RouteListState;

// The route list's one section: a row per route, drawn by the cell of the chosen mode (driving, transit, any
// other mode walking), without a selection highlight; a tap hands the row to `openRoute`.
class RouteListSection : public Section {
public:
    RouteListSection(std::shared_ptr<const RouteListState> state, std::function<void(int row)> openRoute);

    int rowCount() const override;
    double rowHeight(int row) override;
    std::string reuseId(int row) const override;
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override;
    void fillCell(TableViewCell& cell, int row) override;
    void didSelectRow(int row) override;

private:
    std::shared_ptr<const RouteListState> state_;
    std::function<void(int)> openRoute_;
};

}  // namespace norvi

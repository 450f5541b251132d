#pragma once

#include <memory>
#include <string>

#include "widgets/Section.h"

namespace norvi {

struct RouteMapState;

// The route map's step list: one row per step of the route of the current mode, with its instruction and the
// icon of how it is travelled, without a selection highlight.
class RouteStepsSection : public Section {
public:
    static constexpr double kRowHeight = 50;

    explicit RouteStepsSection(std::shared_ptr<const RouteMapState> state);

    int rowCount() const override;
    double rowHeight(int) override { return kRowHeight; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override;
    void fillCell(TableViewCell& cell, int row) override;

private:
    std::shared_ptr<const RouteMapState> state_;
};

}  // namespace norvi

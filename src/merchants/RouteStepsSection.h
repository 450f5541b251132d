#pragma once

#include <memory>
#include <string>

#include "widgets/ScreenSection.h"

namespace norvi {

class MerchantMapRouteDetailsController;

// The route map's step list: one row per step with its instruction and the icon of how it is travelled.
class RouteStepsSection : public ScreenSection<MerchantMapRouteDetailsController> {
public:
    static constexpr double kRowHeight = 50;

    using ScreenSection::ScreenSection;

    int rowCount() const override;
    double rowHeight(int) override { return kRowHeight; }
    void fillCell(TableViewCell& cell, int row) override;
};

}  // namespace norvi

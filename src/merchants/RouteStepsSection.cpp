#include "merchants/RouteStepsSection.h"

#include "merchants/MerchantMapRouteController.h"
#include "merchants/MerchantMapRouteDetailsController.h"
#include "merchants/RouteText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace norvi {

namespace {

// The icon of a step: transit steps by their kind (a bus ride or a walk; others none), driving and walking
// steps by the mode.
const char* stepIconName(int routeType, const RouteLine::Step& step) {
    if (routeType == MerchantMapRouteController::kTransit) {
        if (step.stepType == RouteLine::Step::kBusStep) return "map_transit_normal2.png";
        if (step.stepType == RouteLine::Step::kWalkStep) return "map_walk_normal2.png";
        return nullptr;
    }
    if (routeType == MerchantMapRouteController::kDriving) return "map_driving_normal2.png";
    return "map_walk_normal2.png";
}

}  // namespace

int RouteStepsSection::rowCount() const {
    auto s = screen();
    return s ? static_cast<int>(s->route().steps.size()) : 0;
}

void RouteStepsSection::fillCell(TableViewCell& cell, int row) {
    auto s = screen();
    if (!s || row < 0 || row >= static_cast<int>(s->route().steps.size())) return;
    const auto& step = s->route().steps[static_cast<std::size_t>(row)];
    cell.setBackgroundColor(Color::clear());
    auto& label = *cell.textLabel();
    label.setFont(Font::systemFont(13));
    label.setTextColor(Color::gray(0.4));
    label.setNumberOfLines(0);
    // Transit instructions show as they come; driving and walking ones without their tags.
    label.setText(s->routeType() == MerchantMapRouteController::kTransit ? step.instruction
                                                                         : RouteText::removeHTML(step.instruction));
    const char* icon = stepIconName(s->routeType(), step);
    cell.imageView()->setImage(icon ? Image::named(icon) : nullptr);
}

}  // namespace norvi

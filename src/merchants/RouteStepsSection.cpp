#include "merchants/RouteStepsSection.h"

#include <utility>

#include "merchants/RouteState.h"
#include "merchants/RouteText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace norvi {

namespace {

// The icon of a step: transit steps by their kind (a bus ride or a walk; others none), driving and walking
// steps by the mode.
const char* stepIconName(int routeType, const RouteLine::Step& step) {
    if (routeType == RouteType::kTransit) {
        if (step.stepType == RouteLine::Step::kBusStep) return "map_transit_normal2.png";
        if (step.stepType == RouteLine::Step::kWalkStep) return "map_walk_normal2.png";
        return nullptr;
    }
    if (routeType == RouteType::kDriving) return "map_driving_normal2.png";
    return "map_walk_normal2.png";
}

}  // namespace

RouteStepsSection::RouteStepsSection(std::shared_ptr<const RouteMapState> state) : state_(std::move(state)) {}

int RouteStepsSection::rowCount() const { return static_cast<int>(state_->route().steps.size()); }

std::shared_ptr<TableViewCell> RouteStepsSection::makeCell(int, const std::string& reuseId) {
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void RouteStepsSection::fillCell(TableViewCell& cell, int row) {
    const auto& steps = state_->route().steps;
    if (row < 0 || row >= static_cast<int>(steps.size())) return;
    const auto& step = steps[static_cast<std::size_t>(row)];
    const std::int32_t routeType = state_->routeType;
    cell.setBackgroundColor(Color::clear());
    auto& label = *cell.textLabel();
    label.setFont(Font::systemFont(13));
    label.setTextColor(Color::gray(0.4));
    label.setNumberOfLines(0);
    // Transit instructions show as they come; driving and walking ones without their tags.
    label.setText(routeType == RouteType::kTransit ? step.instruction : RouteText::removeHTML(step.instruction));
    const char* icon = stepIconName(routeType, step);
    cell.imageView()->setImage(icon ? Image::named(icon) : nullptr);
}

}  // namespace norvi

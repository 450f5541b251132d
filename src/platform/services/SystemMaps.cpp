/*
 * Builds hand-off items and records each accepted hand-off in one process-wide instance; no maps
 * app is launched, and tests read or clear the record through handoffs() and resetForTesting().
 */
#include "platform/services/SystemMaps.h"

namespace norvi {

SystemMaps& SystemMaps::shared() {
    static SystemMaps maps;
    return maps;
}

SystemMaps::Item SystemMaps::currentLocation() {
    Item item;
    item.isCurrentLocation = true;
    return item;
}

SystemMaps::Item SystemMaps::place(Coordinate coordinate, std::string name, std::optional<std::string> address) {
    Item item;
    item.coordinate = coordinate;
    item.name = std::move(name);
    item.address = std::move(address);
    return item;
}

bool SystemMaps::openMaps(const std::vector<Item>& items, const LaunchOptions& options) {
    // An empty list is refused and leaves no record.
    if (items.empty()) return false;
    handoffs_.push_back(Handoff{items, options});
    return true;
}

}  // namespace norvi

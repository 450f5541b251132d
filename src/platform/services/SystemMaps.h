#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Coordinate.h"

namespace norvi {

// The phone's own maps app, to which a screen hands a trip. The stand-in records each hand-off (its places
// and launch options) in order; the app is always there.
class SystemMaps {
public:
    // One place of a hand-off: the phone's current location, or a coordinate with an optional address and
    // a name.
    struct Item {
        bool isCurrentLocation = false;
        Coordinate coordinate;
        std::optional<std::string> address;
        std::string name;
    };
    struct LaunchOptions {
        std::string directionsMode;  // kDirectionsModeDriving, kDirectionsModeWalking or "" (no directions)
        bool showsTraffic = false;
    };
    struct Handoff {
        std::vector<Item> items;
        LaunchOptions options;
    };

    static constexpr const char* kDirectionsModeDriving = "driving";
    static constexpr const char* kDirectionsModeWalking = "walking";
    // A web address of the maps app with a place query: asking whether it can be opened tells whether the
    // phone has the app (it answers for any web address).
    static constexpr const char* kProbeAddress = "https://maps.norvi.invalid/?q=here";

    static SystemMaps& shared();

    static Item currentLocation();
    static Item place(Coordinate coordinate, std::string name, std::optional<std::string> address = std::nullopt);

    // Opens the maps app with the items; answers whether it opened (true unless there is no item).
    bool openMaps(const std::vector<Item>& items, const LaunchOptions& options);
    const std::vector<Handoff>& handoffs() const { return handoffs_; }

    void resetForTesting() { handoffs_.clear(); }

private:
    SystemMaps() = default;
    std::vector<Handoff> handoffs_;
};

}  // namespace norvi

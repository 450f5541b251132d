#pragma once

#include <optional>
#include <string>

#include "platform/services/RouteLine.h"

namespace norvi {

// The texts a route shows in the route list's rows and on the route map's panel, written once for both.
class RouteText {
public:
    // Which bar stands between the duration and the kilometres: three blanks on each side (transit and
    // driving), or two (walking).
    enum class Bar { Wide, Narrow };

    // The row's number, from the row index: "01" to "09", then "10", "11", …
    static std::string serialText(int rowIndex);
    // The titles of the lines the route rides, in step order, joined with " - " (steps without a vehicle or
    // without a title are skipped).
    static std::string vehicleTitles(const RouteLine& route);
    // The first step's instruction without its tags; nothing when the route has no steps.
    static std::optional<std::string> firstInstruction(const RouteLine& route);
    // Only the largest unit that is not zero: "%d天", "%d小时", "%d分", else "".
    static std::string durationText(const RouteLine::Duration& duration);
    // The bar and the kilometres, "%.2f公里" of the metres divided by 1000 in single precision.
    static std::string distanceText(int metres, Bar bar);
    // The duration followed by the distance.
    static std::string summaryText(const RouteLine& route, Bar bar);

    // Tags out of an instruction: from each "<" that the scan meets, the text up to the next ">" is a tag,
    // and every occurrence of that tag with its ">" becomes one blank. Text without "<" stays as it is.
    static std::string removeHTML(const std::string& text);
};

}  // namespace norvi

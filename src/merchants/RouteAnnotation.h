#pragma once

#include <string>

#include "platform/ui/MapView.h"

namespace norvi {

// A marker of the route map: where the route starts or ends, a stop, or a turn, with the angle its picture
// is turned by (turns and waypoints only).
class RouteAnnotation : public MapAnnotation {
public:
    static constexpr int kStart = 0;
    static constexpr int kEnd = 1;
    static constexpr int kBusStop = 2;
    static constexpr int kRailStop = 3;
    static constexpr int kRouteNode = 4;
    static constexpr int kWaypoint = 5;

    RouteAnnotation(Coordinate c, std::string title, int type) : MapAnnotation(c, std::move(title)), type_(type) {}

    int type() const { return type_; }
    void setType(int v) { type_ = v; }
    int degree() const { return degree_; }
    void setDegree(int v) { degree_ = v; }

private:
    int type_ = kStart;
    int degree_ = 0;
};

}  // namespace norvi

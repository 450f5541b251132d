#pragma once

#include "platform/ui/MapOverlayView.h"

namespace norvi {

// The view of a polyline overlay (a route's line).
class MapPolylineView : public MapOverlayView {
public:
    using MapOverlayView::MapOverlayView;
    std::string className() const override { return "MapPolylineView"; }
};

}  // namespace norvi

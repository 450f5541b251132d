#pragma once

#include "platform/ui/MapAnnotationView.h"

namespace norvi {

// The map's pin: a MapAnnotationView that can drop onto the map when it appears.
class MapPinAnnotationView : public MapAnnotationView {
public:
    using MapAnnotationView::MapAnnotationView;
    std::string className() const override { return "MapPinAnnotationView"; }
    bool animatesDrop() const { return animatesDrop_; }
    void setAnimatesDrop(bool v) { animatesDrop_ = v; }

private:
    bool animatesDrop_ = false;
};

}  // namespace norvi

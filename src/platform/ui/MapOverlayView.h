#pragma once

#include <memory>

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace norvi {

class MapOverlay;

// How a map draws an overlay: its fill and stroke colours and line width. A polyline's view is a
// MapOverlayView over a MapPolyline (MapPolylineView names it so).
class MapOverlayView : public View {
public:
    explicit MapOverlayView(std::shared_ptr<MapOverlay> overlay) : overlay_(std::move(overlay)) {}
    std::string className() const override { return "MapOverlayView"; }

    const std::shared_ptr<MapOverlay>& overlay() const { return overlay_; }
    const Color& fillColor() const { return fillColor_; }
    void setFillColor(const Color& c) { fillColor_ = c; }
    const Color& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const Color& c) { strokeColor_ = c; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double w) { lineWidth_ = w; }

private:
    std::shared_ptr<MapOverlay> overlay_;
    Color fillColor_ = Color::clear();
    Color strokeColor_ = Color::clear();
    double lineWidth_ = 0;
};

}  // namespace norvi

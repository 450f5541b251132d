#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

class Image;
class MapAnnotation;

// The view a map shows for an annotation: its picture (centred on the annotation's point, moved by
// centerOffset), and, while the annotation is chosen, its callout with the title and the right accessory
// (a detail button, for example). Views with a reuse identifier go back to the map's queue when their
// annotation leaves the map and are handed out again by dequeueReusableAnnotationView.
class MapAnnotationView : public View {
public:
    MapAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier);
    std::string className() const override { return "MapAnnotationView"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<MapAnnotation>& annotation() const { return annotation_; }
    void setAnnotation(std::shared_ptr<MapAnnotation> a) { annotation_ = std::move(a); }

    const std::shared_ptr<Image>& image() const { return image_; }
    // The view takes the image's size.
    void setImage(std::shared_ptr<Image> image);
    // Where the picture's centre sits relative to the annotation's point, in points.
    Point centerOffset() const { return centerOffset_; }
    void setCenterOffset(Point p) { centerOffset_ = p; }
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool v) { canShowCallout_ = v; }
    bool isDraggable() const { return draggable_; }
    void setDraggable(bool v) { draggable_ = v; }
    // The callout's right accessory; shown above the picture while the annotation is chosen.
    const std::shared_ptr<View>& rightCalloutAccessoryView() const { return rightAccessory_; }
    void setRightCalloutAccessoryView(std::shared_ptr<View> v);
    bool isSelected() const { return selected_; }
    // The map marks its chosen annotation's view; the callout shows when the view can show one.
    void setSelected(bool selected);
    bool isCalloutShown() const { return selected_ && canShowCallout_; }
    // Redraws asked for (a reused view whose picture changes is marked so).
    int displayRequests() const { return displayRequests_; }
    void setNeedsDisplay() { ++displayRequests_; }

    void describeState(std::vector<std::string>& parts) const override;

private:
    void placeAccessory();

    std::shared_ptr<MapAnnotation> annotation_;
    std::string reuseIdentifier_;
    std::shared_ptr<Image> image_;
    Point centerOffset_;
    bool canShowCallout_ = false;
    bool draggable_ = false;
    bool selected_ = false;
    std::shared_ptr<View> rightAccessory_;
    int displayRequests_ = 0;
};
}  // namespace norvi

/*
 * Sizes and lays out a map annotation view: it starts as a bare square pin, takes an image's size,
 * and keeps the right callout accessory as a subview above the picture. Image, accessory and
 * selection changes each rerun placeAccessory, so the accessory's place and visibility follow the
 * current bounds and isCalloutShown.
 */
#include "platform/ui/MapAnnotationView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/MapView.h"

namespace norvi {

namespace {
// A pin without a picture still takes a finger.
constexpr double kBarePinSize = 32;
}  // namespace

MapAnnotationView::MapAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier)
    : View(Rect(0, 0, kBarePinSize, kBarePinSize)),
      annotation_(std::move(annotation)),
      reuseIdentifier_(std::move(reuseIdentifier)) {}

void MapAnnotationView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    Rect f = frame();
    // A null image leaves the frame as it was; otherwise the origin stays and the size becomes the
    // image's, which moves the view's right edge and so the accessory.
    if (image_) setFrame(Rect(f.x(), f.y(), image_->size().width, image_->size().height));
    placeAccessory();
}

void MapAnnotationView::setRightCalloutAccessoryView(std::shared_ptr<View> v) {
    // The old accessory leaves the view first; a null accessory just clears it.
    if (rightAccessory_) rightAccessory_->removeFromSuperview();
    rightAccessory_ = std::move(v);
    if (!rightAccessory_) return;
    addSubview(rightAccessory_);
    placeAccessory();
}

void MapAnnotationView::setSelected(bool selected) {
    selected_ = selected;
    placeAccessory();
}

void MapAnnotationView::placeAccessory() {
    if (!rightAccessory_) return;
    // The callout floats above the picture; the accessory is at its right end.
    Rect a = rightAccessory_->frame();
    // Right edges line up and the accessory's bottom sits 4 points above the view's top: a 32-wide
    // view with a 24x24 accessory gives the frame (8, -28, 24, 24).
    rightAccessory_->setFrame(Rect(bounds().width() - a.width(), -a.height() - 4, a.width(), a.height()));
    rightAccessory_->setHidden(!isCalloutShown());
}

void MapAnnotationView::describeState(std::vector<std::string>& parts) const {
    if (annotation_) parts.push_back("\"" + annotation_->title + "\"");
    if (!reuseIdentifier_.empty()) parts.push_back("reuse=" + reuseIdentifier_);
    if (image_ && !image_->name().empty()) parts.push_back("image=" + image_->name());
    if (isCalloutShown()) parts.push_back("callout");
    View::describeState(parts);
}

}  // namespace norvi

/*
 * Clears the tagged animated-image views from a label, then adds one per image that has a box,
 * with its named placeholder and its address.
 */
#include "widgets/EmoticonViews.h"

#include <memory>

#include "platform/graphics/Image.h"
#include "widgets/NVGIFImageView.h"

namespace norvi {

void EmoticonViews::place(View& label, const std::vector<MarkupImage>& images) {
    // A local copy of the list, so removing views inside the loop does not disturb the walk over
    // them.
    const auto subviews = label.subviews();
    for (const auto& view : subviews) {
        if (view->tag() == kTag && std::dynamic_pointer_cast<NVGIFImageView>(view)) view->removeFromSuperview();
    }
    for (const MarkupImage& image : images) {
        // Images without a box get no view.
        if (!image.imgBounds) continue;
        auto view = std::make_shared<NVGIFImageView>(*image.imgBounds);
        view->setTag(kTag);
        view->setPlaceholderImage(Image::named(image.fileName));
        label.addSubview(view);
        view->setImageURL(image.imageURL);
    }
}

}  // namespace norvi

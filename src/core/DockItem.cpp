/*
 * Sets up a dock button's font, alignment and image mode, and splits its content area: the image
 * fills the top 60 percent, and the title takes a band 40 percent high, raised 3 points from the
 * bottom.
 */
#include "core/DockItem.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace norvi {

DockItem::DockItem() { setUp(); }

DockItem::DockItem(const Rect& frame) : Button(frame) { setUp(); }

void DockItem::setUp() {
    titleLabel()->setFont(Font::systemFont(12));
    titleLabel()->setTextAlignment(TextAlignment::Center);
    imageView()->setContentMode(ContentMode::Center);
    setAdjustsImageWhenHighlighted(false);
}

void DockItem::setHighlighted(bool /*highlighted*/) {}

Rect DockItem::imageRectForContentRect(const Rect& contentRect) const {
    return Rect(0, 0, contentRect.width(), contentRect.height() * 0.6);
}

Rect DockItem::titleRectForContentRect(const Rect& contentRect) const {
    double h = contentRect.height();
    // For a content rect 50 high, the title sits at y 27 with height 20.
    return Rect(0, h - h * 0.4 - 3, contentRect.width(), h * 0.4);
}

}  // namespace norvi

#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Rect.h"

namespace norvi {

class Image;

// Image helpers: screen-size variants, stretchable images and a text watermark.
class ImageQuelm {
public:
    // On a screen exactly 568 points high the "-568h@2x" variant of the name, else the name itself.
    static std::shared_ptr<Image> fullscrennImage(const std::string& name);
    // resizedImage(name, 0.5, 0.5).
    static std::shared_ptr<Image> resizedImage(const std::string& name);
    // The named image, stretchable with caps of whole(width * xPos) and whole(height * yPos).
    static std::shared_ptr<Image> resizedImage(const std::string& name, double xPos, double yPos);
    // A copy of the image at the screen's scale with the mark text drawn inside the rectangle in the font
    // and colour. The headless drawing records text without rasterising it, so the copy's pixels show the
    // source picture only.
    static std::shared_ptr<Image> imageWithStringWaterMark(const Image& image, const std::string& mark,
                                                           const Rect& rect, const Color& color, const Font& font);
};

}  // namespace norvi

/*
 * Small image helpers built on the platform image and drawing layer. Each function loads or draws
 * a new shared image and keeps no state between calls.
 */
#include "core/ImageQuelm.h"

#include <cmath>

#include "core/StringTarnix.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

namespace norvi {

std::shared_ptr<Image> ImageQuelm::fullscrennImage(const std::string& name) {
    std::string wanted = name;
    if (Screen::main().bounds().size.height == 568) wanted = StringTarnix::fileAppend(name, "-568h@2x");
    return Image::named(wanted);
}

std::shared_ptr<Image> ImageQuelm::resizedImage(const std::string& name) { return resizedImage(name, 0.5, 0.5); }

std::shared_ptr<Image> ImageQuelm::resizedImage(const std::string& name, double xPos, double yPos) {
    auto image = Image::named(name);
    if (!image) return nullptr;
    // Caps are truncated toward zero: a 21-point wide image at 0.5 gives a left cap of 10, not 11.
    int left = static_cast<int>(std::trunc(image->size().width * xPos));
    int top = static_cast<int>(std::trunc(image->size().height * yPos));
    return image->stretchableImage(left, top);
}

std::shared_ptr<Image> ImageQuelm::imageWithStringWaterMark(const Image& image, const std::string& mark,
                                                            const Rect& rect, const Color& color, const Font& font) {
    // The context takes the source image's size and the screen's scale. The fill colour is set
    // before the text so the mark is drawn in it, and the snapshot is taken after both draws.
    GraphicsContext context(image.size(), Screen::main().scale());
    context.drawImage(image, Rect(0, 0, image.size().width, image.size().height));
    context.setFillColor(color);
    context.drawText(mark, rect, font);
    return context.snapshot();
}

}  // namespace norvi

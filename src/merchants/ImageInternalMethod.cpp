/*
 * Hands rotation to GraphicsContext::rotatedImage, passing the image and degrees through
 * unchanged.
 */
#include "merchants/ImageInternalMethod.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace norvi {

std::shared_ptr<Image> ImageInternalMethod::imageRotatedByDegrees(const Image& image, double degrees) {
    return GraphicsContext::rotatedImage(image, degrees);
}

}  // namespace norvi

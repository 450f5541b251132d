/*
 * Draws a photo into ever smaller squares until its lowest-quality JPEG fits the byte limit.
 */
#include "account/AvatarReduction.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace norvi {

std::shared_ptr<Image> AvatarReduction::imageWithImageSimple(const Image& image, Size size) {
    GraphicsContext context(size, 1.0);
    context.drawImage(image, Rect(0, 0, size.width, size.height));
    return context.snapshot();
}

std::vector<std::uint8_t> AvatarReduction::squareJpeg(const Image& photo, double side) {
    auto square = imageWithImageSimple(photo, Size(side, side));
    // A failed draw gives empty bytes, which fit any limit, so reduce stops at that side.
    return square ? square->jpegData(kJpegQuality) : std::vector<std::uint8_t>{};
}

AvatarReduction::Result AvatarReduction::reduce(const Image& photo, std::size_t maxBytes) {
    Result result;
    result.jpeg = squareJpeg(photo, result.side);
    // Sides run 400, 350, ..., 50: at most eight encodings, and the last one is kept even if it is
    // too big.
    while (result.jpeg.size() > maxBytes && result.side > kSmallestSide) {
        result.side -= kStep;
        result.jpeg = squareJpeg(photo, result.side);
    }
    return result;
}

}  // namespace norvi

/*
 * Draws a photo at ever smaller background sizes until its lowest-quality JPEG fits the byte
 * limit.
 */
#include "account/BackgroundReduction.h"

#include "account/AvatarReduction.h"
#include "core/PhotoFile.h"
#include "platform/graphics/Image.h"

namespace norvi {

std::vector<std::uint8_t> BackgroundReduction::jpegAt(const Image& photo, double width, double height) {
    auto drawn = AvatarReduction::imageWithImageSimple(photo, Size(width, height));
    // Empty bytes on a failed draw end the loop at once.
    return drawn ? drawn->jpegData(PhotoFile::kLowestJpegQuality) : std::vector<std::uint8_t>{};
}

BackgroundReduction::Result BackgroundReduction::reduce(const Image& photo, std::size_t maxBytes) {
    Result result;
    result.jpeg = jpegAt(photo, result.width, result.height);
    while (result.jpeg.size() > maxBytes && result.height > kSmallestHeight) {
        result.width -= kStep;
        // The height step uses the width already reduced: 150 loses 50 x 150 / 310 ≈ 24.19, giving
        // 125.81.
        result.height -= kStep * result.height / result.width;
        result.jpeg = jpegAt(photo, result.width, result.height);
    }
    return result;
}

}  // namespace norvi

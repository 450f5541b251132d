#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/PhotoFile.h"

namespace norvi {

class Image;
struct Size;

// Shrinks a photo to an avatar small enough to upload: the photo is stretched into a square, encoded as a
// JPEG at the lowest quality, and while the encoding is larger than the limit the square loses 50 points a
// side and the photo is drawn again from the original (never from a previous reduction). At 50 points the
// shrinking stops, whatever the size. Every photo starts again at 400 points.
class AvatarReduction {
public:
    static constexpr double kStartSide = 400;
    static constexpr double kStep = 50;
    static constexpr double kSmallestSide = 50;
    static constexpr std::size_t kMaxBytes = 8000;
    // The encoder's lowest quality: the smallest file the side allows.
    static constexpr int kJpegQuality = PhotoFile::kLowestJpegQuality;

    struct Result {
        double side = kStartSide;
        std::vector<std::uint8_t> jpeg;
    };

    // The picture drawn into a context of that size, filling it (a photo of another shape is stretched).
    static std::shared_ptr<Image> imageWithImageSimple(const Image& image, Size size);
    // The JPEG of the photo drawn into a square of that side.
    static std::vector<std::uint8_t> squareJpeg(const Image& photo, double side);
    static Result reduce(const Image& photo, std::size_t maxBytes = kMaxBytes);
};

}  // namespace norvi

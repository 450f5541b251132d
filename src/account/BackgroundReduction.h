#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace norvi {

class Image;

// Shrinks a photo to a shop background small enough to upload: the photo is stretched into 360 x 150, encoded
// as a JPEG at the lowest quality (AvatarReduction's), and while the encoding is larger than the limit and
// the height above 50 the width loses 50 points and the height as much as keeps the last shape, the photo
// drawn again from the original. From 360 x 150: 310 x 125.81, 260 x 101.61, 210 x 77.42, 160 x 53.23 and
// 110 x 29.03, where the shrinking stops whatever the size. Every photo starts again at 360 x 150.
class BackgroundReduction {
public:
    static constexpr double kStartWidth = 360;
    static constexpr double kStartHeight = 150;
    static constexpr double kStep = 50;
    static constexpr double kSmallestHeight = 50;
    static constexpr std::size_t kMaxBytes = 15000;

    struct Result {
        double width = kStartWidth;
        double height = kStartHeight;
        std::vector<std::uint8_t> jpeg;
    };

    // The JPEG of the photo drawn into width x height.
    static std::vector<std::uint8_t> jpegAt(const Image& photo, double width, double height);
    static Result reduce(const Image& photo, std::size_t maxBytes = kMaxBytes);
};

}  // namespace norvi

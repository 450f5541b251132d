#pragma once

#include <memory>

namespace norvi {

class Image;

// Turning a marker's picture for the direction it points in.
class ImageInternalMethod {
public:
    // A copy of the image turned clockwise by the degrees on a canvas of the source's pixel size at scale 1:
    // corners turned past the edges are cut off.
    static std::shared_ptr<Image> imageRotatedByDegrees(const Image& image, double degrees);
};

}  // namespace norvi

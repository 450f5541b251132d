/*
 * Builds RGBA test images in memory: one in a single opaque colour, and one of seeded random
 * blocks.
 */
#include "support/TestPhotos.h"

#include <cstdint>
#include <random>
#include <vector>

#include "platform/graphics/Image.h"

namespace norvi::testphotos {

std::shared_ptr<Image> plainPhoto(int w, int h) {
    // Four bytes per pixel. Converting to size_t before multiplying keeps a large w*h from
    // overflowing int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 120;
        rgba[i + 2] = 40;
        rgba[i + 3] = 255;
    }
    return Image::withPixels(w, h, std::move(rgba));
}

std::shared_ptr<Image> noisyPhoto(int grain, int w, int h) {
    // The fixed seed 7 gives the same noise on every run, since mt19937's sequence is fixed by the
    // standard.
    std::mt19937 random(7);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (auto& b : rgba) b = static_cast<std::uint8_t>(random());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Each pixel takes the colour of its block's top-left pixel: with grain 2, (3,5)
            // copies (2,4). That pixel comes first in row order and copies itself, so its noise is
            // read before anything overwrites it.
            const std::size_t from = (static_cast<std::size_t>(y / grain * grain) * w + x / grain * grain) * 4;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = rgba[from + k];
            p[3] = 255;
        }
    }
    return Image::withPixels(w, h, std::move(rgba));
}

}  // namespace norvi::testphotos

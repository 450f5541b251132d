#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/ImageDecoder.h"

namespace norvi {

// ImageDecoder's Png road (see there for the contract).
class PngDecoder {
public:
    static bool probe(const std::uint8_t* data, std::size_t size, int& width, int& height);
    static bool decode(const std::uint8_t* data, std::size_t size, long long maxPixels, DecodedPicture& out);
};

}  // namespace norvi

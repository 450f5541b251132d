#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/graphics/ImageDecoder.h"

namespace norvi {

// ImageDecoder's Jpeg road (see there for the contract).
class JpegDecoder {
public:
    static bool probe(const std::uint8_t* data, std::size_t size, int& width, int& height);
    // minWidth and minHeight above 0: scaled down by 1/8, 2/8, ... or 7/8 while decoding, as far as the result
    // stays at least that large (see ImageDecoder::decodeAtLeast).
    static bool decode(const std::uint8_t* data, std::size_t size, long long maxPixels, DecodedPicture& out,
                       int minWidth = 0, int minHeight = 0);
    // The same, reading the open file from where it stands as the decoder goes.
    static bool probeFile(std::FILE* file, int& width, int& height);
    static bool decodeFile(std::FILE* file, long long maxPixels, DecodedPicture& out, int minWidth = 0,
                           int minHeight = 0);
};

}  // namespace norvi

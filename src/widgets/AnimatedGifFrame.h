#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/Rect.h"

namespace norvi {

// One frame of an animated GIF: a complete single-picture GIF file of its own (empty when the stream
// gave the frame no picture), its Graphic Control Extension, delay, disposal and place on the canvas.
struct AnimatedGifFrame {
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> header;  // 0x21 0xF9 0x04, packed, delay (2, little-endian), transparent, 0
    double delay = 0;                  // hundredths of a second
    std::int32_t disposalMethod = 0;   // 0 ... 7
    Rect area;                         // left, top, width, height in pixels
};

}  // namespace norvi
